#include "engine/window/FramePacer.h"

#include <algorithm>
#include <cmath>

namespace Engine {

FramePacer::FramePacer(int maxStepsPerFrame, double stepSeconds)
    : maxSteps(std::max(1, maxStepsPerFrame)), step(stepSeconds > 0 ? stepSeconds : 1.0 / 60.0) {}

int FramePacer::Advance(double elapsed) {
    if (!(elapsed > 0)) return 0;  // clocks that stand still or run back, NaN
    // A display at (a multiple of) the logic rate reports times that wobble around the step;
    // snapping them keeps one logic frame per display frame instead of 0, 2, 0, 2.
    double steps = elapsed / step;
    double whole = std::round(steps);
    if (whole >= 1 && std::abs(steps - whole) * step < 0.0002) elapsed = whole * step;
    accumulator += elapsed;
    int n = int(std::floor(accumulator / step + 1e-9));
    if (n > maxSteps) {
        double excess = double(n - maxSteps) * step;
        dropped += excess;
        accumulator -= excess;
        n = maxSteps;
    }
    accumulator = std::max(0.0, accumulator - double(n) * step);
    return n;
}

}  // namespace Engine
