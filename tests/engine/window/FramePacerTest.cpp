#include <gtest/gtest.h>

#include <cmath>

#include "engine/window/FramePacer.h"
#include "engine/window/Window.h"

using namespace Engine;

TEST(FramePacer, OneLogicFramePerDisplayFrameAtSixtyHertzDespiteJitter) {
    FramePacer p;
    int total = 0;
    for (int i = 0; i < 600; ++i) {
        double jitter = (i % 2 ? 1 : -1) * 0.00015;
        int n = p.Advance(1.0 / 60 + jitter);
        EXPECT_EQ(n, 1) << "frame " << i;
        total += n;
    }
    EXPECT_EQ(total, 600);
}

TEST(FramePacer, OtherDisplayRatesKeepGameTimeReal) {
    struct Row {
        double hz;
        int perSecond;
    } rows[] = {{120, 60}, {144, 60}, {30, 60}, {50, 60}};
    for (const Row& r : rows) {
        FramePacer p;
        int total = 0, most = 0;
        for (int i = 0; i < int(r.hz) * 10; ++i) {
            int n = p.Advance(1.0 / r.hz);
            total += n;
            most = std::max(most, n);
        }
        EXPECT_NEAR(total, r.perSecond * 10, 1) << r.hz << " Hz";
        EXPECT_LE(most, 2);
    }
}

TEST(FramePacer, AStallCatchesUpBoundedAndDropsTheRest) {
    FramePacer p(5);
    EXPECT_EQ(p.Advance(1.0), 5);
    EXPECT_NEAR(p.Dropped(), 1.0 - 5.0 / 60, 1.0 / 60);
    EXPECT_LT(p.Pending(), 1.0 / 60);
    EXPECT_EQ(p.Advance(1.0 / 60), 1);
    EXPECT_EQ(p.Advance(0), 0);
    EXPECT_EQ(p.Advance(-3), 0);
    EXPECT_EQ(p.Advance(std::nan("")), 0);
}

TEST(Window, ParsesSizes) {
    int w = 0, h = 0;
    EXPECT_TRUE(Window::ParseSize("720x1280", w, h));
    EXPECT_EQ(w, 720);
    EXPECT_EQ(h, 1280);
    for (const char* bad :
         {"", "720", "x1280", "720x", "720x1280x3", "-5x100", "10x10", "abcxdef", "720 x1280"}) {
        EXPECT_FALSE(Window::ParseSize(bad, w, h)) << bad;
        EXPECT_EQ(w, 720);
    }
}
