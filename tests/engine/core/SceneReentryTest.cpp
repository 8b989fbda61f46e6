// Hooks that change the tree they are called from: the scene must neither skip nor repeat hooks,
// and observers must see each component's life as activated/deactivated pairs ending in destroyed.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/Expect.h"

#include "engine/core/Loop.h"
#include "engine/core/MessageQueue.h"
#include "engine/core/Scene.h"

using namespace Engine;

namespace {
// Fails the test on any notification out of order.
struct StrictObserver : SceneObserver {
    enum State { OFF, ON, GONE };
    std::map<const Component*, State> state;
    std::map<const Component*, int> destroyedCount;
    void OnComponentActivated(Component& c) override {
        EXPECT_NE(state[&c], ON) << "activated twice in a row";
        EXPECT_NE(state[&c], GONE) << "activated after destroyed";
        state[&c] = ON;
    }
    void OnComponentDeactivated(Component& c) override {
        EXPECT_EQ(state[&c], ON) << "deactivated while not active";
        state[&c] = OFF;
    }
    void OnComponentDestroyed(Component& c) override {
        EXPECT_NE(state[&c], ON) << "destroyed while still active";
        state[&c] = GONE;
        ++destroyedCount[&c];
    }
};

struct Hooked : Behaviour {
    std::vector<std::string>* log = nullptr;
    std::string name;
    std::function<void(Hooked&)> onAwake, onEnable, onDisable;
    void Awake() override {
        if (log) log->push_back(name + ".awake");
        if (onAwake) onAwake(*this);
    }
    void OnEnable() override {
        if (log) log->push_back(name + ".enable");
        if (onEnable) onEnable(*this);
    }
    void OnDisable() override {
        if (log) log->push_back(name + ".disable");
        if (onDisable) onDisable(*this);
    }
};

struct SceneFixture : testing::Test {
    MessageQueue messages;
    StrictObserver observer;
    std::unique_ptr<Scene> scene = std::make_unique<Scene>();
    std::unique_ptr<Loop> loop = std::make_unique<Loop>(*scene, messages);
    std::vector<std::string> log;

    SceneFixture() { scene->AddObserver(&observer); }
    ~SceneFixture() override {
        if (scene) scene->RemoveObserver(&observer);
    }
    Hooked& Add(GameObject& o, std::string name) {
        auto& h = o.AddComponent<Hooked>();
        h.log = &log;
        h.name = std::move(name);
        return h;
    }
};
}  // namespace

TEST_F(SceneFixture, DisableHookThatReEnablesKeepsObserverPairs) {
    auto& o = scene->CreateObject("o", nullptr, false);
    auto& h = Add(o, "h");
    bool once = true;
    h.onDisable = [&once](Hooked& self) {
        if (std::exchange(once, false)) self.SetEnabled(true);
    };
    o.SetActive(true);
    h.SetEnabled(false);
    EXPECT_TRUE(h.IsEnabled());
    EXPECT_EQ(observer.state[&h], StrictObserver::ON);
    h.SetEnabled(false);
    EXPECT_EQ(observer.state[&h], StrictObserver::OFF);
}

TEST_F(SceneFixture, DeactivateHookThatReactivatesKeepsObserverPairs) {
    auto& o = scene->CreateObject("o", nullptr, false);
    auto& h = Add(o, "h");
    bool once = true;
    h.onDisable = [&once](Hooked& self) {
        if (std::exchange(once, false)) self.GetGameObject().SetActive(true);
    };
    o.SetActive(true);
    o.SetActive(false);
    EXPECT_TRUE(o.ActiveInHierarchy());
    EXPECT_EQ(observer.state[&h], StrictObserver::ON);
}

TEST_F(SceneFixture, ReparentingInAwakeSkipsNoSibling) {
    auto& parent = scene->CreateObject("parent", nullptr, false);
    GameObject* kids[3];
    // Literal names: GCC 12 at -O3 misreads "k" + std::to_string(i) as an overlapping copy (-Wrestrict).
    const char* names[3] = {"k0", "k1", "k2"};
    for (int i = 0; i < 3; ++i) {
        kids[i] = &scene->CreateObject(names[i], &parent.GetTransform());
        Add(*kids[i], names[i]);
    }
    kids[0]->GetComponent<Hooked>()->onAwake = [](Hooked& self) { self.GetTransform().SetParent(nullptr); };
    parent.SetActive(true);
    for (GameObject* k : kids) EXPECT_TRUE(k->ActiveInHierarchy()) << k->GetName();
    EXPECT_EQ(log, (std::vector<std::string>{"k0.awake", "k0.enable", "k1.awake", "k1.enable", "k2.awake",
                                             "k2.enable"}));
}

TEST_F(SceneFixture, DestroyingChildThenParentNotifiesOnce) {
    auto& parent = scene->CreateObject("parent");
    auto& child = scene->CreateObject("child", &parent.GetTransform());
    auto& h = Add(child, "c");
    scene->Destroy(child);
    scene->Destroy(parent);
    loop->Step();
    EXPECT_EQ(scene->ObjectCount(), 0u);
    EXPECT_EQ(observer.destroyedCount[&h], 1);
}

TEST_F(SceneFixture, DestroyCannotBeUndoneByItsDisableHook) {
    auto& o = scene->CreateObject("o");
    auto& h = Add(o, "h");
    h.onDisable = [](Hooked& self) {
        self.GetGameObject().SetActive(true);
        self.GetScene().Destroy(self.GetGameObject());
    };
    scene->Destroy(o);
    EXPECT_FALSE(o.ActiveInHierarchy());
    EXPECT_FALSE(h.IsActiveAndEnabled());
    loop->Step();
    EXPECT_EQ(scene->ObjectCount(), 0u);
    EXPECT_EQ(observer.destroyedCount[&h], 1);
}

TEST_F(SceneFixture, ObjectsMovedOutOfOrIntoADestroyedTreeLeaveNothingDangling) {
    auto& keeper = scene->CreateObject("keeper");
    auto& doomed = scene->CreateObject("doomed");
    auto& movedOut = scene->CreateObject("movedOut", &doomed.GetTransform());
    scene->Destroy(doomed);
    // Before the flush: one destroyed object moves to a survivor, one new object joins the dead tree.
    movedOut.GetTransform().SetParent(&keeper.GetTransform());
    auto& late = scene->CreateObject("late", &doomed.GetTransform());
    auto& lateData = Add(late, "late");
    loop->Step();
    EXPECT_EQ(scene->ObjectCount(), 1u);
    EXPECT_EQ(keeper.GetTransform().ChildCount(), 0u);
    EXPECT_EQ(scene->GetRoots().size(), 1u);
    EXPECT_EQ(observer.destroyedCount[&lateData], 1);
}

TEST_F(SceneFixture, SceneTeardownDeactivatesLiveComponentsFirst) {
    auto& o = scene->CreateObject("o");
    auto& h = Add(o, "h");
    EXPECT_EQ(observer.state[&h], StrictObserver::ON);
    loop.reset();
    scene.reset();
    EXPECT_EQ(observer.destroyedCount[&h], 1);
}
