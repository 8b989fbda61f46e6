/*
 * Feeds finger events and single frames to the control and checks where the ball and the camera
 * rig end up. A press made during a run starts a drag, a move turns the pixel distance from the
 * press into a target, and each UpdateGame brings the ball and rig a step nearer. Frames are
 * direct calls of UpdateGame, so the number of glide steps is exact. The later tests cover what
 * cuts a drag short: a solid side, a ball that is not created, and the end of the run.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "framework/node/Node.h"
#include "game/ball/Character.h"
#include "tests/game/core/CoreWorld.h"

namespace {

using namespace CoreTest;

// With these values 30 pixels are one unit and a glide takes 6 frames. The ball stays within 11
// units of the middle. The rig's target is limited to 5 first and halved afterwards, so the rig
// gets no farther than 2.5.
constexpr float kScale = 30, kFactor = 6, kRange = 11, kCameraRange = 5, kCameraFactor = 0.5f;

// Steps of a drag: finger down, move to a pixel x, finger up, one frame, or a state change.
struct Op {
    // The value is a pixel x for Down and Move and a state number for State; Up and Frame ignore
    // it.
    enum Kind { Down, Move, Up, Frame, State } kind;
    float value = 0;
};

struct Case {
    const char* name;
    std::vector<Op> ops;
    float ballX;
    float rigX;
};

// A world in GAME with a bare ball and rig and with fixed tuning, so that the expected positions
// follow from the constants above and not from the defaults of Control.
struct Steering : CoreWorld<LogEnvironment> {
    Steering() {
        auto& object = world.scene.CreateObject("Ball", nullptr, false);
        ball = &object.AddComponent<Character>();
        // UpdateGame leaves a ball that is not created where it is, so without this no drag would
        // show.
        ball->states.create = true;
        auto& rigObject = world.scene.CreateObject("Rig", nullptr, false);
        rig = &rigObject.AddComponent<Korvo::Node>();
        controller->character = ball;
        controller->ball = ball;
        controller->cameras.parent = rig;
        controller->state = Controller::GAME;
        control->scale = kScale;
        control->factor = kFactor;
        control->elementPositionRange = kRange;
        control->cameraPositionRange = kCameraRange;
        control->cameraPositionFactor = kCameraFactor;
        // Height and depth are not zero, so that a placement which overwrote them would be
        // noticed.
        ball->GetTransform().SetLocalPosition({0, 3, 40});
    }
    void Run(const Op& op) {
        switch (op.kind) {
            case Op::Down:
                control->OnPointerDown(At(op.value));
                break;
            case Op::Move:
                control->OnPointerMove(At(op.value));
                break;
            case Op::Up:
                control->OnPointerUp();
                break;
            case Op::Frame:
                control->UpdateGame();
                break;
            case Op::State:
                // Set directly, so no state handler runs. The touch held from the menu is thus
                // refused because of the state at the press, not because OnMenu ended the drag.
                controller->state = Controller::State(int(op.value));
                break;
        }
    }
    static Engine::PointerEventData At(float x) {
        Engine::PointerEventData pointer;
        pointer.position = {x, 0};
        return pointer;
    }
    float BallX() const { return ball->GetTransform().GetPosition().x; }
    Character* ball = nullptr;
    Korvo::Node* rig = nullptr;
};

// Takes the steps by value and adds n frames, so that a row of the table can state its glide
// length in one expression.
std::vector<Op> Frames(std::vector<Op> ops, int n) {
    for (int i = 0; i < n; ++i) ops.push_back({Op::Frame});
    return ops;
}

class Drag : public ::testing::TestWithParam<Case> {};

TEST_P(Drag, PlacesTheBallAndTheRig) {
    Steering w;
    for (const Op& op : GetParam().ops) w.Run(op);
    EXPECT_NEAR(w.BallX(), GetParam().ballX, 1e-4f);
    EXPECT_NEAR(w.rig->GetTransform().GetPosition().x, GetParam().rigX, 1e-4f);
    EXPECT_FLOAT_EQ(w.ball->GetTransform().GetPosition().y, 3) << "only x changes";
    EXPECT_FLOAT_EQ(w.ball->GetTransform().GetPosition().z, 40);
}

// Glides run at an even pace: 60 pixels are 2 units, so 3 of 6 frames give 1. In the lifting case
// 6 units make 1 per frame, and lifting after two frames leaves the ball at 2. In the last case
// the ball is at 3 when the finger returns to pixel 60; the target is measured from the press, 60
// / 30 = 2, so the ball glides back from 3 to 2.
INSTANTIATE_TEST_SUITE_P(
    Control, Drag,
    ::testing::Values(
        Case{"DownAnywhereWithoutMovingKeepsTheBall", Frames({{Op::Down, 400}, {Op::Move, 400}}, 10), 0, 0},
        Case{"TwoUnitsRightArriveOverFactorFrames",
             Frames({{Op::Down, 100}, {Op::Move, 100 + kScale * 2}}, 6), 2, 1},
        Case{"HalfwayAfterHalfTheFrames", Frames({{Op::Down, 100}, {Op::Move, 100 + kScale * 2}}, 3), 1,
             0.5f},
        Case{"HeldAfterArrivalStaysPut", Frames({{Op::Down, 100}, {Op::Move, 100 + kScale * 2}}, 30), 2, 1},
        Case{"LeftWorksAlike", Frames({{Op::Down, 300}, {Op::Move, 300 - kScale * 3}}, 6), -3, -1.5f},
        Case{"FarBeyondTheSideStopsAtTheRanges", Frames({{Op::Down, 0}, {Op::Move, kScale * 100}}, 12),
             kRange, kCameraRange* kCameraFactor},
        Case{"LiftingMidGlideStopsWithinAFrame",
             Frames({{Op::Down, 0}, {Op::Move, kScale * 6}, {Op::Frame}, {Op::Frame}, {Op::Up}}, 10), 2, 1},
        Case{"MoveWithoutDownIsIgnored", Frames({{Op::Move, kScale * 5}}, 10), 0, 0},
        Case{"ATouchHeldFromTheMenuDoesNotSteer",
             Frames({{Op::State, float(Controller::MENU)},
                     {Op::Down, 0},
                     {Op::State, float(Controller::GAME)},
                     {Op::Move, kScale * 4}},
                    10),
             0, 0},
        Case{"ANewMoveRestartsTheGlideFromTheBall",
             Frames({{Op::Down, 0},
                     {Op::Move, kScale * 6},
                     {Op::Frame},
                     {Op::Frame},
                     {Op::Frame},
                     {Op::Move, kScale * 2}},
                    6),
             2, 1}),
    [](const auto& p) { return std::string(p.param.name); });

// Steered against the side of a piece beside it, the ball stops at the side instead of being
// placed through it; a hazard's side is there to be run into, and open space stops nothing.
// A side that only reaches down to the ball's upper half, or leans over it as a disk's rim does,
// stops it too, though a ray at the centre's height passes under it.
TEST(Control, TheBallStopsAtASolidSideItIsSteeredAgainst) {
    // The block's centre is at x 3 and it is 2 wide, so its upright side is at 2; radius 0.5 and a
    // gap of 0.02 leave the ball at 1.48. The raised block reaches down to 5.1 - 1.9 = 3.2, above
    // the ball's centre but below its top at 3.5. The tilted one has its lowest corner at about
    // 3.1, so it too is met only by the upper half.
    struct Side {
        const char* name;
        const char* tag;  // null: nothing beside the ball
        float y, height;  // of the block; the ball's centre is at 3, its radius 0.5
        float tilt;       // degrees about z: the block's side facing the ball leans over it
        float ballX;
    } sides[] = {
        {"a piece's side", "PLATE", 3, 4, 0, 2 - 0.5f - 0.02f},
        {"a side above the ball's middle", "PLATE", 5.1f, 3.8f, 0, 2 - 0.5f - 0.02f},
        // Its plane is 0.5 from the ball's centre at x = 3 + 0.2 / sqrt(3).
        {"a side leaning over the ball", "PLATE", 6.2f, 6, 30, 3.11547f - 0.02f},
        {"a hazard", "DANGER", 3, 4, 0, 4},
        {"nothing", nullptr, 3, 4, 0, 4},
    };
    for (const Side& side : sides) {
        Steering w;
        w.ball->GetGameObject().AddComponent<Engine::SphereCollider>().radius = 0.5f;
        if (side.tag) {
            auto& block = w.world.scene.CreateObject("Block", nullptr);
            block.SetTag(side.tag);
            block.GetTransform().SetLocalPosition({3, side.y, 40});
            block.GetTransform().SetLocalEulerAngles({0, 0, side.tilt});
            // Ten deep around z 40, where the ball is, so the ball cannot miss the block
            // lengthwise.
            block.AddComponent<Engine::BoxCollider>().size = {2, side.height, 10};
        }
        w.Run({Op::Down, 100});
        // The target is 4 units away, about 0.67 per frame, so the third step would carry the ball
        // from 1.33 to 2. It has to be cut short at 1.48, since checking only the end of a step
        // would come too late.
        w.Run({Op::Move, 100 + kScale * 4});
        // Twice the glide length, which also shows that a stopped ball is not pushed on in later
        // frames.
        for (int i = 0; i < 12; ++i) w.Run({Op::Frame});
        EXPECT_NEAR(w.BallX(), side.ballX, 1e-3f) << side.name;
    }
}

TEST(Control, NothingMovesWhileTheBallIsNotCreated) {
    Steering w;
    w.Run({Op::Down, 0});
    w.Run({Op::Move, kScale * 4});
    // Cleared after the drag has begun, so the check has to be made in each frame and not just at
    // the press.
    w.ball->states.create = false;
    for (int i = 0; i < 10; ++i) w.Run({Op::Frame});
    EXPECT_FLOAT_EQ(w.BallX(), 0);
}

TEST(Control, MenuFinishAndLossEndTheDrag) {
    // The handlers are called directly and the state stays GAME, so it is the cleared bind alone
    // that makes the following move count for nothing.
    for (auto end : {&Control::OnMenu, &Control::OnFinish, &Control::OnLose}) {
        Steering w;
        w.Run({Op::Down, 0});
        (w.control->*end)();
        EXPECT_FALSE(w.control->bind);
        w.Run({Op::Move, kScale * 4});
        w.Run({Op::Frame});
        EXPECT_FLOAT_EQ(w.BallX(), 0);
    }
}

}  // namespace
