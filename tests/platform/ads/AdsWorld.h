#pragma once
// A stepped world for the ad bridge: scene, loop and queue from TestWorld, a game clock the loop
// advances, an in-memory store, a recording phone side, and a fresh AdsManager talking to it.
#include <memory>

#include "engine/core/FrameStage.h"
#include "engine/core/Loop.h"
#include "engine/core/Services.h"
#include "engine/store/Store.h"
#include "engine/time/Clock.h"
#include "engine/time/ClockStage.h"
#include "platform/ads/AdsManager.h"
#include "platform/android/RecordingSide.h"
#include "tests/support/TestWorld.h"

namespace AdsTest {

inline Engine::Services With(Engine::Store* store, Engine::Clock* clock) {
    Engine::Services s;
    s.store = store;
    s.clock = clock;
    return s;
}

struct AdsWorld {
    explicit AdsWorld(std::unique_ptr<Engine::Store> usedStore = Engine::Store::InMemory())
        : store(std::move(usedStore)),
          world(With(store.get(), &clock)),
          clockStage(clock),
          side(world.messages) {
        clock.FixWall(1'700'000'000);
        world.loop.SetStage(Engine::Loop::Slot::Clock, &clockStage);
    }

    // The instance as the game first meets it, wired to the recording side.
    Korvo::Application::AdsManager& Ads() {
        auto& ads = Korvo::Application::AdsManager::Instance();
        ads.SetSide(&side);
        return ads;
    }

    std::unique_ptr<Engine::Store> store;
    Engine::Clock clock;
    Support::TestWorld world;
    Engine::ClockStage clockStage;
    Korvo::Application::Android::RecordingSide side;
};

}  // namespace AdsTest
