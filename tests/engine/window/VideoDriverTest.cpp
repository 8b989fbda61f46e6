// The drivers that show nothing are taken only when SDL_VIDEODRIVER names them.
#include <gtest/gtest.h>

#include "engine/window/VideoDriver.h"

namespace {

TEST(VideoDriver, ThoseShowingNothingOnlyWhenNamed) {
    struct Case {
        const char* driver;
        // A null pointer stands for the variable being unset, and must give the same answer as an
        // empty one.
        const char* asked;  // SDL_VIDEODRIVER
        bool allowed;
    };
    // The variable is read as a comma-separated list whose items must match the whole driver name,
    // ignoring case. So "offscreen2" and "off" do not admit "offscreen", and the empty item in
    // "x11," names nothing.
    const Case cases[] = {
        {"x11", nullptr, true},
        {"wayland", "", true},
        {"KMSDRM", "x11", true},  // a real display, whatever was asked
        {"offscreen", nullptr, false},
        {"offscreen", "", false},
        {"dummy", nullptr, false},
        {"offscreen", "x11", false},
        {"offscreen", "offscreen", true},
        {"dummy", "dummy", true},
        {"offscreen", "OFFSCREEN", true},
        {"offscreen", "x11,offscreen", true},
        {"dummy", "dummy,x11", true},
        {"offscreen", "dummy", false},
        {"offscreen", "offscreen2", false},
        {"offscreen", "off", false},
        {"offscreen", ",", false},
        {"offscreen", "x11,", false},
    };
    // The message names both inputs, since all rows share this one check.
    for (const Case& c : cases)
        EXPECT_EQ(Engine::VideoDriver::Allowed(c.driver, c.asked), c.allowed)
            << c.driver << " with SDL_VIDEODRIVER=" << (c.asked ? c.asked : "(unset)");
}

}  // namespace
