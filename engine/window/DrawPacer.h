#pragma once
// Without vsync a buffer swap returns at once and a loop would draw as fast as it can. This
// holds each picture back until the display's next refresh is due, on a steady schedule that
// does not drift; a frame that comes late starts a new schedule rather than a burst to catch up.
#include <functional>

namespace Engine {

class DrawPacer {
public:
    using Now = std::function<double()>;        // monotonic seconds
    using Sleep = std::function<void(double)>;  // about that many seconds
    static constexpr double kUnknownRate = 60;

    // A rate of 0 or less (the display did not say) paces at kUnknownRate.
    DrawPacer(double refreshHz, Now now, Sleep sleep);

    // Call after each picture: returns when the next one is due.
    void Wait();
    double Interval() const { return interval; }

private:
    double interval;
    Now now;
    Sleep sleep;
    double due = 0;
    bool started = false;
};

}  // namespace Engine
