#pragma once
// The vibration switch: off by default, stored under "states.vibration" (its values run the
// other way round from sound and music). Accepted requests go to the platform layer. The
// switch and the platform's spacing live in the service scope.
namespace Korvo {

class Vibration {
public:
    enum class State { DISABLE = 0, ENABLE = 1 };
    enum class Style { NONE = 0, LIGHT = 1, MEDIUM = 2, HEAVY = 3 };
    static constexpr const char* kKey = "states.vibration";

    static State GetState();
    static bool IsEnabled() { return GetState() == State::ENABLE; }
    static State ChangeState();
    static bool Support() { return true; }
    // Only when enabled; true when the platform accepted the request.
    static bool Vibrate(Style style);
};

namespace Platform {

// One request per second at most, in unscaled game time; on this platform an accepted request
// makes no device call. The first request is always accepted, also within the first second of
// a run.
class Vibration {
public:
    static constexpr float timeBetweenVibrations = 1.0f;

    static bool Vibrate(Korvo::Vibration::Style style);
    static bool Support() { return true; }
    // lastVibration: game time of the last accepted request; 0 before the first.
    static float LastVibration();
};

}  // namespace Platform
}  // namespace Korvo
