#pragma once
// The real ball, built by its scene builder, in the shared test world (physics, tweens, store,
// seeded random generator) with ball skins to load, beside the real counters, environment, generator head
// and the two pools the ball reaches. The controller records every state the ball asks for and
// takes it without running the environment's reactions (those are the core's tests).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/assets/AssetCache.h"
#include "engine/core/GameObject.h"
#include "engine/core/Physics.h"
#include "engine/core/Rendering.h"
#include "engine/physics/Collider.h"
#include "engine/resources/Png.h"
#include "engine/resources/Resources.h"
#include "framework/node/Pool.h"
#include "game/ball/Character.h"
#include "game/core/BcData.h"
#include "game/core/Controller.h"
#include "game/core/Elements.h"
#include "game/core/Environment.h"
#include "game/scene/BallModel.h"
#include "game/scene/Tuning.h"
#include "game/track/CharacterDecoration3.h"
#include "game/track/Entities/Plate.h"
#include "game/track/Generator.h"
#include "game/track/Generators/Plate.h"
#include "tests/engine/store/TempDir.h"
#include "tests/support/World.h"

namespace Korvo::Application::Test {

class RecordingController : public Controller {
public:
    std::vector<State> asked;
    void ChangeState(State next, int) override {
        asked.push_back(next);
        if (next == NONE) next = p;
        if (next == state) return;
        p = state;
        state = next;
    }
};

// The world's services with resources read from `resources`.
inline Engine::Services WithAssets(Engine::Resources* resources, Engine::AssetCache* assets) {
    Engine::Services s = Engine::Services::Current();
    s.resources = resources;
    s.assets = assets;
    return s;
}

// The skins the tests pick, one pixel each.
inline const std::filesystem::path& WriteSkins(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir / "Balls");
    for (int n : {2001, 2002, 2003, 2004, 2005, 2006, 2009, 3000}) {
        Engine::Bitmap pixel{1, 1, {uint8_t(n), 0, 0, 255}};
        Engine::SavePng(dir / "Balls" / (std::to_string(n) + ".png"), pixel);
    }
    return dir;
}

// A plate of the track: a trigger tagged "PLATE" covering one 6-wide, 15.62-long plate.
inline Engine::GameObject& BuildTestPlate(Engine::Scene& scene, Engine::Transform* parent) {
    Engine::GameObject& o = scene.CreateObject("plate", parent, false);
    o.SetTag("PLATE");
    auto& box = o.AddComponent<Engine::BoxCollider>();
    box.isTrigger = true;
    box.size = {6, 2, 15.62f};
    o.AddComponent<Entities::Plate>();
    return o;
}

inline Engine::GameObject& BuildTestStreak(Engine::Scene& scene, Engine::Transform* parent) {
    Engine::GameObject& o = scene.CreateObject("streak", parent, false);
    auto& streak = o.AddComponent<CharacterDecoration3>();
    Engine::GameObject& e = scene.CreateObject("element", &o.GetTransform());
    streak.element = &e.AddComponent<Korvo::Node>();
    streak.element->autocreate = true;
    return o;
}

class BallWorld : public ::testing::Test {
protected:
    BallWorld()
        : resources(WriteSkins(data.path)), assets(resources), scope(WithAssets(&resources, &assets)) {
        w.physics.SetGravity({0, Tuning::Ball::gravity, 0});

        // The hub and the subsystems stay inactive: the test drives them by hand.
        controller = &Hub("controller").AddComponent<RecordingController>();
        counter = &Hub("counter").AddComponent<BcData>();
        environment = &Hub("environment").AddComponent<Environment>();
        generator = &Hub("generator").AddComponent<Generator>();
        head = &Hub("head").AddComponent<Generators::Plate>();
        elements = &Hub("elements").AddComponent<Elements>();
        elements->plate = &MakePool("plates", BuildTestPlate);
        elements->characterDecoration3 = &MakePool("streaks", BuildTestStreak);
        generator->components.plate = head;
        controller->counter = counter;
        controller->environment = environment;
        controller->generator = generator;
        controller->elements = elements;
        counter->controller = controller;
        environment->controller = controller;
        environment->index.ball = 2001;
        counter->values.level = 1;
        counter->values.levelDistance = 1200;

        Engine::GameObject& cam = w.scene.CreateObject("camera", nullptr, false);
        cameraMain = &cam.AddComponent<Engine::Camera>();
        cameraMain->fieldOfView = 70;
        camera = &cam.AddComponent<Korvo::Node>();
        camera->autocreate = true;
        cam.SetActive(true);
        controller->cameras.main = camera;
        controller->cameraMain = cameraMain;

        ball = &Scene::BuildBall(w.scene);
        ball->controller = controller;
        controller->character = ball;
        controller->ball = ball;
        ball->GetGameObject().SetActive(true);
        w.Step();
        controller->state = Controller::GAME;
    }

    // A new run with ball `index`: the ball is made afresh and starts rolling.
    void Start(int index = 2001) {
        if (ball->states.create) ball->Destroy(true);
        environment->index.ball = index;
        ball->OnGame();
    }

    void Place(Engine::Vector3 p, Engine::Vector3 v = {}) {
        ball->GetTransform().SetPosition(p);
        ball->GetGameObject().GetComponent<Engine::Rigidbody>()->velocity = v;
    }
    Engine::Vector3 Position() const { return ball->GetTransform().GetPosition(); }
    Engine::Vector3& Velocity() { return ball->GetGameObject().GetComponent<Engine::Rigidbody>()->velocity; }

    // A solid box tagged `tag`; with `owner` it is a child of that piece, as disks and rollers carry theirs.
    // Created inactive when `active` is false, for pieces whose node must be wired first.
    Engine::GameObject& Solid(const char* tag, Engine::Vector3 center, Engine::Vector3 size,
                              Engine::Transform* owner = nullptr, bool active = true) {
        Engine::GameObject& o = w.scene.CreateObject(tag, owner, active);
        o.SetTag(tag);
        o.GetTransform().SetPosition(center);
        o.AddComponent<Engine::BoxCollider>().size = size;
        return o;
    }
    Engine::GameObject& Volume(const char* tag, Engine::Vector3 center, Engine::Vector3 size,
                               bool active = true) {
        Engine::GameObject& o = Solid(tag, center, size, nullptr, active);
        o.GetComponent<Engine::BoxCollider>()->isTrigger = true;
        return o;
    }

    // Steps until `done` holds, at most `limit` frames; false when it never did.
    template <class F>
    bool StepUntil(F&& done, int limit = 60) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            w.Step();
        }
        return done();
    }

    TempDir data;
    Engine::Resources resources;
    Engine::AssetCache assets;
    Support::World w;
    Engine::ServicesScope scope;
    RecordingController* controller = nullptr;
    BcData* counter = nullptr;
    Environment* environment = nullptr;
    Generator* generator = nullptr;
    Generators::Plate* head = nullptr;
    Elements* elements = nullptr;
    Korvo::Node* camera = nullptr;
    Engine::Camera* cameraMain = nullptr;
    Character* ball = nullptr;

private:
    Engine::GameObject& Hub(const char* name) { return w.scene.CreateObject(name, nullptr, false); }
    Korvo::Pool& MakePool(const char* name, Engine::Prefab prefab) {
        Engine::GameObject& o = w.scene.CreateObject(name);
        auto& pool = o.AddComponent<Korvo::Pool>();
        pool.reference = std::move(prefab);
        elements->Track(&pool);
        return pool;
    }
};

}  // namespace Korvo::Application::Test
