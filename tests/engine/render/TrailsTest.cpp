#include "engine/render/Trails.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Geometry.h"

using namespace Engine;

TEST(Trails, RecordsWhenMovedFarEnoughAndDropsOldPoints) {
    Scene scene;
    auto& trail = scene.CreateObject("ball").AddComponent<TrailRenderer>();
    trail.time = 0.5f;
    trail.minVertexDistance = 0.5f;
    float now = 0;
    for (int i = 0; i < 30; ++i, now += 1.0f / 60) Trails::Record(trail, {0, 0, float(i) * 0.25f}, now);
    // Every other frame moved far enough; nothing older than half a second remains.
    ASSERT_FALSE(trail.points.empty());
    for (size_t i = 1; i < trail.points.size(); ++i) {
        EXPECT_GE(Vector3::Distance(trail.points[i].position, trail.points[i - 1].position), 0.5f - 1e-5f);
        EXPECT_GT(trail.points[i].time, trail.points[i - 1].time);
    }
    EXPECT_LT(now - trail.points.front().time, trail.time + 1e-4f);
    EXPECT_NEAR(int(trail.points.size()), 15, 1);

    trail.emitting = false;
    for (int i = 0; i < 40; ++i, now += 1.0f / 60) Trails::Record(trail, {0, 0, 100.0f + float(i)}, now);
    EXPECT_TRUE(trail.points.empty());

    trail.emitting = true;
    Trails::Record(trail, {0, 0, 0}, now);
    EXPECT_EQ(trail.points.size(), 1u);
    trail.Clear();
    EXPECT_TRUE(trail.points.empty());
}

TEST(Trails, RibbonFacesTheEyeAndNarrowsWithAge) {
    Scene scene;
    auto& trail = scene.CreateObject("ball").AddComponent<TrailRenderer>();
    trail.time = 1;
    trail.startWidth = 1;
    trail.endWidth = 0;
    trail.points = {{{0, 0, 0}, 0.0f}, {{0, 0, 5}, 0.5f}};
    Geometry::Buffers out;
    Geometry::Eye eye{{0, 10, 5}, {1, 0, 0}, {0, 0, 1}};  // looking down on the trail
    Geometry::AppendTrail(out, trail, {0, 0, 10}, 1.0f, eye);
    ASSERT_EQ(out.vertices.size(), 6u);  // two points and the head
    ASSERT_EQ(out.indices.size(), 12u);
    // Seen from above, the ribbon spreads sideways (x), flat in y.
    for (const auto& v : out.vertices) EXPECT_NEAR(v.position.y, 0, 1e-5f);
    float oldest = std::abs(out.vertices[0].position.x - out.vertices[1].position.x);
    float middle = std::abs(out.vertices[2].position.x - out.vertices[3].position.x);
    float head = std::abs(out.vertices[4].position.x - out.vertices[5].position.x);
    EXPECT_NEAR(head, 1, 1e-4f);
    EXPECT_NEAR(middle, 0.5f, 1e-4f);
    EXPECT_NEAR(oldest, 0, 1e-4f);
    EXPECT_LT(out.vertices[2].a, out.vertices[4].a);  // fading toward the tail
}
