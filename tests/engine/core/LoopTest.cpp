#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/Loop.h"
#include "engine/core/MessageQueue.h"
#include "engine/core/Scene.h"

using namespace Engine;

namespace {
std::vector<std::string> trace;

struct Stage : FrameStage {
    std::string name;
    explicit Stage(std::string n) : name(std::move(n)) {}
    void Run(float) override { trace.push_back(name); }
};

struct Hooks : Behaviour {
    void Start() override { trace.push_back("start"); }
    void FixedUpdate() override { trace.push_back("fixed"); }
    void Update() override { trace.push_back("update"); }
    void LateUpdate() override { trace.push_back("late"); }
};

struct Receiver : MessageReceiver {
    void OnMessage(std::string_view method, std::string_view arg) override {
        trace.push_back("msg:" + std::string(method) + "(" + std::string(arg) + ")");
    }
};
}  // namespace

TEST(Loop, RunsTheFrameInOrder) {
    trace.clear();
    Scene scene;
    MessageQueue mq;
    Loop loop(scene, mq);
    Stage physics("physics"), events("events"), input("input"), tweens("tweens");
    loop.SetStage(Loop::Slot::PhysicsStep, &physics);
    loop.SetStage(Loop::Slot::PhysicsEvents, &events);
    loop.SetStage(Loop::Slot::Input, &input);
    loop.SetStage(Loop::Slot::Tweens, &tweens);
    Receiver receiver;
    mq.Register("OcMessage", &receiver);
    scene.CreateObject("o").AddComponent<Hooks>();

    loop.Step();  // first frame: no fixed step before the start hook
    std::thread([&] { mq.Post("OcMessage", "videoBack", "1"); }).join();
    mq.Post("Nobody", "x", "");
    loop.Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"physics", "events", "input", "start", "update", "tweens",
                                               "late", "msg:videoBack(1)", "fixed", "physics", "events",
                                               "input", "update", "tweens", "late"}));
    EXPECT_EQ(loop.FrameCount(), 2u);
    EXPECT_EQ(mq.Pending(), 0u);
}

TEST(Loop, BehavioursReadTheFrameDeltaTheStagesAreGiven) {
    struct Timed : Behaviour {
        float seen = -1;
        void Update() override { seen = DeltaTime(); }
    };
    struct Given : FrameStage {
        float dt = -1;
        void Run(float d) override { dt = d; }
    };
    Scene scene;
    MessageQueue mq;
    Loop loop(scene, mq);
    Given given;
    loop.SetStage(Loop::Slot::Tweens, &given);
    auto& timed = scene.CreateObject("o").AddComponent<Timed>();
    EXPECT_EQ(timed.DeltaTime(), 0.0f);  // no frame has run
    loop.Step();
    EXPECT_GT(timed.seen, 0.0f);
    EXPECT_EQ(timed.seen, given.dt);
    EXPECT_EQ(timed.seen, loop.DeltaTime());
}
