#pragma once
// The one test wiring: every stage of the frame on a stepped loop (clock, messages, physics,
// input, start and frame hooks, tweens, late hooks), an in-memory store, a seeded generator, a
// wall clock fixed at a known instant, the null audio backend, a recording phone side and a
// canvas layout, all installed as the running services for the world's lifetime. The
// framework's singletons come fresh with it.
#include <functional>
#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Loop.h"
#include "engine/core/MessageQueue.h"
#include "engine/core/Scene.h"
#include "engine/core/Services.h"
#include "engine/core/UI.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/random/Random.h"
#include "engine/store/Store.h"
#include "engine/time/Clock.h"
#include "engine/time/ClockStage.h"
#include "engine/tween/Manager.h"
#include "engine/tween/TweenStage.h"
#include "engine/ui/CanvasLayout.h"
#include "platform/ads/AdsManager.h"
#include "platform/android/RecordingSide.h"

namespace Support {

struct WorldOptions {
    // In memory when null.
    std::unique_ptr<Engine::Store> store;
    // The null backend over the world's clock when empty.
    std::function<std::unique_ptr<Engine::AudioSystem>(const Engine::Clock&)> audio;
    Engine::Vector2 screen{540, 960};
};

inline WorldOptions WithStore(std::unique_ptr<Engine::Store> store) {
    WorldOptions o;
    o.store = std::move(store);
    return o;
}

class World {
public:
    static constexpr int64_t kWallNow = 1'700'000'000;

    World() : World(WorldOptions{}) {}
    explicit World(WorldOptions options)
        : store(options.store ? std::move(options.store) : Engine::Store::InMemory()),
          audio(options.audio ? options.audio(clock) : std::make_unique<Engine::NullAudioSystem>(&clock)),
          loop(scene, messages),
          layout(Screen(options.screen)),
          input(scene, layout),
          physics(scene),
          clockStage(clock),
          tweenStage(tweens),
          side(messages),
          scope(Installed()) {
        clock.FixWall(kWallNow);
        audio->Attach(scene);
        loop.SetStage(Engine::Loop::Slot::Clock, &clockStage);
        loop.SetStage(Engine::Loop::Slot::PhysicsStep, physics.StepStage());
        loop.SetStage(Engine::Loop::Slot::PhysicsEvents, physics.EventsStage());
        loop.SetStage(Engine::Loop::Slot::Input, &input);
        loop.SetStage(Engine::Loop::Slot::Tweens, &tweenStage);
    }
    ~World() {
        tweens.KillAll();
        audio->Detach();  // before the scene goes
    }
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    void Step(int frames = 1) { loop.Step(frames); }
    // Steps whole frames covering `seconds` of game time.
    void Run(double seconds) { loop.Step(int(seconds * 60.0 + 0.5)); }

    // A screen-space canvas at the root of the scene, laid out for the world's screen.
    Engine::GameObject& Canvas(const char* name = "Canvas") {
        Engine::GameObject& o = scene.CreateUIObject(name);
        o.AddComponent<Engine::Canvas>();
        layout.Apply(scene);
        return o;
    }

    // The scope's AdsManager as the game first meets it, talking to the recording side.
    Korvo::Application::AdsManager& Ads() {
        auto& ads = Korvo::Application::AdsManager::Instance();
        ads.SetSide(&side);
        return ads;
    }

    std::unique_ptr<Engine::Store> store;
    Engine::Clock clock;
    Engine::Random random{12345};
    std::unique_ptr<Engine::AudioSystem> audio;
    Engine::Scene scene;
    Engine::MessageQueue messages;
    Engine::Loop loop;
    Engine::UI::CanvasLayout layout;
    Engine::Input input;
    Engine::PhysicsWorld physics;
    Engine::Tween::Manager tweens;
    Engine::ClockStage clockStage;
    Engine::Tween::TweenStage tweenStage;
    Korvo::Application::Android::RecordingSide side;
    Engine::ServicesScope scope;

private:
    static Engine::UI::CanvasLayout Screen(Engine::Vector2 size) {
        Engine::UI::CanvasLayout l;
        l.SetScreenSize(size);
        return l;
    }
    Engine::Services Installed() {
        Engine::Services s;
        s.scene = &scene;
        s.loop = &loop;
        s.clock = &clock;
        s.random = &random;
        s.store = store.get();
        s.audio = audio.get();
        s.physics = &physics;
        s.input = &input;
        s.messages = &messages;
        s.tweens = &tweens;
        return s;
    }
};

}  // namespace Support
