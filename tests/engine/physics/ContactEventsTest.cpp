#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsFixture.h"

namespace Engine::PhysicsTest {
namespace {

using ContactEvents = PhysicsFixture;

TEST_F(ContactEvents, DroppedSphereStartsOnceAndRollingOffTheEdgeEndsOnce) {
    GameObject& plate = Plate("plate", {0, 0, 0}, {6, 2, 6});
    GameObject& ball = Ball({0, 4, 0});
    Frames(90);
    Listener& heard = Ears(ball);
    ASSERT_EQ(heard.Count(Heard::COLLISION_ENTER), 1);
    EXPECT_EQ(heard.Count(Heard::COLLISION_EXIT), 0);
    EXPECT_EQ(heard.heard[0].other, &plate);
    EXPECT_GT(heard.heard[0].normal.y, 0.9f) << "normal points from the plate to the ball";
    EXPECT_LT(heard.heard[0].relativeVelocity.y, -5.0f) << "the ball was falling onto the plate";
    EXPECT_NEAR(Position(ball).y, 1.5f, 0.05f);
    EXPECT_EQ(Ears(plate).Count(Heard::COLLISION_ENTER), 1);
    EXPECT_EQ(Ears(plate).heard[0].other, &ball);

    Body(ball).velocity = {6, 0, 0};
    Frames(120);
    EXPECT_LT(Position(ball).y, -2.0f) << "the ball left the plate";
    EXPECT_EQ(heard.Count(Heard::COLLISION_ENTER), 1);
    EXPECT_EQ(heard.Count(Heard::COLLISION_EXIT), 1);
    EXPECT_EQ(Ears(plate).Count(Heard::COLLISION_EXIT), 1);
}

struct TriggerCase {
    float speed;
};

class TriggerPass : public PhysicsFixture, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(TriggerPass, StartsOnceEndsOnceAndNeverPushes) {
    const float speed = GetParam().speed;
    world->SetGravity({0, 0, 0});
    GameObject& coin = Trigger("coin", {0, 0, 10}, {2, 2, 2});
    GameObject& ball = Ball({0, 0, 0}, {0, 0, speed});
    const int frames = int(20.0f / speed * 60.0f) + 2;
    Frames(frames);
    Listener& heard = Ears(ball);
    EXPECT_EQ(heard.Count(Heard::TRIGGER_ENTER), 1);
    EXPECT_EQ(heard.Count(Heard::TRIGGER_EXIT), 1);
    EXPECT_EQ(heard.Count(Heard::COLLISION_ENTER), 0);
    EXPECT_EQ(Ears(coin).Count(Heard::TRIGGER_ENTER), 1);
    EXPECT_EQ(Ears(coin).Count(Heard::TRIGGER_EXIT), 1);
    EXPECT_FLOAT_EQ(Body(ball).velocity.z, speed);
    EXPECT_FLOAT_EQ(Body(ball).velocity.x, 0);
    EXPECT_FLOAT_EQ(Body(ball).velocity.y, 0);
    EXPECT_NEAR(Position(ball).z, speed * float(frames) / 60.0f, 1e-3f * speed);
}

INSTANTIATE_TEST_SUITE_P(Speeds, TriggerPass,
                         ::testing::Values(TriggerCase{5}, TriggerCase{20}, TriggerCase{60}),
                         [](const ::testing::TestParamInfo<TriggerCase>& p) {
                             return "Speed" + std::to_string(int(p.param.speed));
                         });

TEST_F(ContactEvents, DeactivatingMidContactRaisesNoEndAndLeavesTheWorld) {
    GameObject& plate = Plate("plate", {0, 0, 0}, {6, 2, 6});
    GameObject& ball = Ball({0, 2, 0});
    Frames(30);
    ASSERT_EQ(Ears(ball).Count(Heard::COLLISION_ENTER), 1);
    const size_t objects = world->ObjectCount();

    plate.SetActive(false);
    EXPECT_FALSE(world->IsInWorld(*plate.GetComponent<BoxCollider>()));
    EXPECT_EQ(world->ObjectCount(), objects - 1);
    Frames(30);
    EXPECT_LT(Position(ball).y, 0.0f) << "nothing holds the ball any more";
    EXPECT_EQ(Ears(ball).Count(Heard::COLLISION_EXIT), 0);
    EXPECT_EQ(Ears(plate).Count(Heard::COLLISION_EXIT), 0);

    // The ball itself: deactivated while resting on another plate.
    GameObject& floor = Plate("floor", {0, -20, 0}, {6, 2, 6});
    Frames(60);
    ASSERT_EQ(Ears(floor).Count(Heard::COLLISION_ENTER), 1);
    ball.SetActive(false);
    EXPECT_FALSE(world->IsInWorld(*ball.GetComponent<SphereCollider>()));
    Frames(10);
    EXPECT_EQ(Ears(floor).Count(Heard::COLLISION_EXIT), 0);
    std::vector<Collider*> touching;
    world->GetTouching(*floor.GetComponent<BoxCollider>(), touching);
    EXPECT_TRUE(touching.empty());
}

TEST_F(ContactEvents, ReactivatedPooledPlateIsAtItsNewPlaceBeforeTheNextStep) {
    GameObject& plate = Plate("plate", {0, 0, 0}, {6, 2, 6});
    Frames(2);
    plate.SetActive(false);
    Frames(2);
    // A pool hands the element out and the generator places it in the same frame.
    plate.SetActive(true);
    plate.GetTransform().SetPosition({50, -10, 0});
    GameObject& ball = Ball({50, -8.5f, 0});  // resting on the new place
    Frames(1);
    EXPECT_EQ(Ears(ball).Count(Heard::COLLISION_ENTER), 1);
    EXPECT_GT(Body(ball).velocity.y, -1.0f) << "caught at once, not falling";
    EXPECT_LT(Body(ball).velocity.y, 1.0f) << "a teleport gives the plate no velocity to fling the ball";
    RaycastHit hit;
    EXPECT_FALSE(world->Raycast({0, 5, 0}, {0, -1, 0}, 10, hit)) << "nothing left at the old place";
    ASSERT_TRUE(world->Raycast({52, 5, 0}, {0, -1, 0}, 30, hit));
    EXPECT_EQ(hit.gameObject, &plate);
    EXPECT_NEAR(hit.point.y, -9.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
}

TEST_F(ContactEvents, TriggerOnAMovingBodyReportsToItsObjectAndTheBodys) {
    world->SetGravity({0, 0, 0});
    GameObject& post = Plate("post", {1.6f, 0, 10}, {1, 1, 1}, "DANGER");
    GameObject& ball = Ball({0, 0, 0}, {0, 0, 10});
    GameObject& sense = scene.CreateObject("sense", &ball.GetTransform());
    auto& zone = sense.AddComponent<SphereCollider>();
    zone.isTrigger = true;
    zone.radius = 1.5f;
    sense.AddComponent<Listener>();
    Frames(150);
    EXPECT_EQ(Ears(sense).Count(Heard::TRIGGER_ENTER), 1);
    EXPECT_EQ(Ears(sense).Count(Heard::TRIGGER_EXIT), 1);
    EXPECT_EQ(Ears(ball).Count(Heard::TRIGGER_ENTER), 1) << "the body's object hears its colliders too";
    EXPECT_EQ(Ears(ball).Count(Heard::COLLISION_ENTER), 0) << "the solid ball passes beside the post";
    EXPECT_EQ(Ears(post).Count(Heard::TRIGGER_ENTER), 1);
    EXPECT_FLOAT_EQ(Body(ball).velocity.z, 10) << "the trigger never pushes";
    EXPECT_NEAR(Position(sense).z, Position(ball).z, 1e-5f);
}

TEST_F(ContactEvents, RaycastSkipsTriggersUnlessAsked) {
    GameObject& coin = Trigger("coin", {0, 2, 0}, {1, 1, 1});
    GameObject& plate = Plate("plate", {0, 0, 0}, {6, 2, 6});
    Frames(1);
    RaycastHit hit;
    ASSERT_TRUE(world->Raycast({0, 5, 0}, {0, -1, 0}, 10, hit));
    EXPECT_EQ(hit.gameObject, &plate);
    EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
    ASSERT_TRUE(world->Raycast({0, 5, 0}, {0, -1, 0}, 10, hit, true));
    EXPECT_EQ(hit.gameObject, &coin);
    EXPECT_FALSE(world->Raycast({0, 5, 0}, {0, -1, 0}, 3.5f, hit));
}

// Destroys what it touches and lays a fresh trigger further on, as coin pickups do.
class Collector : public Behaviour {
public:
    PhysicsFixture* fixture = nullptr;
    Scene* scene = nullptr;
    int* counted = nullptr;
    int* dangerHits = nullptr;
    float nextZ = 0;
    void OnTriggerEnter(Collider& other) override {
        ++*counted;
        scene->Destroy(other.GetGameObject());
        if (*counted < 5) {
            GameObject& coin = scene->CreateObject("coin");
            coin.GetTransform().SetPosition({0, 0, nextZ += 6});
            auto& box = coin.AddComponent<BoxCollider>();
            box.isTrigger = true;
            box.size = {2, 2, 2};
        }
    }
    void OnCollisionEnter(const Collision& c) override {
        // Hitting the wall destroys the ball itself in the middle of the walk.
        if (!c.gameObject->CompareTag("DANGER")) return;
        ++*dangerHits;
        scene->Destroy(GetGameObject());
    }
};

TEST_F(ContactEvents, DestroyingAndCreatingInsideCallbacksIsSafe) {
    world->SetGravity({0, 0, 0});
    GameObject& ball = Ball({0, 0, 0}, {0, 0, 30});
    auto& collector = ball.AddComponent<Collector>();
    collector.scene = &scene;
    collector.nextZ = 6;
    int dangerHits = 0;
    collector.dangerHits = &dangerHits;
    GameObject& first = scene.CreateObject("coin");
    first.GetTransform().SetPosition({0, 0, 6});
    first.AddComponent<BoxCollider>().isTrigger = true;
    first.GetComponent<BoxCollider>()->size = {2, 2, 2};
    GameObject& wall = Plate("wall", {0, 0, 40}, {6, 6, 1}, "DANGER");
    int collected = 0;
    collector.counted = &collected;
    Frames(120);
    EXPECT_EQ(collected, 5);
    // The ball (older, so told first) destroyed itself: the wall hears nothing of a collider
    // that has left, so it is never left holding a contact that cannot end.
    EXPECT_EQ(dangerHits, 1);
    EXPECT_EQ(Ears(wall).Count(Heard::COLLISION_ENTER), 0);
    EXPECT_EQ(Ears(wall).Count(Heard::COLLISION_EXIT), 0);
    EXPECT_EQ(scene.Find("ball"), nullptr);
    EXPECT_EQ(scene.Find("coin"), nullptr);
    EXPECT_EQ(world->ObjectCount(), 1u) << "only the wall is left";
}

}  // namespace
}  // namespace Engine::PhysicsTest
