#include "engine/render/Meshes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <tuple>

using namespace Engine;

namespace {

struct Case {
    std::string name;
    std::function<std::shared_ptr<Mesh>()> make;
    bool closed;
    bool convex;
};

// Corners welded by position so that faces with their own vertices still share edges.
using Key = std::tuple<long, long, long>;
Key KeyOf(Vector3 p) {
    return {std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4)};
}

std::vector<Case> Cases() {
    Meshes::TunnelShellDesc road;
    road.arcFrom = 200;
    road.arcTo = 340;
    return {
        {"Box",
         [] {
             return Meshes::Box({2, 1, 3});
         },
         true, true},
        {"Ramp", [] { return Meshes::Ramp(6, 10, 12, 1); }, true, true},
        {"Cylinder", [] { return Meshes::Cylinder(1, 2, 12); }, true, true},
        {"Disk", [] { return Meshes::Disk(2, 0.3f, 24); }, true, true},
        {"Diamond", [] { return Meshes::DiamondPrism(2, 3, 0.4f); }, true, true},
        {"Triangle", [] { return Meshes::TrianglePrism(1, 0.4f); }, true, true},
        {"Ring", [] { return Meshes::Ring(0.8f, 1, 0.1f, 16); }, true, false},
        {"Sphere", [] { return Meshes::Sphere(1, 16, 10); }, true, true},
        {"FlatSphere", [] { return Meshes::Sphere(1, 12, 8, true); }, true, true},
        {"Quad", [] { return Meshes::Quad(2, 1); }, false, false},
        {"Tunnel", [] { return Meshes::TunnelShell(); }, true, false},
        {"TunnelRoad", [road] { return Meshes::TunnelShell(road); }, true, false},
    };
}

}  // namespace

TEST(Meshes, EveryShapeHasUnitNormalsMatchingItsWindingAndClosedSurfaces) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        auto m = c.make();
        ASSERT_FALSE(m->indices.empty());
        ASSERT_EQ(m->indices.size() % 3, 0u);
        ASSERT_EQ(m->normals.size(), m->positions.size());
        ASSERT_EQ(m->uvs.size(), m->positions.size());
        for (Vector3 n : m->normals) EXPECT_NEAR(n.Length(), 1.0f, 1e-4f);
        for (Vector2 uv : m->uvs) {
            EXPECT_GE(uv.x, -1e-5f);
            EXPECT_LE(uv.x, 1 + 1e-5f);
            EXPECT_GE(uv.y, -1e-5f);
            EXPECT_LE(uv.y, 1 + 1e-5f);
        }
        std::map<std::pair<Key, Key>, int> edges;
        int bad = 0, inward = 0;
        for (size_t t = 0; t < m->indices.size(); t += 3) {
            uint32_t i0 = m->indices[t], i1 = m->indices[t + 1], i2 = m->indices[t + 2];
            ASSERT_LT(std::max({i0, i1, i2}), m->positions.size());
            Vector3 a = m->positions[i0], b = m->positions[i1], p = m->positions[i2];
            Vector3 face = Vector3::Cross(b - a, p - a);
            Vector3 n = m->normals[i0] + m->normals[i1] + m->normals[i2];
            if (Vector3::Dot(face, n) <= 0) ++bad;
            if (c.convex && Vector3::Dot((a + b + p) / 3 - m->bounds.center, face) <= 0) ++inward;
            Key k0 = KeyOf(a), k1 = KeyOf(b), k2 = KeyOf(p);
            ++edges[{k0, k1}];
            ++edges[{k1, k2}];
            ++edges[{k2, k0}];
        }
        EXPECT_EQ(bad, 0) << "triangles wound against their normals";
        EXPECT_EQ(inward, 0) << "faces pointing into a convex shape";
        if (c.closed) {
            int open = 0;
            for (const auto& [e, n] : edges) {
                auto back = edges.find({e.second, e.first});
                if (n != 1 || back == edges.end() || back->second != 1) ++open;
            }
            EXPECT_EQ(open, 0) << "edges not shared by exactly one opposite triangle";
        }
    }
}

TEST(Meshes, RampJoinsEndToEndAtItsDropAndRun) {
    struct Case {
        float width, drop, ahead, thickness;
    };
    for (Case c : {Case{6, 10, 12, 1}, Case{2, 3, 8, 0.25f}}) {
        SCOPED_TRACE(c.drop);
        auto m = Meshes::Ramp(c.width, c.drop, c.ahead, c.thickness);
        auto has = [&](Vector3 q) {
            for (Vector3 p : m->positions)
                if (Vector3::Distance(p, q) < 1e-3f) return true;
            return false;
        };
        // The top surface starts at the origin and ends where the next copy starts.
        for (float x : {-c.width / 2, c.width / 2}) {
            EXPECT_TRUE(has({x, 0, 0}));
            EXPECT_TRUE(has({x, -c.drop, c.ahead}));
        }
        EXPECT_NEAR(m->bounds.Size().x, c.width, 1e-4f);
        EXPECT_NEAR(m->bounds.Max().y, 0, 1e-4f);
        EXPECT_NEAR(m->bounds.Max().z, c.ahead, 1e-4f);
        // The top faces face up the slope's normal; the slab is `thickness` under it.
        Vector3 up = Vector3(0, c.ahead, c.drop).Normalized();
        int top = 0;
        for (Vector3 n : m->normals)
            if (Vector3::Dot(n, up) > 0.999f) ++top;
        EXPECT_EQ(top, 6);
        EXPECT_TRUE(has(up * -c.thickness + Vector3{c.width / 2, 0, 0}));
        // A flat slab pitched by the slope's angle lies along the ramp.
        float degrees = std::atan2(c.drop, c.ahead) * 180 / 3.14159265f;
        Vector3 along =
            Quaternion::Euler(degrees, 0, 0) * Vector3{0, 0, Vector3(0, c.drop, c.ahead).Length()};
        EXPECT_NEAR(along.y, -c.drop, 0.01f);
        EXPECT_NEAR(along.z, c.ahead, 0.01f);
    }
}

TEST(Meshes, TunnelInnerWallFacesTheAxisAndRoadArcStaysBelow) {
    Meshes::TunnelShellDesc d;
    d.start = {0, 0, 0};
    d.end = {0, 0, 20};
    auto tube = Meshes::TunnelShell(d);
    int inner = 0, outer = 0;
    for (size_t i = 0; i < tube->positions.size(); ++i) {
        Vector3 p = tube->positions[i], n = tube->normals[i];
        Vector3 radial{p.x, p.y, 0};
        float r = radial.Length();
        if (std::abs(n.z) > 0.5f) continue;  // rims
        if (std::abs(r - d.innerRadius) < 1e-3f) inner += Vector3::Dot(n, radial) < 0;
        if (std::abs(r - d.outerRadius) < 1e-3f) outer += Vector3::Dot(n, radial) > 0;
    }
    EXPECT_GT(inner, 0);
    EXPECT_GT(outer, 0);
    EXPECT_EQ(size_t(inner + outer + 0),
              size_t(std::count_if(tube->normals.begin(), tube->normals.end(),
                                   [](Vector3 n) { return std::abs(n.z) <= 0.5f; })));
    d.arcFrom = 200;
    d.arcTo = 340;
    auto road = Meshes::TunnelShell(d);
    EXPECT_LT(road->bounds.Max().y, 0);  // the road is the lower part of the section
}

TEST(Meshes, QuadFacesACameraLookingDownZ) {
    auto q = Meshes::Quad(2, 1);
    for (Vector3 n : q->normals) EXPECT_EQ(n, Vector3(0, 0, -1));
    EXPECT_EQ(q->bounds.Size(), Vector3(2, 1, 0));
}
