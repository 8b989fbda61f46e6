#include <gtest/gtest.h>

#include <functional>

#include "tests/engine/physics/PhysicsFixture.h"

namespace Engine::PhysicsTest {
namespace {

using RuntimeChanges = PhysicsFixture;

// Runs a reaction on the first contact it hears, as a game piece's behaviour would.
class OnFirstEnter : public Behaviour {
public:
    std::function<void()> react;
    void OnCollisionEnter(const Collision&) override {
        if (react) std::exchange(react, nullptr)();
    }
};

TEST_F(RuntimeChanges, ObjectReturnedAndTakenAgainInsideACallbackHearsNoStaleEvent) {
    // Two balls land on one plate in the same step; the first one's callback returns the second
    // to its pool and takes it out again elsewhere, as a pool reuses a piece.
    GameObject& plate = Plate("plate", {0, 0, 0}, {10, 2, 4});
    GameObject& first = Ball({-2, 1.6f, 0});
    GameObject& second = Ball({2, 1.6f, 0});
    first.AddComponent<OnFirstEnter>().react = [&] {
        second.SetActive(false);
        second.GetTransform().SetPosition({100, 50, 0});
        Body(second).velocity = {};
        second.SetActive(true);
    };
    Frames(20);
    ASSERT_EQ(Ears(first).Count(Heard::COLLISION_ENTER), 1);
    EXPECT_EQ(Ears(second).Count(Heard::COLLISION_ENTER), 0) << "the event was for the returned piece";
    int plateHeardSecond = 0;
    for (const Heard& h : Ears(plate).heard) plateHeardSecond += h.other == &second;
    EXPECT_EQ(plateHeardSecond, 0);
    Frames(5);
    EXPECT_EQ(Ears(second).heard.size(), 0u);
    EXPECT_GT(Position(second).y, 45.0f);
}

TEST_F(RuntimeChanges, BodyColliderSwitchedToTriggerStopsPushing) {
    GameObject& plate = Plate("plate", {0, 0, 0}, {6, 2, 6});
    GameObject& ball = Ball({0, 1.5f, 0});
    Frames(10);
    ASSERT_EQ(Ears(ball).Count(Heard::COLLISION_ENTER), 1);
    ball.GetComponent<SphereCollider>()->isTrigger = true;
    Frames(30);
    EXPECT_LT(Position(ball).y, -1.0f) << "a trigger falls through the plate";
    EXPECT_EQ(Ears(ball).Count(Heard::TRIGGER_ENTER), 1);
    EXPECT_EQ(Ears(plate).Count(Heard::TRIGGER_EXIT), 1);

    // And back: solid again, it lands on a floor below.
    GameObject& floor = Plate("floor", {0, -20, 0}, {6, 2, 6});
    ball.GetComponent<SphereCollider>()->isTrigger = false;
    Frames(90);
    EXPECT_NEAR(Position(ball).y, -18.5f, 0.05f);
    EXPECT_EQ(Ears(floor).Count(Heard::COLLISION_ENTER), 1);
}

TEST_F(RuntimeChanges, ChangingABodysColliderCentreMovesTheShapeNotTheObject) {
    world->SetGravity({0, 0, 0});
    GameObject& ball = Ball({0, 5, 0});
    Frames(2);
    ball.GetComponent<SphereCollider>()->center = {0, 1, 0};
    Frames(2);
    EXPECT_NEAR(Position(ball).y, 5.0f, 1e-4f);
    RaycastHit hit;
    ASSERT_TRUE(world->Raycast({0, 20, 0}, {0, -1, 0}, 30, hit));
    EXPECT_NEAR(hit.point.y, 6.5f, 1e-3f) << "the sphere sits one unit above its object";
}

struct ShrinkCase {
    const char* name;
    bool trigger;    // the shrinking collider is a trigger
    bool onTheBall;  // it is the ball's collider, not the still plate's
};

class ShrinkingCollider : public PhysicsFixture, public ::testing::WithParamInterface<ShrinkCase> {};

// Nothing moves: only the shape's size changes, and the touch it had must end.
TEST_P(ShrinkingCollider, EndsTheTouchItNoLongerReaches) {
    const ShrinkCase c = GetParam();
    world->SetGravity({0, 0, 0});
    GameObject& plate = Plate("plate", {0, 0, 0}, {6, 2, 6});
    GameObject& ball = Ball({0, 1.5f, 0});
    SphereCollider& sphere = *ball.GetComponent<SphereCollider>();
    BoxCollider& box = *plate.GetComponent<BoxCollider>();
    (c.onTheBall ? static_cast<Collider&>(sphere) : box).isTrigger = c.trigger;
    Frames(3);
    const auto enter = c.trigger ? Heard::TRIGGER_ENTER : Heard::COLLISION_ENTER;
    const auto exit = c.trigger ? Heard::TRIGGER_EXIT : Heard::COLLISION_EXIT;
    ASSERT_EQ(Ears(ball).Count(enter), 1);
    if (c.onTheBall)
        sphere.radius = 0.2f;
    else
        box.size = {6, 1, 6};
    Frames(3);
    EXPECT_EQ(Ears(ball).Count(exit), 1);
    EXPECT_EQ(Ears(plate).Count(exit), 1);
    EXPECT_NEAR(Position(ball).y, 1.5f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShrinkingCollider,
                         ::testing::Values(ShrinkCase{"BallSolid", false, true},
                                           ShrinkCase{"BallTrigger", true, true},
                                           ShrinkCase{"PlateSolid", false, false},
                                           ShrinkCase{"PlateTrigger", true, false}),
                         [](const ::testing::TestParamInfo<ShrinkCase>& p) { return p.param.name; });

}  // namespace
}  // namespace Engine::PhysicsTest
