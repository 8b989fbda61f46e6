#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Rendering.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace Engine::PhysicsTest {
namespace {

// ---- no tunnelling ----

struct ShotCase {
    float speed;      // units per second
    float thickness;  // of the plate
    float incidence;  // degrees away from straight into the plate
    float tilt;       // of the plate about z, degrees (the course slopes)
};

class NoTunnelling : public PhysicsFixture, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(NoTunnelling, FastBallStopsOnThinPlate) {
    const ShotCase c = GetParam();
    GameObject& plate = Plate("plate", {0, 0, 0}, {40, c.thickness, 40});
    Quaternion tilt = Quaternion::Euler(0, 0, c.tilt);
    plate.GetTransform().SetRotation(tilt);
    const Vector3 up = tilt * Vector3::Up();
    const Vector3 across = tilt * Vector3::Forward();
    const float a = c.incidence * kDeg2Rad;
    const Vector3 direction = (-up * std::cos(a)) + across * std::sin(a);
    // Start so that the ball reaches the plate within the first steps.
    GameObject& ball = Ball(up * (c.thickness * 0.5f + 0.5f + c.speed / 60.0f * 2.5f), direction * c.speed);
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        const Vector3 p = Position(ball);
        const float height = Vector3::Dot(p, up);
        const float along = Vector3::Dot(p, tilt * Vector3::Right());
        if (std::fabs(along) < 19 && std::fabs(Vector3::Dot(p, across)) < 19) {
            ASSERT_GT(height, c.thickness * 0.5f + 0.5f - 0.25f)
                << "frame " << i << ": the ball went into the plate";
        }
    }
    EXPECT_GE(Ears(ball).Count(Heard::COLLISION_ENTER), 1);
}

std::string ShotName(const ::testing::TestParamInfo<ShotCase>& info) {
    const ShotCase& c = info.param;
    return "Speed" + std::to_string(int(c.speed)) + "Thick" + std::to_string(int(c.thickness * 10)) + "In" +
           std::to_string(int(c.incidence)) + "Tilt" + std::to_string(int(c.tilt));
}

INSTANTIATE_TEST_SUITE_P(Shots, NoTunnelling,
                         ::testing::Values(ShotCase{50, 1, 0, 0}, ShotCase{100, 1, 0, 0},
                                           ShotCase{200, 1, 0, 0}, ShotCase{200, 2, 0, 0},
                                           ShotCase{200, 1, 30, 0}, ShotCase{200, 1, 60, 0},
                                           ShotCase{150, 1.5f, 45, 0}, ShotCase{200, 1, 0, 20},
                                           ShotCase{200, 1, 45, 30}, ShotCase{120, 2, 70, 15}),
                         ShotName);

// ---- seams of a flat triangle mesh ----

// A flat square of n x n cells, two triangles each, normals up.
std::shared_ptr<Mesh> FlatGrid(int n, float cell, bool flipWinding) {
    auto mesh = std::make_shared<Mesh>();
    const float half = float(n) * cell * 0.5f;
    for (int z = 0; z <= n; ++z)
        for (int x = 0; x <= n; ++x) {
            mesh->positions.push_back({float(x) * cell - half, 0, float(z) * cell - half});
            mesh->normals.push_back({0, 1, 0});
        }
    auto at = [n](int x, int z) { return uint32_t(z * (n + 1) + x); };
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            uint32_t a = at(x, z), b = at(x + 1, z), c = at(x + 1, z + 1), d = at(x, z + 1);
            bool flip = flipWinding && ((x + z) % 2 == 0);
            if (flip)
                mesh->indices.insert(mesh->indices.end(), {a, b, c, a, c, d});
            else
                mesh->indices.insert(mesh->indices.end(), {a, c, b, a, d, c});
        }
    return mesh;
}

struct SeamCase {
    float scale;       // of the mesh object
    Vector3 velocity;  // rolling direction and speed
    bool mixedWinding;
    bool fromRenderer;     // the collider takes the renderer's mesh
    float firstScale = 0;  // if set, the piece was out once at this scale, as a pooled piece is
};

class SeamRolling : public PhysicsFixture, public ::testing::WithParamInterface<SeamCase> {};

TEST_P(SeamRolling, VerticalSpeedStaysSmall) {
    const SeamCase c = GetParam();
    GameObject& ground = scene.CreateObject("ground", nullptr, false);
    ground.GetTransform().SetLocalScale({c.scale, 1, c.scale});
    auto mesh = FlatGrid(40, 1.0f, c.mixedWinding);
    auto& collider = ground.AddComponent<MeshCollider>();
    if (c.fromRenderer)
        ground.AddComponent<MeshRenderer>().mesh = mesh;
    else
        collider.mesh = mesh;
    if (c.firstScale > 0) {
        ground.GetTransform().SetLocalScale({c.firstScale, 1, c.firstScale});
        ground.SetActive(true);
        Frames(2);
        ground.SetActive(false);
        ground.GetTransform().SetLocalScale({c.scale, 1, c.scale});
    }
    ground.SetActive(true);
    GameObject& ball = Ball({-10, 0.5f, -10});
    Body(ball).freezeRotation = false;
    Frames(20);
    ASSERT_NEAR(Position(ball).y, 0.5f, 0.02f);
    float worst = 0;
    for (int i = 0; i < 90; ++i) {
        Body(ball).velocity = {c.velocity.x, Body(ball).velocity.y,
                               c.velocity.z};  // driven like the game's ball
        Frames(1);
        worst = std::max(worst, std::fabs(Body(ball).velocity.y));
    }
    EXPECT_LT(worst, 0.2f);
    EXPECT_NEAR(Position(ball).y, 0.5f, 0.02f);
    EXPECT_GT(Position(ball).x, -5.0f) << "it really rolled across many cells";
}

INSTANTIATE_TEST_SUITE_P(
    Grids, SeamRolling,
    ::testing::Values(SeamCase{1, {10, 0, 0}, false, false}, SeamCase{1, {14, 0, 14}, false, true},
                      SeamCase{1, {20, 0, 7}, true, false}, SeamCase{2, {25, 0, 25}, false, false},
                      SeamCase{0.5f, {8, 0, 3}, true, true}, SeamCase{2, {25, 0, 25}, false, false, 0.5f},
                      SeamCase{1, {20, 0, 7}, true, true, 3}));

// ---- moving plates carry and push ----

struct CarryCase {
    bool kinematicBody;     // a Rigidbody with simulation off, or a bare collider
    Vector3 plateVelocity;  // of the scripted motion
    bool freeRotation;      // the ball may roll (sideways carry needs it held)
};

class Carry : public PhysicsFixture, public ::testing::WithParamInterface<CarryCase> {};

TEST_P(Carry, MovedPlateCarriesTheRestingBall) {
    const CarryCase c = GetParam();
    GameObject& plate = Plate("plate", {0, 0, 0}, {6, 1, 6});
    if (c.kinematicBody) plate.AddComponent<Rigidbody>().SetSimulate(false);
    GameObject& ball = Ball({0, 1.0f, 0});
    Body(ball).freezeRotation = !c.freeRotation;
    Frames(30);
    const Vector3 start = Position(ball) - Position(plate);
    for (int i = 0; i < 90; ++i) {
        // What an eased tween does each frame: a new position, nothing else.
        const float ease = std::min(1.0f, float(i + 1) / 30.0f);
        plate.GetTransform().SetPosition(Position(plate) + c.plateVelocity * (ease / 60.0f));
        Frames(1);
    }
    const Vector3 offset = Position(ball) - Position(plate);
    EXPECT_NEAR(offset.x, start.x, 0.3f);
    EXPECT_NEAR(offset.y, start.y, 0.05f);
    EXPECT_NEAR(offset.z, start.z, 0.3f);
    EXPECT_NEAR(Body(ball).velocity.x, c.plateVelocity.x, 0.5f);
    EXPECT_NEAR(Body(ball).velocity.y, c.plateVelocity.y, 0.5f);
    EXPECT_EQ(Ears(ball).Count(Heard::COLLISION_EXIT), 0);
}

INSTANTIATE_TEST_SUITE_P(Plates, Carry,
                         ::testing::Values(CarryCase{false, {3, 0, 0}, false},
                                           CarryCase{true, {3, 0, 0}, false},
                                           CarryCase{false, {0, 2, 0}, true},
                                           CarryCase{true, {0, 2, 0}, true},
                                           CarryCase{false, {-2, 1, 1.5f}, false}));

TEST_F(PhysicsFixture, SimulationOffFreezesAndOnRestoresTheSavedVelocities) {
    world->SetGravity({0, 0, 0});
    GameObject& ball = Ball({0, 5, 0}, {2, 1, 3});
    Body(ball).angularVelocity = {0, 4, 0};
    Body(ball).angularDrag = 0;
    Frames(10);
    // Freeze as a paused node does: save the velocities, switch simulation off.
    const Vector3 saved = Body(ball).velocity, savedSpin = Body(ball).angularVelocity;
    Body(ball).SetSimulate(false);
    const Vector3 frozen = Position(ball);
    Frames(30);
    EXPECT_EQ(Position(ball), frozen);
    Body(ball).velocity = saved;
    Body(ball).angularVelocity = savedSpin;
    Body(ball).SetSimulate(true);
    Frames(30);
    const Vector3 moved = Position(ball) - frozen;
    EXPECT_NEAR(moved.x, 1.0f, 1e-3f);
    EXPECT_NEAR(moved.y, 0.5f, 1e-3f);
    EXPECT_NEAR(moved.z, 1.5f, 1e-3f);
    EXPECT_NEAR(Body(ball).angularVelocity.y, 4.0f, 0.1f);
}

TEST_F(PhysicsFixture, PausedBallStaysInContactWithItsPlate) {
    GameObject& plate = Plate("plate", {0, 0, 0}, {6, 2, 6});
    GameObject& ball = Ball({0, 1.5f, 0});
    Frames(10);
    Body(ball).SetSimulate(false);
    Frames(20);
    Body(ball).SetSimulate(true);
    Frames(10);
    EXPECT_EQ(Ears(ball).Count(Heard::COLLISION_ENTER), 1);
    EXPECT_EQ(Ears(ball).Count(Heard::COLLISION_EXIT), 0);
    EXPECT_EQ(Ears(plate).Count(Heard::COLLISION_ENTER), 1);
}

}  // namespace
}  // namespace Engine::PhysicsTest
