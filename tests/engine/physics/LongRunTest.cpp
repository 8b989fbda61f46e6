#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "tests/engine/physics/PhysicsFixture.h"

namespace Engine::PhysicsTest {
namespace {

// Counts every start and end per (receiver, other) and checks that they alternate.
class PairLog : public Behaviour {
public:
    std::map<std::pair<const GameObject*, bool>, int>* open = nullptr;
    int* starts = nullptr;
    int* ends = nullptr;
    int* faults = nullptr;
    void Start(const GameObject& other, bool trigger) {
        int& n = (*open)[{&other, trigger}];
        if (n != 0) ++*faults;
        n = 1;
        ++*starts;
    }
    void End(const GameObject& other, bool trigger) {
        int& n = (*open)[{&other, trigger}];
        if (n != 1) ++*faults;
        n = 0;
        ++*ends;
    }
    void OnCollisionEnter(const Collision& c) override { Start(*c.gameObject, false); }
    void OnCollisionExit(const Collision& c) override { End(*c.gameObject, false); }
    void OnTriggerEnter(Collider& c) override { Start(c.GetGameObject(), true); }
    void OnTriggerExit(Collider& c) override { End(c.GetGameObject(), true); }
};

struct RunResult {
    uint64_t hash = 1469598103934665603ull;
    int starts = 0, ends = 0, faults = 0, stillOpen = 0, touching = 0;
};

// A course of plates, coins and a moving plate; five balls bounce through it for 25 s.
RunResult ScriptedRun() {
    RunResult result;
    std::vector<std::map<std::pair<const GameObject*, bool>, int>> open(5);
    std::vector<GameObject*> balls;
    {
        Support::World w;
        Scene& scene = w.scene;
        Loop& loop = w.loop;
        PhysicsWorld& world = w.physics;
        world.SetGravity({0, -25, 0});
        std::vector<Collider*> statics;
        for (int i = 0; i < 12; ++i) {
            GameObject& plate = scene.CreateObject("plate");
            plate.SetTag("PLATE");
            plate.GetTransform().SetPosition({float(i % 3) * 7 - 7, -float(i) * 4, float(i) * 8});
            plate.GetTransform().SetRotation(
                Quaternion::Euler(float(i % 4) * 6 - 9, 0, float(i % 5) * 5 - 10));
            auto& box = plate.AddComponent<BoxCollider>();
            box.size = {6, 1 + float(i % 2), 9};
            statics.push_back(&box);
            GameObject& coin = scene.CreateObject("coin");
            coin.GetTransform().SetPosition({float(i % 3) * 7 - 7, -float(i) * 4 + 1.5f, float(i) * 8 + 2});
            auto& trigger = coin.AddComponent<SphereCollider>();
            trigger.isTrigger = true;
            trigger.radius = 1.2f;
            statics.push_back(&trigger);
        }
        GameObject& mover = scene.CreateObject("mover");
        mover.GetTransform().SetPosition({0, -50, 50});
        mover.AddComponent<BoxCollider>().size = {30, 1, 30};
        GameObject& pit = scene.CreateObject("pit");
        pit.GetTransform().SetPosition({0, -80, 50});
        pit.AddComponent<BoxCollider>().size = {200, 2, 200};
        for (int b = 0; b < 5; ++b) {
            GameObject& ball = scene.CreateObject("ball");
            ball.GetTransform().SetPosition({float(b % 3) * 7 - 7, 6 + float(b / 3) * 3, float(b)});
            auto& rb = ball.AddComponent<Rigidbody>();
            rb.velocity = {float(b) - 1, 3, 10 + float(b) * 4};
            ball.AddComponent<SphereCollider>().radius = 0.5f;
            auto& log = ball.AddComponent<PairLog>();
            log.open = &open[size_t(b)];
            log.starts = &result.starts;
            log.ends = &result.ends;
            log.faults = &result.faults;
            balls.push_back(&ball);
        }
        for (int frame = 0; frame < 1500; ++frame) {
            mover.GetTransform().SetPosition(
                {std::sin(float(frame) * 0.03f) * 10, -50 + std::sin(float(frame) * 0.05f) * 3, 50});
            if (frame % 100 == 50)  // kick the balls now and then so contacts keep changing
                for (size_t b = 0; b < balls.size(); ++b)
                    balls[b]->GetComponent<Rigidbody>()->velocity +=
                        {float(b % 3) * 3 - 3, 12, float(frame % 300) / 50 - 3};
            loop.Step();
            for (GameObject* ball : balls) {
                Vector3 p = ball->GetTransform().GetPosition();
                uint32_t bits[3];
                std::memcpy(bits, &p, sizeof bits);
                for (uint32_t v : bits) result.hash = (result.hash ^ v) * 1099511628211ull;
            }
        }
        for (size_t b = 0; b < balls.size(); ++b) {
            std::vector<Collider*> touching;
            world.GetTouching(*balls[b]->GetComponent<SphereCollider>(), touching);
            result.touching += int(touching.size());
            for (const auto& [key, n] : open[b]) result.stillOpen += n;
            std::set<const GameObject*> fromWorld, fromEvents;
            for (Collider* c : touching) fromWorld.insert(&c->GetGameObject());
            for (const auto& [key, n] : open[b])
                if (n) fromEvents.insert(key.first);
            if (fromWorld != fromEvents) ++result.faults;
        }
    }
    return result;
}

TEST(PhysicsLongRun, StartsEqualEndsPlusStillTouchingAndRunsRepeatExactly) {
    RunResult first = ScriptedRun();
    EXPECT_GT(first.starts, 40) << "the course should produce plenty of contacts";
    EXPECT_EQ(first.faults, 0)
        << "a pair started twice, ended without a start, or the open set differs from the world's";
    EXPECT_EQ(first.starts, first.ends + first.stillOpen);
    EXPECT_EQ(first.stillOpen, first.touching);
    RunResult second = ScriptedRun();
    EXPECT_EQ(first.hash, second.hash) << "same inputs, same positions, frame for frame";
    EXPECT_EQ(first.starts, second.starts);
}

}  // namespace
}  // namespace Engine::PhysicsTest
