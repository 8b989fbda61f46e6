#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

namespace Engine::Tween {
namespace {

struct Known {
    Ease ease;
    float t;
    float expected;
    float amplitude = 0;
    float period = 0;
};

class EaseKnownValue : public ::testing::TestWithParam<Known> {};

TEST_P(EaseKnownValue, MatchesTheStandardCurve) {
    const Known& k = GetParam();
    EXPECT_NEAR(Evaluate(k.ease, k.t, k.amplitude, k.period), k.expected, 2e-6f)
        << "ease " << static_cast<int>(k.ease) << " at " << k.t;
}

INSTANTIATE_TEST_SUITE_P(
    Families, EaseKnownValue,
    ::testing::Values(Known{Ease::Linear, 0.3f, 0.3f}, Known{Ease::InSine, 0.5f, 0.29289322f},
                      Known{Ease::OutSine, 0.5f, 0.70710678f}, Known{Ease::InOutSine, 0.25f, 0.14644661f},
                      Known{Ease::InQuad, 0.5f, 0.25f}, Known{Ease::OutQuad, 0.5f, 0.75f},
                      Known{Ease::InOutQuad, 0.25f, 0.125f}, Known{Ease::InOutQuad, 0.75f, 0.875f},
                      Known{Ease::InCubic, 0.5f, 0.125f}, Known{Ease::OutCubic, 0.5f, 0.875f},
                      Known{Ease::InOutCubic, 0.25f, 0.0625f}, Known{Ease::InQuart, 0.5f, 0.0625f},
                      Known{Ease::OutQuart, 0.5f, 0.9375f}, Known{Ease::InOutQuart, 0.25f, 0.03125f},
                      Known{Ease::InQuint, 0.5f, 0.03125f}, Known{Ease::OutQuint, 0.5f, 0.96875f},
                      Known{Ease::InOutQuint, 0.25f, 0.015625f}, Known{Ease::InExpo, 0.5f, 0.03125f},
                      Known{Ease::OutExpo, 0.5f, 0.96875f}, Known{Ease::InOutExpo, 0.25f, 0.015625f},
                      Known{Ease::InCirc, 0.5f, 0.13397460f}, Known{Ease::OutCirc, 0.5f, 0.86602540f},
                      Known{Ease::InOutCirc, 0.25f, 0.06698730f}, Known{Ease::InBack, 0.5f, -0.0876975f},
                      Known{Ease::OutBack, 0.5f, 1.0876975f}, Known{Ease::InOutBack, 0.25f, -0.09968184f},
                      Known{Ease::InBack, 0.5f, 0.0f, 1.0f},  // overshoot 1
                      Known{Ease::InBounce, 0.5f, 0.234375f}, Known{Ease::OutBounce, 0.5f, 0.765625f},
                      Known{Ease::InOutBounce, 0.25f, 0.1171875f}, Known{Ease::InElastic, 0.5f, -0.015625f},
                      Known{Ease::OutElastic, 0.5f, 1.015625f}, Known{Ease::InOutElastic, 0.25f, 0.01196944f},
                      // Amplitude 0 means 1; the game's own out-elastic uses period 0.6.
                      Known{Ease::OutElastic, 0.25f, 1.15309311f, 0.0f, 0.6f},
                      Known{Ease::OutElastic, 0.25f, 1.30618622f, 2.0f, 0.6f},
                      Known{Ease::Unset, 0.5f, 0.75f}));  // evaluates as OutQuad

constexpr Ease kLast = Ease::InOutBounce;

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOneWithoutAJump) {
    for (int i = 0; i <= static_cast<int>(kLast); ++i) {
        Ease e = static_cast<Ease>(i);
        EXPECT_EQ(Evaluate(e, 0.0f), 0.0f) << i;
        EXPECT_EQ(Evaluate(e, 1.0f), 1.0f) << i;
        EXPECT_EQ(Evaluate(e, -0.5f), 0.0f) << i;  // clamped
        EXPECT_EQ(Evaluate(e, 2.0f), 1.0f) << i;
        EXPECT_NEAR(Evaluate(e, 0.999999f), 1.0f, 0.01f) << i;
        EXPECT_NEAR(Evaluate(e, 0.000001f), 0.0f, 0.01f) << i;
    }
    EXPECT_EQ(Evaluate(Ease::OutElastic, 1.0f, 0.0f, 0.6f), 1.0f);
}

// Out(t) = 1 - In(1 - t) and InOut(0.5) = 0.5 hold for every family.
TEST(Ease, OutCurvesMirrorInCurves) {
    for (int family = static_cast<int>(Ease::InSine); family <= static_cast<int>(kLast); family += 3) {
        Ease in = static_cast<Ease>(family);
        Ease out = static_cast<Ease>(family + 1);
        Ease inOut = static_cast<Ease>(family + 2);
        for (float t : {0.1f, 0.37f, 0.5f, 0.8f}) {
            EXPECT_NEAR(Evaluate(out, t), 1.0f - Evaluate(in, 1.0f - t), 1e-5f) << family << " t " << t;
        }
        EXPECT_NEAR(Evaluate(inOut, 0.5f), 0.5f, 1e-5f) << family;
    }
}

}  // namespace
}  // namespace Engine::Tween
