// The real ball against the real pieces' edges, driven forward as a run drives it: it must come
// free, never hang on one for good. The places are the ones stalled runs were left in.
#include <cmath>
#include <string>

#include "engine/core/Physics.h"
#include "framework/helpers/NodePhysics.h"
#include "game/scene/TrackModels.h"
#include "game/track/Disk.h"
#include "game/track/Entities/Plate.h"
#include "game/track/Tunnel.h"
#include "tests/game/ball/BallWorld.h"

namespace Korvo::Application::Test {
namespace {

using Engine::Vector3;

struct RimCase {
    const char* name;
    Engine::GameObject& (*build)(Engine::Scene&, Engine::Transform*);
    float scale;   // across and along; disks are laid at 0.3 to 0.7
    float across;  // the ball's offset from the piece's line; a circle's ball sits on its rim there
    float along;   // otherwise the ball's z from the piece's back end
    double speed;  // the forward speed driven into the rim
};

// The ball as a run drives it: a finger held still keeps it where it is across (the steering
// places it and drops its sideways motion) while the ball sets its own forward motion.
class HeldBall : public BallWorld {
protected:
    void HeldFrame(float x) {
        ball->UpdateGame();
        const Vector3 now = Position();
        ball->GetTransform().SetPosition({x, now.y, now.z});
        Node_Physics::SetVelocityX(ball, 0);
    }
};

// The case's disk, laid at its scale and speed.
Disk& LayDisk(Engine::Scene& scene, const RimCase& c) {
    Engine::GameObject& o = c.build(scene, nullptr);
    o.GetTransform().SetLocalScale({c.scale, 1, c.scale});
    Disk& disk = *o.GetComponent<Disk>();
    disk.SetSpeed(c.speed);
    disk.Create(true);
    return disk;
}

class DiskRim : public HeldBall, public ::testing::WithParamInterface<RimCase> {};

// The stalled balls sat this far below the top, the middle of the ball on the rim's face.
constexpr float kDepth = 0.7f;
// Below the disk's top by more than the disk is thick plus the ball's radius: it fell past.
constexpr float kBelowDisk = Tuning::Track::diskThickness + Tuning::Ball::radius;
constexpr int kCircleSides = 32;

TEST_P(DiskRim, TheBallPressedAgainstItBelowTheTopDropsOffWithinHalfASecond) {
    const RimCase& c = GetParam();
    Disk& disk = LayDisk(w.scene, c);

    Vector3 at{c.across, -kDepth, c.along};
    if (disk.diskType == Disk::CIRCLE) {
        // On the circle's back half, against the flat of its sides.
        const float reach = Tuning::Track::diskLeng / 2 * c.scale * std::cos(Engine::kPi / kCircleSides) +
                            Tuning::Ball::radius;
        const float centre = Tuning::Track::diskLeng / 2 * c.scale;
        at.z = centre - std::sqrt(reach * reach - c.across * c.across);
    }
    Start();
    Place(at, {0, 0, float(c.speed)});
    ball->speed = c.speed;
    bool landed = false;
    const bool free = StepUntil(
        [&] {
            landed = landed || ball->ground;
            HeldFrame(at.x);
            return Position().y < -kBelowDisk;
        },
        30);
    EXPECT_TRUE(free) << c.name << ": the ball hangs at (" << Position().x << ", " << Position().y << ", "
                      << Position().z << ") after half a second";
    EXPECT_FALSE(landed) << c.name << ": the rim is no landing, it neither grounds nor kicks the ball";
}

// Across offsets of 0.68 of the reach: where the stalled runs' balls sat (about 42 degrees round).
INSTANTIATE_TEST_SUITE_P(
    Places, DiskRim,
    ::testing::Values(RimCase{"circleHeadOn", Scene::BuildDiskCircle, 0.5f, 0, 0, 60},
                      RimCase{"circleSmallAside", Scene::BuildDiskCircle, 0.35f, 3.0f, 0, 75.7},
                      RimCase{"circleLargeAside", Scene::BuildDiskCircle, 0.6f, 5.1f, 0, 63.1},
                      RimCase{"diamondBackCorner", Scene::BuildDiskDiamond, 0.5f, 0, -0.5f, 60},
                      RimCase{"triangleBackEdge", Scene::BuildDiskTriangle, 0.5f, 1, -0.5f, 85}),
    [](const auto& param) { return std::string(param.param.name); });

// Inside a disk, under its top near the front: where a ball that came in over the back edge
// went on forward and was wedged between the top and the rim's front for good.
struct InsideCase {
    const char* name;
    Engine::GameObject& (*build)(Engine::Scene&, Engine::Transform*);
    float scale;
    Vector3 at;   // the ball, from the disk's origin (its top at y = 0)
    float fall;   // its downward speed there
    float front;  // the shape's front end at scale 1, from the origin
    double speed;
};

class DiskInside : public HeldBall, public ::testing::WithParamInterface<InsideCase> {};

TEST_P(DiskInside, TheBallUnderTheTopGoesOnOutOfItsFront) {
    const InsideCase& c = GetParam();
    RimCase laid{c.name, c.build, c.scale, 0, 0, c.speed};
    LayDisk(w.scene, laid);
    Start();
    Place(c.at, {0, -c.fall, float(c.speed)});
    ball->speed = c.speed;
    const float ahead = c.front * c.scale + Tuning::Ball::radius;
    const bool free = StepUntil(
        [&] {
            HeldFrame(c.at.x);
            return Position().y < -kBelowDisk || Position().z > ahead;
        },
        30);
    EXPECT_TRUE(free) << c.name << ": the ball hangs at (" << Position().x << ", " << Position().y << ", "
                      << Position().z << ") after half a second";
}

INSTANTIATE_TEST_SUITE_P(
    Places, DiskInside,
    ::testing::Values(
        InsideCase{"circleFront", Scene::BuildDiskCircle, 0.47f, {0.2f, -0.43f, 10.46f}, 0, 24, 73.6},
        // Where that ball came in: just under the top, a tenth inside the back edge, coming down.
        InsideCase{"circleBackEdge", Scene::BuildDiskCircle, 0.47f, {-3, -0.06f, 0.96f}, 59.5f, 24, 73.6},
        InsideCase{"diamondFront", Scene::BuildDiskDiamond, 0.5f, {0, -0.43f, 10.5f}, 0, 24, 60},
        InsideCase{"triangleFront", Scene::BuildDiskTriangle, 0.5f, {0, -0.43f, 10.5f}, 0, 24, 85}),
    [](const auto& param) { return std::string(param.param.name); });

// The top still takes the landing: the kick stays where the ball comes down.
class DiskTop : public BallWorld, public ::testing::WithParamInterface<RimCase> {};

TEST_P(DiskTop, ABallComingDownOnItIsGroundedAndKickedUp) {
    const RimCase& c = GetParam();
    LayDisk(w.scene, c);

    Start();
    // Over the middle of the shape, coming down at the forward speed.
    Place({0, 2, Tuning::Track::diskLeng / 4 * c.scale}, {0, -60, float(c.speed)});
    ball->speed = c.speed;
    bool kicked = false;
    StepUntil(
        [&] {
            kicked = kicked || (ball->ground && Velocity().y > 0);
            return kicked;
        },
        20);
    EXPECT_TRUE(kicked) << c.name;
    EXPECT_GT(Position().y, 0) << c.name << ": it stays above the top";
}

INSTANTIATE_TEST_SUITE_P(Shapes, DiskTop,
                         ::testing::Values(RimCase{"circle", Scene::BuildDiskCircle, 0.3f, 0, 0, 60},
                                           RimCase{"diamond", Scene::BuildDiskDiamond, 0.5f, 0, 0, 60},
                                           RimCase{"triangle", Scene::BuildDiskTriangle, 0.7f, 0, 0, 85}),
                         [](const auto& param) { return std::string(param.param.name); });

// Behind a plate group's back end, below its top, where balls driven forward were held up in
// the air against the solid's lower back edge. Offsets from the plate's origin; the solid runs a
// group of three plates.
class PlateBack : public HeldBall, public ::testing::WithParamInterface<Vector3> {};

TEST_P(PlateBack, TheBallDrivenAgainstItThereComesFreeWithinASecond) {
    Engine::GameObject& o = Scene::BuildPlate(w.scene, nullptr);
    auto& plate = *o.GetComponent<Entities::Plate>();
    plate.Create(true);
    plate.EnableColliders(3);
    const Vector3 at = GetParam();
    Start();
    Place(at, {0, 0, 28});
    ball->speed = 28;
    // Free once it has fallen a radius below where it hung, or got on over the top.
    const bool free = StepUntil(
        [&] {
            HeldFrame(at.x);
            return Position().y < at.y - Tuning::Ball::radius || Position().z > 1;
        },
        60);
    EXPECT_TRUE(free) << "the ball hangs at (" << Position().x << ", " << Position().y << ", " << Position().z
                      << ") after a second";
}

INSTANTIATE_TEST_SUITE_P(Places, PlateBack,
                         ::testing::Values(Vector3{0, -1.19f, -1.6f}, Vector3{2, -1.19f, -1.6f},
                                           Vector3{0, -0.9f, -1.3f}));

// At a tunnel's mouth, where balls came down just under the floor's first edge and the tunnel's
// push (down and forward at once) held them there; the last on the first edge of the road's
// contact, which starts behind the mouth.
class TunnelMouth : public HeldBall, public ::testing::WithParamInterface<Vector3> {};

TEST_P(TunnelMouth, TheBallComingDownThereGoesOnDownTheTunnel) {
    Engine::GameObject& o = Scene::BuildTunnel(w.scene, nullptr);
    o.GetComponent<Tunnel>()->Create(true);
    const Vector3 at = GetParam();
    Start();
    Place(at, {0, -40, 33});
    ball->speed = 33;
    const bool goesOn = StepUntil(
        [&] {
            HeldFrame(at.x);
            return Position().z > at.z + 10;
        },
        60);
    EXPECT_TRUE(goesOn) << "the ball hangs at (" << Position().x << ", " << Position().y << ", "
                        << Position().z << ") after a second";
}

INSTANTIATE_TEST_SUITE_P(Places, TunnelMouth,
                         ::testing::Values(Vector3{0.82f, -14.49f, -0.15f}, Vector3{2.07f, -14.37f, -0.07f},
                                           Vector3{4.27f, -13.49f, 0.8f}, Vector3{2.17f, -12.29f, -2.0f}));

}  // namespace
}  // namespace Korvo::Application::Test
