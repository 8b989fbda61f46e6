#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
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
    EXPECT_EQ(log, (std::vector<std::string>{"r.disable", "c.disable", "r.enable", "c.enable", "r.update",
                                             "c.update"}))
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

namespace {
// Logs each frame hook it gets; `Quiet` has none of its own, `Inherited` takes its parent's.
struct Hooked : Behaviour {
    std::vector<std::string>* log = nullptr;
    std::string tag;
    std::vector<GameObject*> offInUpdate, onInUpdate;
    void Update() override {
        log->push_back(tag + ".update");
        for (GameObject* o : offInUpdate) o->SetActive(false);
        for (GameObject* o : onInUpdate) o->SetActive(true);
    }
};
struct Inherited : Hooked {};
struct LateOnly : Behaviour {
    std::vector<std::string>* log = nullptr;
    std::string tag;
    void LateUpdate() override { log->push_back(tag + ".late"); }
};
struct FixedOnly : Behaviour {
    std::vector<std::string>* log = nullptr;
    std::string tag;
    void FixedUpdate() override { log->push_back(tag + ".fixed"); }
};
struct Quiet : Behaviour {};
}  // namespace

// Hundreds of slots, most of them off or without hooks, as a scene full of pooled copies has.
TEST(Scene, FrameWalksVisitLiveHooksInCreationOrderAcrossManySlots) {
    std::vector<std::string> log;
    Scene scene;
    MessageQueue mq;
    Loop loop(scene, mq);
    std::vector<GameObject*> objects;
    for (int i = 0; i < 300; ++i) {
        const std::string tag = std::to_string(i);
        GameObject& o = scene.CreateObject(tag);
        objects.push_back(&o);
        switch (i % 5) {
            case 0:
                o.AddComponent<Quiet>();
                break;
            case 1: {
                auto& h = o.AddComponent<Hooked>();
                h.log = &log;
                h.tag = tag;
                break;
            }
            case 2: {
                auto& h = o.AddComponent<Inherited>();
                h.log = &log;
                h.tag = tag;
                break;
            }
            case 3: {
                auto& h = o.AddComponent<LateOnly>();
                h.log = &log;
                h.tag = tag;
                break;
            }
            case 4: {
                auto& h = o.AddComponent<FixedOnly>();
                h.log = &log;
                h.tag = tag;
                break;
            }
        }
        if (i % 7 == 0) o.SetActive(false);
    }
    loop.Step();  // the starts
    // Slot 1 switches off a later started behaviour (66) and back on one switched off before (11).
    objects[11]->SetActive(false);
    objects[1]->GetComponent<Hooked>()->offInUpdate = {objects[66]};
    objects[1]->GetComponent<Hooked>()->onInUpdate = {objects[11]};
    // Destroyed ones leave gaps that the frame's first safe point closes, moving every later slot.
    scene.Destroy(*objects[2]);
    scene.Destroy(*objects[128]);
    scene.Destroy(*objects[200]);
    log.clear();
    loop.Step();
    std::vector<bool> on(300);
    for (int i = 0; i < 300; ++i) on[size_t(i)] = i % 7 != 0 && i != 2 && i != 128 && i != 200 && i != 66;
    std::vector<std::string> want;
    auto add = [&](int kind, const char* hook) {
        for (int i = 0; i < 300; ++i)
            if (on[size_t(i)] && (i % 5 == kind || (kind == 1 && i % 5 == 2)))
                want.push_back(std::to_string(i) + hook);
    };
    add(4, ".fixed");
    add(1, ".update");
    add(3, ".late");
    EXPECT_EQ(log, want);
    EXPECT_TRUE(std::find(log.begin(), log.end(), "11.update") != log.end())
        << "switched on during the walk, after its start";
}

// The UI roots stay the roots that are UI objects, in the roots' order, through every change.
TEST(Scene, UIRootsFollowTheRoots) {
    Scene scene;
    MessageQueue mq;
    Loop loop(scene, mq);
    auto& a = scene.CreateUIObject("a");
    auto& piece = scene.CreateObject("piece");
    auto& b = scene.CreateUIObject("b");
    auto& c = scene.CreateUIObject("c", &b.GetTransform());
    auto& d = scene.CreateUIObject("d");
    auto filtered = [&] {
        std::vector<Transform*> out;
        for (Transform* t : scene.GetRoots())
            if (t->GetGameObject().GetRectTransform()) out.push_back(t);
        return out;
    };
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"made", [] {}},
        {"a root goes under another", [&] { a.GetTransform().SetParent(&d.GetTransform()); }},
        {"a child becomes a root", [&] { c.GetTransform().SetParent(nullptr); }},
        {"a 3D root goes under a UI object", [&] { piece.GetTransform().SetParent(&c.GetTransform()); }},
        {"destroyed",
         [&] {
             scene.Destroy(b);
             loop.Step();
         }},
        {"a root again", [&] { a.GetTransform().SetParent(nullptr); }},
    };
    for (const auto& [what, change] : changes) {
        change();
        EXPECT_EQ(scene.GetUIRoots(), filtered()) << what;
    }
    EXPECT_EQ(scene.GetUIRoots(),
              (std::vector<Transform*>{&d.GetTransform(), &c.GetTransform(), &a.GetTransform()}));
}
