#pragma once
// Fixed 60 Hz logic under a display of any rate: each display frame runs the logic frames that
// real time asks for, at most maxSteps of them (a long stall drops the excess instead of
// spiralling), and the picture is drawn once after them. Headless runs step as fast as they like
// and need no pacer.
#include <cstdint>

namespace Engine {

class FramePacer {
public:
    explicit FramePacer(int maxStepsPerFrame = 5, double stepSeconds = 1.0 / 60.0);

    // Real seconds since the previous display frame; returns how many logic frames to run now.
    int Advance(double elapsedSeconds);
    // Time owed that has not made a whole step yet, in seconds.
    double Pending() const { return accumulator; }
    // Seconds of real time thrown away by the catch-up bound.
    double Dropped() const { return dropped; }
    double StepSeconds() const { return step; }
    void Reset() { accumulator = 0; }

private:
    int maxSteps;
    double step;
    double accumulator = 0;
    double dropped = 0;
};

}  // namespace Engine
