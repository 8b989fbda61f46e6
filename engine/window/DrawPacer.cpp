#include "engine/window/DrawPacer.h"

namespace Engine {

DrawPacer::DrawPacer(double refreshHz, Now nowSource, Sleep sleepFor)
    : interval(1.0 / (refreshHz > 0 ? refreshHz : kUnknownRate)),
      now(std::move(nowSource)),
      sleep(std::move(sleepFor)) {}

void DrawPacer::Wait() {
    const double t = now();
    if (!started || t >= due + interval) {
        // First picture, or one more than a whole refresh late: the schedule starts again here.
        started = true;
        due = t + interval;
        return;
    }
    if (t < due) sleep(due - t);
    due += interval;
}

}  // namespace Engine
