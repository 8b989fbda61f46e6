#pragma once
// Raises the pitch of quickly repeated sounds: each Update returns the pitch to use and steps
// it up; after `pause` seconds without one the streak starts again at 1.
#include "engine/tween/Sequence.h"

namespace Korvo::Audio {

class State {
public:
    State() = default;
    State(double quiet, double start) : pause(quiet), value(start) {}
    // A copy takes the numbers, not the other's pending reset.
    State(const State& other) : pause(other.pause), value(other.value), index(other.index) {}
    State& operator=(const State& other);
    ~State();

    void Reset();
    // The pitch for this sound; then value += step, index += 1, and the reset timer restarts.
    double Update(double step);

    double pause = 0;                  // seconds of quiet after which the pitch falls back
    double value = 1.0;                // the pitch to use next
    int index = 0;                     // sounds in the current streak
    Engine::Tween::Sequence sequence;  // the pending reset
};

}  // namespace Korvo::Audio
