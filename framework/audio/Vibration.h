#pragma once
// The vibration switch: off by default, stored under "states.vibration" (its values run the
// other way round from sound and music). Accepted requests go to the platform layer.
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

    static void ResetForTests();
};

namespace Platform {

// One request per second at most, in unscaled game time; on this platform an accepted request
// makes no device call.
class Vibration {
public:
    static bool Vibrate(Korvo::Vibration::Style style);
    static bool Support() { return true; }

    static inline float lastVibration = 0;
    static inline float timeBetweenVibrations = 1.0f;

    static void ResetForTests();

private:
    // The first request is always accepted, also within the first second of a run.
    static inline bool vibrated = false;
};

}  // namespace Platform
}  // namespace Korvo
