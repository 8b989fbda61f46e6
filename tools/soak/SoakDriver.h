#pragma once
// The soak's player between runs: on every finish screen it opens the present, spins the wheel
// and visits the store (buys the first coin ball it can pay for, then picks another owned ball),
// each through the screens' own buttons; it claims the daily reward when that screen waits for it,
// and it takes every other revive offer, the first included.
// The autopilot is held while it works and let go when the finish screen is back. The wall clock
// is put an hour on at each finish, so the wheel and the present are due again. A run past 80
// seconds (endless) is let go, so the ball falls and the soak goes on.
#include <cstdint>

#include "engine/core/Behaviour.h"

namespace Engine {
class Clock;
class GameObject;
}  // namespace Engine

namespace Korvo::Entities {
class Button;
}

namespace Korvo::Application {
class Controller;
}

namespace Tools {

class SoakDriver : public Engine::Behaviour {
public:
    struct Counts {
        int promotions = 0;  // daily rewards claimed
        int finishes = 0;
        int presents = 0;
        int spins = 0;
        int storeVisits = 0;
        int purchases = 0;
        int selections = 0;
        int reviveOffers = 0;
        int reviveVideos = 0;  // offers taken: the video asked for
        int revivesTaken = 0;  // ... and the run went on
        int letGo = 0;         // runs past 80 seconds, the ball let go
        int timeouts = 0;      // a step whose screen never came; the visit was cut short
    };

    // `autoplay` is the autopilot's object, held while the driver works.
    void Setup(Korvo::Application::Controller& controller, Engine::GameObject& autoplay, Engine::Clock& clock,
               int64_t now);
    void Update() override;
    const Counts& GetCounts() const { return counts; }
    // The wall clock as the driver last set it.
    int64_t Now() const { return now; }
    // A run in play for five minutes: the ball is stuck, and only closing the game ends it.
    bool Stuck() const;
    // Where it is, for a report of a stuck session: 0 watching, then the steps in order.
    int Step() const { return int(phase); }

private:
    enum class Phase {
        Watch,
        Promotion,
        Present,
        PresentClose,
        Wheel,
        WheelSpin,
        Store,
        StoreBuy,
        StoreSelect,
        StoreLeave,
        Settle
    };

    void Go(Phase next);
    bool AtFinish() const;
    // Clicks the topmost close button of a popup or screen over the finish screen; false when none.
    bool CloseTopmost(bool includeStore);
    bool Buy();
    bool Select();

    Korvo::Application::Controller* c = nullptr;
    Engine::GameObject* autoplay = nullptr;
    Engine::Clock* clock = nullptr;
    int64_t now = 0;
    Phase phase = Phase::Watch;
    int frames = 0;        // in this phase
    bool visited = false;  // this finish screen was visited
    bool offered = false;  // this revive offer was counted
    bool asked = false;    // its video was asked for
    bool spun = false;     // the wheel was spun on this visit
    int spunAt = 0;
    int promotionFrames = 0;  // in the daily reward screen
    int gameFrames = 0;       // in this run
    Counts counts;
};

}  // namespace Tools
