#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>
#include <random>
#include <string>

#include "tests/engine/physics/PhysicsFixture.h"

namespace Engine::PhysicsTest {
namespace {

// The fraction of the segment a..b where it enters the box of half extents `half` about the
// origin (slab test), or nothing when it misses.
std::optional<float> EnterBox(Vector3 a, Vector3 b, Vector3 half) {
    const float from[3] = {a.x, a.y, a.z}, to[3] = {b.x, b.y, b.z}, h[3] = {half.x, half.y, half.z};
    float t0 = 0, t1 = 1;
    for (int k = 0; k < 3; ++k) {
        const float d = to[k] - from[k];
        if (std::fabs(d) < 1e-9f) {
            if (from[k] < -h[k] || from[k] > h[k]) return std::nullopt;
            continue;
        }
        float u = (-h[k] - from[k]) / d, v = (h[k] - from[k]) / d;
        if (u > v) std::swap(u, v);
        t0 = std::max(t0, u);
        t1 = std::min(t1, v);
        if (t0 > t1) return std::nullopt;
    }
    return t0;
}

std::optional<float> EnterSphere(Vector3 a, Vector3 b, float radius) {
    const Vector3 d = b - a;
    const float qa = Vector3::Dot(d, d), qb = 2 * Vector3::Dot(a, d),
                qc = Vector3::Dot(a, a) - radius * radius;
    if (qc <= 0) return 0.0f;  // starts inside
    const float disc = qb * qb - 4 * qa * qc;
    if (disc < 0) return std::nullopt;
    const float t = (-qb - std::sqrt(disc)) / (2 * qa);
    if (t < 0 || t > 1) return std::nullopt;
    return t;
}

struct RayShape {
    const char* name;
    bool sphere;
    Vector3 size;  // box size, or the sphere's radius in x
    Vector3 euler;
};

void PrintTo(const RayShape& c, std::ostream* os) {
    *os << c.name;
}

class RaycastAccuracy : public PhysicsFixture, public ::testing::WithParamInterface<RayShape> {};

// Segments from all round the shape against its exact surface. Only clear answers count: a hit
// must also hit the shape shrunk by a hundredth, a miss must also miss it grown by as much.
TEST_P(RaycastAccuracy, HitsExactlyWhereTheSegmentMeetsTheShape) {
    const RayShape c = GetParam();
    const Vector3 at{3, -40, 120};
    const Quaternion turn = Quaternion::Euler(c.euler.x, c.euler.y, c.euler.z);
    GameObject& o = scene.CreateObject(c.name);
    o.GetTransform().SetPosition(at);
    o.GetTransform().SetRotation(turn);
    const float radius = c.size.x;
    if (c.sphere)
        o.AddComponent<SphereCollider>().radius = radius;
    else
        o.AddComponent<BoxCollider>().size = c.size;
    Frames(1);

    const Vector3 half = c.sphere ? Vector3{radius, radius, radius} : c.size * 0.5f;
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(-1, 1);
    const Vector3 around = half * 1.5f + Vector3{0.5f, 0.5f, 0.5f};
    auto near = [&] {
        return Vector3{unit(random) * around.x, unit(random) * around.y, unit(random) * around.z};
    };
    const Quaternion back = turn.Inverse();
    int hits = 0, misses = 0;
    for (int i = 0; i < 4000; ++i) {
        // Short steps near the surface, as a falling ball makes, and long ones across.
        const Vector3 a = near();
        const Vector3 b = i % 2 ? near() : a + Vector3{unit(random), unit(random), unit(random)} * 4;
        const float length = (b - a).Length();
        if (length < 1e-3f) continue;
        auto enter = [&](float grow) {
            return c.sphere ? EnterSphere(a, b, radius + grow)
                            : EnterBox(a, b, half + Vector3{grow, grow, grow});
        };
        const std::optional<float> exact = enter(0);
        if (exact.has_value() != enter(exact ? -0.01f : 0.01f).has_value()) continue;  // a graze
        if (exact && *exact == 0) continue;  // starts inside: no surface crossed
        const Vector3 from = at + turn * a, to = at + turn * b;
        RaycastHit hit;
        const bool got = world->Raycast(from, (to - from) / length, length, hit);
        ASSERT_EQ(got, exact.has_value())
            << c.name << " segment " << i << " from local (" << a.x << ", " << a.y << ", " << a.z << ") to ("
            << b.x << ", " << b.y << ", " << b.z << ")"
            << (got ? ": reported a hit the segment never makes" : ": missed a face the segment crosses");
        if (!exact) {
            ++misses;
            continue;
        }
        ++hits;
        EXPECT_NEAR(hit.distance, *exact * length, 0.01f) << c.name << " segment " << i;
        const Vector3 p = back * (hit.point - at);
        const float off =
            c.sphere ? std::fabs(p.Length() - radius)
                     : std::min({std::fabs(std::fabs(p.x) - half.x), std::fabs(std::fabs(p.y) - half.y),
                                 std::fabs(std::fabs(p.z) - half.z)});
        EXPECT_LT(off, 0.01f) << c.name << " segment " << i << ": the point is off the surface";
    }
    EXPECT_GT(hits, 500) << "the table must cross the shape often";
    EXPECT_GT(misses, 500) << "and pass it often";
}

INSTANTIATE_TEST_SUITE_P(Shapes, RaycastAccuracy,
                         ::testing::Values(
                             // A group of three sloped plates' solid box: long and thin.
                             RayShape{"PlateGroup", false, {6, 2, 46.89f}, {39.8f, 0, 0}},
                             RayShape{"LongFlatBox", false, {40, 1, 200}, {0, 0, 0}},
                             RayShape{"TurnedCube", false, {1, 1, 1}, {30, 45, 10}},
                             RayShape{"SmallSphere", true, {0.5f, 0, 0}, {}},
                             RayShape{"LargeSphere", true, {10, 0, 0}, {}}),
                         [](const auto& param) { return std::string(param.param.name); });

// A ball's centre falling past the far end of a plate group, as play has it: one step of
// 190 down and 100 on, passing 1.5 beyond the end below the top's height. Nothing is there.
TEST_F(PhysicsFixture, AFallPastAPlateGroupsEndHitsNothing) {
    const Quaternion slope = Quaternion::Euler(39.8f, 0, 0);
    GameObject& plate = Plate("plate", {0, 0, 0}, {6, 2, 46.89f});
    plate.GetTransform().SetRotation(slope);
    Frames(1);
    const Vector3 from = slope * Vector3{-2.5f, 2.18f, 22.25f}, to = slope * Vector3{-2.5f, 0.7f, 25.64f};
    RaycastHit hit;
    EXPECT_FALSE(world->Raycast(from, (to - from).Normalized(), (to - from).Length(), hit));
    // The same step a little further up the slope does cross the top.
    const Vector3 back = slope * Vector3{0, 0, -3};
    ASSERT_TRUE(world->Raycast(from + back, (to - from).Normalized(), (to - from).Length(), hit));
    EXPECT_NEAR((slope.Inverse() * hit.point).y, 1.0f, 1e-3f);
}

}  // namespace
}  // namespace Engine::PhysicsTest
