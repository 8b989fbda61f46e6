#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Loop.h"
#include "engine/core/MessageQueue.h"
#include "engine/core/Scene.h"

using namespace Engine;

namespace {
struct Recorder : Behaviour {
    std::vector<std::string>* log;
    std::string tag;
    Recorder(std::vector<std::string>* l, std::string t) : log(l), tag(std::move(t)) {}
    void Awake() override { log->push_back(tag + ".awake"); }
    void OnEnable() override { log->push_back(tag + ".enable"); }
    void OnDisable() override { log->push_back(tag + ".disable"); }
    void Start() override { log->push_back(tag + ".start"); }
    void Update() override { log->push_back(tag + ".update"); }
};

struct Counter : SceneObserver {
    int activated = 0, deactivated = 0, destroyed = 0;
    void OnComponentActivated(Component&) override { ++activated; }
    void OnComponentDeactivated(Component&) override { ++deactivated; }
    void OnComponentDestroyed(Component&) override { ++destroyed; }
};
}  // namespace

TEST(Scene, HooksFollowActivationInCreationOrder) {
    std::vector<std::string> log;
    Scene scene;
    MessageQueue mq;
    Loop loop(scene, mq);
    auto& root = scene.CreateObject("root", nullptr, false);
    auto& child = scene.CreateObject("child", &root.GetTransform());
    root.AddComponent<Recorder>(&log, "r");
    child.AddComponent<Recorder>(&log, "c");
    EXPECT_TRUE(log.empty()) << "an inactive tree runs no hooks while it is wired";

    root.SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"r.awake", "r.enable", "c.awake", "c.enable"}));
    log.clear();
    loop.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"r.start", "c.start", "r.update", "c.update"}));
    log.clear();

    root.SetActive(false);
    root.SetActive(true);
    loop.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"r.disable", "c.disable", "r.enable", "c.enable", "r.update", "c.update"}))
        << "awake and start run once per object";
}

TEST(Scene, DisabledBehaviourWaitsForItsStart) {
    std::vector<std::string> log;
    Scene scene;
    MessageQueue mq;
    Loop loop(scene, mq);
    auto& o = scene.CreateObject("o", nullptr, false);
    auto& r = o.AddComponent<Recorder>(&log, "r");
    r.SetEnabled(false);
    o.SetActive(true);
    loop.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"r.awake"}));
    r.SetEnabled(true);
    loop.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"r.awake", "r.enable", "r.start", "r.update"}));
}

TEST(Scene, DestroyInsideAHookIsDeferred) {
    struct Killer : Behaviour {
        GameObject* victim = nullptr;
        void Update() override {
            if (victim) GetScene().Destroy(*victim);
            victim = nullptr;
        }
    };
    std::vector<std::string> log;
    Scene scene;
    MessageQueue mq;
    Loop loop(scene, mq);
    Counter counter;
    scene.AddObserver(&counter);
    auto& killer = scene.CreateObject("killer").AddComponent<Killer>();
    auto& victim = scene.CreateObject("victim", nullptr, false);
    scene.CreateObject("victim.child", &victim.GetTransform());
    victim.AddComponent<Recorder>(&log, "v");
    victim.SetActive(true);
    loop.Step();
    killer.victim = &victim;
    loop.Step();
    EXPECT_EQ(scene.Find("victim"), nullptr);
    EXPECT_EQ(scene.Find("victim.child"), nullptr);
    EXPECT_EQ(scene.ObjectCount(), 1u);
    EXPECT_EQ(scene.GetRoots().size(), 1u);
    EXPECT_EQ(log.back(), "v.disable");
    EXPECT_GT(counter.destroyed, 0);
    scene.RemoveObserver(&counter);
}

TEST(Scene, ObserversSeeEffectiveState) {
    Scene scene;
    Counter counter;
    scene.AddObserver(&counter);
    auto& o = scene.CreateObject("o", nullptr, false);
    struct Data : Component {};
    auto& d = o.AddComponent<Data>();
    EXPECT_EQ(counter.activated, 0);
    o.SetActive(true);
    EXPECT_EQ(counter.activated, 2);  // transform and data
    d.SetEnabled(false);
    EXPECT_EQ(counter.deactivated, 1);
    o.SetActive(false);
    EXPECT_EQ(counter.deactivated, 2) << "a disabled component is not deactivated twice";
    scene.RemoveObserver(&counter);
}
