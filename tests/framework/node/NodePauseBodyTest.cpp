// Pausing a node freezes its real body; resuming continues with the velocities it had.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "framework/helpers/NodePhysics.h"
#include "framework/node/Node.h"
#include "framework/node/NodePause.h"
#include "tests/support/World.h"

using namespace Korvo;

namespace {
struct PausedBody : ::testing::Test {
    Support::World w;
    Node* ball = nullptr;

    PausedBody() {
        auto& o = w.scene.CreateObject("ball", nullptr, false);
        o.AddComponent<Engine::Rigidbody>();
        o.AddComponent<Engine::SphereCollider>().radius = 0.5f;
        ball = &o.AddComponent<Node>();
        ball->autocreate = true;
        o.SetActive(true);
        w.Step();
    }
    Engine::Vector3 Position() const { return ball->GetTransform().GetPosition(); }
};
}  // namespace

TEST_F(PausedBody, FreezesAndContinues) {
    Node_Physics::SetVelocity(ball, 0, 0, 20);
    w.Step(10);
    Engine::Vector3 velocity = Node_Physics::GetVelocity(ball);
    ASSERT_LT(velocity.y, 0) << "gravity acts";
    EXPECT_NEAR(velocity.z, 20, 0.5f);

    Node_Pause::Pause(ball);
    Engine::Vector3 frozen = Position();
    w.Step(30);
    EXPECT_EQ(Position(), frozen) << "a paused body does not move";

    Node_Pause::Resume(ball);
    EXPECT_TRUE(Node_Physics::GetSimulate(ball));
    w.Step();
    Engine::Vector3 after = Node_Physics::GetVelocity(ball);
    EXPECT_NEAR(after.z, velocity.z, 0.5f) << "it goes on with the saved velocity";
    EXPECT_LT(after.y, velocity.y) << "and gravity picks up where it left off";
    EXPECT_GT(Position().z, frozen.z);
}
