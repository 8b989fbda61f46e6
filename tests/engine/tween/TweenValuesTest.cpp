#include <cmath>

#include "tests/engine/tween/TweenFixture.h"

namespace Engine::Tween::Testing {
namespace {

using Values = TweenTest;

TEST_F(Values, ToAnimatesEveryValueTypeComponentWise) {
    Vector2 v2{0, 10};
    Color c{0, 0, 0, 1};
    manager.CreateSequence().Append(
        manager.To<Vector2>([&] { return v2; }, [&](const Vector2& v) { v2 = v; }, {4, 20}, 1.0f)
            .SetEase(Ease::Linear));
    // T deduced from the end value.
    manager.CreateSequence().Append(
        manager.To([&] { return c; }, [&](const Color& v) { c = v; }, Color{1, 0.5f, 0, 0}, 1.0f)
            .SetEase(Ease::Linear));
    manager.Update(0.5f);
    EXPECT_EQ(v2, (Vector2{2, 15}));
    EXPECT_EQ(c, (Color{0.5f, 0.25f, 0, 0.5f}));
}

TEST_F(Values, QuaternionsTurnTheShortWay) {
    Quaternion q = Quaternion::Identity();
    // 270 degrees about z is the same orientation as -90: the tween must turn 90 the other way.
    const float h = std::sqrt(0.5f);
    Quaternion end{0, 0, h, -h};
    manager.CreateSequence().Append(
        manager.To<Quaternion>([&] { return q; }, [&](const Quaternion& v) { q = v; }, end, 1.0f)
            .SetEase(Ease::Linear));
    manager.Update(0.5f);
    // Half of a -90 degree turn: -45 degrees about z.
    EXPECT_NEAR(q.z, -std::sin(22.5f * kDeg2Rad), 1e-5f);
    EXPECT_NEAR(q.w, std::cos(22.5f * kDeg2Rad), 1e-5f);
    manager.Update(0.5f);
    EXPECT_EQ(q, end);
}

TEST_F(Values, ARelativeMoveHandsOutIncrementsThatSumToItsChange) {
    int calls = 0;
    Vector3 sum;
    manager.CreateSequence().Append(
        manager.Delta({3, -7, 0.1f}, 0.7f, [&](const Vector3& d) { sum += d, ++calls; })
            .SetEase(Ease::InOutSine));
    Step(60);
    EXPECT_EQ(sum, (Vector3{3, -7, 0.1f}));
    EXPECT_EQ(calls, 42);  // one increment per frame, none once finished
}

TEST_F(Values, TwoRelativeMovesRunningAtOnceAddUp) {
    manager.CreateSequence().Append(MoveBy({0, 10, 0}, 1.0f, Ease::OutQuad));
    Sequence late = manager.CreateSequence();
    late.AppendInterval(0.25f).Append(MoveBy({0, 10, 0}, 1.0f, Ease::InOutSine));
    manager.Update(0.5f);
    const float expected = 10 * Evaluate(Ease::OutQuad, 0.5f) + 10 * Evaluate(Ease::InOutSine, 0.25f);
    EXPECT_NEAR(position.y, expected, 1e-4f);
    Step(90);
    EXPECT_FLOAT_EQ(position.y, 20.0f);
    EXPECT_EQ(position.x, 0.0f);
}

class Shakes : public TweenTest {
protected:
    Vector3 start{1, 2, 3};
    // Plays a shake of `frames` frames and returns the largest offset seen per third of it.
    std::vector<float> Play(float strength, int vibrato, float randomness, bool fade, bool planar = false) {
        position = start;
        manager.CreateSequence().Append(manager
                                            .Shake([this] { return position; },
                                                   [this](const Vector3& v) { position = v; }, 1.0f, strength,
                                                   vibrato, randomness, fade, planar)
                                            .SetEase(Ease::Linear));
        std::vector<float> largest(3, 0.0f);
        for (int f = 0; f < 60; ++f) {
            manager.Update(kFrame);
            offsets.push_back(position - start);
            float& slot = largest[std::min(2, f / 20)];
            slot = std::max(slot, (position - start).Length());
        }
        return largest;
    }
    std::vector<Vector3> offsets;
};

TEST_F(Shakes, StaysWithinStrengthAndEndsExactlyAtTheStart) {
    std::vector<float> largest = Play(0.5f, 10, 90, false);
    EXPECT_EQ(position, start);
    for (const Vector3& o : offsets) EXPECT_LE(o.Length(), 0.5f + 1e-5f);
    EXPECT_GT(largest[0], 0.3f);
    EXPECT_GT(largest[1], 0.3f);
}

TEST_F(Shakes, FadeOutDiesDownTowardsTheEnd) {
    std::vector<float> largest = Play(1.0f, 12, 90, true);
    EXPECT_GT(largest[0], largest[2] * 1.5f);
    EXPECT_EQ(position, start);
}

TEST_F(Shakes, NoRandomnessShakesBackAndForthAlongOneLine) {
    Play(1.0f, 8, 0, false);
    Vector3 axis;
    for (const Vector3& o : offsets) {
        if (o.Length() > 0.2f) axis = o.Normalized();
    }
    ASSERT_GT(axis.Length(), 0.5f);
    for (const Vector3& o : offsets) EXPECT_LT(Vector3::Cross(o, axis).Length(), 1e-4f);
}

TEST_F(Shakes, PlanarShakesKeepZ) {
    Play(1.0f, 10, 180, false, true);
    for (const Vector3& o : offsets) EXPECT_EQ(o.z, 0.0f);
}

TEST_F(Shakes, TheSameSeedGivesTheSamePath) {
    manager.SetSeed(7);
    Play(1.0f, 10, 90, true);
    std::vector<Vector3> first = offsets;
    offsets.clear();
    manager.SetSeed(7);
    Play(1.0f, 10, 90, true);
    EXPECT_EQ(offsets, first);
    offsets.clear();
    manager.SetSeed(8);
    Play(1.0f, 10, 90, true);
    EXPECT_NE(offsets, first);
}

}  // namespace
}  // namespace Engine::Tween::Testing
