#include <gtest/gtest.h>

#include "engine/render/Viewport.h"

using namespace Engine;

TEST(Viewport, PillarboxesWideWindowsAndFillsTallOnes) {
    struct Row {
        int w, h;
        Rect expected;
    } rows[] = {
        {540, 960, {0, 0, 540, 960}},      {1080, 1920, {0, 0, 1080, 1920}},
        {960, 540, {328, 0, 304, 540}},     // landscape: 9:16 in the middle
        {1000, 1000, {218, 0, 563, 1000}},  // square
        {540, 1170, {0, 0, 540, 1170}},     // taller phone: all of it
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.w << "x" << r.h);
        EXPECT_EQ(View::GameRect(r.w, r.h), r.expected);
    }
}

TEST(Viewport, TallerScreensKeepTheHorizontalView) {
    float fov = 60;
    float designHalfWidth = std::tan(fov * kDeg2Rad / 2) * View::kDesignAspect;
    for (float aspect : {0.5625f, 0.5f, 0.4615f, 0.3f}) {
        float v = View::EffectiveFieldOfView(fov, aspect);
        EXPECT_NEAR(std::tan(v * kDeg2Rad / 2) * aspect, designHalfWidth, 1e-5f);
    }
    EXPECT_FLOAT_EQ(View::EffectiveFieldOfView(fov, 0.8f), fov);  // never narrower than designed
}
