#include "engine/window/DrawPacer.h"

#include <gtest/gtest.h>

#include <vector>

using Engine::DrawPacer;

namespace {

// Time that moves only when the loop works or the pacer sleeps.
struct FakeTime {
    double t = 100;
    std::vector<double> sleeps;
    DrawPacer Pacer(double hz) {
        return DrawPacer(
            hz, [this] { return t; },
            [this](double s) {
                sleeps.push_back(s);
                t += s;
            });
    }
};

TEST(DrawPacer, QuickFramesAreHeldToTheRefreshRate) {
    struct Case {
        double hz;
        double interval;
    } cases[] = {{60, 1.0 / 60}, {144, 1.0 / 144}, {0, 1.0 / 60}, {-1, 1.0 / 60}};
    for (const Case& c : cases) {
        FakeTime time;
        DrawPacer pacer = time.Pacer(c.hz);
        EXPECT_DOUBLE_EQ(pacer.Interval(), c.interval);
        const double start = time.t;
        for (int frame = 0; frame < 600; ++frame) {
            time.t += 0.001;  // drawing takes a millisecond
            pacer.Wait();
        }
        // 600 pictures take 600 refreshes (the first one is not held back), not 0.6 s.
        EXPECT_NEAR(time.t - start, 0.001 + 599 * c.interval, 1e-6) << c.hz << " Hz";
        EXPECT_EQ(time.sleeps.size(), 599u) << c.hz << " Hz";
    }
}

TEST(DrawPacer, UnevenWorkKeepsTheScheduleWithoutDrift) {
    FakeTime time;
    DrawPacer pacer = time.Pacer(60);
    const double start = time.t;
    for (int frame = 0; frame < 120; ++frame) {
        time.t += frame % 2 ? 0.002 : 0.014;  // some frames nearly fill the interval
        pacer.Wait();
    }
    EXPECT_NEAR(time.t - start, 0.014 + 119.0 / 60, 1e-6);
}

TEST(DrawPacer, ALateFrameStartsAgainInsteadOfBursting) {
    FakeTime time;
    DrawPacer pacer = time.Pacer(60);
    pacer.Wait();
    time.t += 0.5;  // a stall of thirty refreshes
    pacer.Wait();
    EXPECT_TRUE(time.sleeps.empty());
    // The next quick frame waits a whole interval again: no run of unpaced frames to catch up.
    time.t += 0.001;
    pacer.Wait();
    ASSERT_EQ(time.sleeps.size(), 1u);
    EXPECT_NEAR(time.sleeps[0], 1.0 / 60 - 0.001, 1e-9);
    // Slightly late (less than a refresh) is no stall: the schedule holds.
    time.t += 1.0 / 60 + 0.005;
    pacer.Wait();
    EXPECT_EQ(time.sleeps.size(), 1u);
    time.t += 0.001;
    pacer.Wait();
    ASSERT_EQ(time.sleeps.size(), 2u);
    EXPECT_NEAR(time.sleeps[1], 1.0 / 60 - 0.006, 1e-9);
}

}  // namespace
