#pragma once
// The track on a stepped world: the real generator and plate track generator, every pool with
// its real piece model, the counters, the piece parent, the main camera and a stand-in ball
// (only its position is read). The hubs stay inactive: tests set the state and drive the
// generator by hand.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "framework/node/Pool.h"
#include "game/ball/Character.h"
#include "game/core/BcData.h"
#include "game/core/Controller.h"
#include "game/core/Elements.h"
#include "game/core/Environment.h"
#include "game/scene/TrackModels.h"
#include "game/track/Generator.h"
#include "game/track/Generators/Plate.h"
#include "tests/support/World.h"

namespace TrackTest {

using namespace Korvo::Application;

struct TrackWorld : Support::World {
    TrackWorld() {
        controller = &Hub("controller").AddComponent<Controller>();
        counter = &Hub("counter").AddComponent<BcData>();
        environment = &Hub("environment").AddComponent<Environment>();
        elements = &Hub("elements").AddComponent<Elements>();
        ball = &Hub("ball").AddComponent<Character>();
        controller->counter = counter;
        controller->environment = environment;
        controller->elements = elements;
        controller->character = ball;
        controller->ball = ball;
        counter->controller = controller;
        environment->controller = controller;
        counter->values.level = 1;
        counter->values.levelDistance = 1200;

        auto& parent = scene.CreateObject("parent");
        environment->parent = &parent.AddComponent<Korvo::Node>();
        environment->parent->autocreate = true;
        auto& cam = scene.CreateObject("camera");
        controller->cameras.main = &cam.AddComponent<Korvo::Node>();
        controller->cameras.main->autocreate = true;

        Elements& e = *elements;
        e.begin = &Pool("begin", Scene::BuildBeginTunnel);
        e.tunnels = &Pool("tunnels", Scene::BuildTunnel);
        e.plate = &Pool("plate", Scene::BuildPlate);
        e.thinSlope = &Pool("thinSlope", Scene::BuildThinSlope);
        e.thinSlopeS = &Pool("thinSlopeS", Scene::BuildThinSlopeS);
        e.rollerEnd = &Pool("rollerEnd", Scene::BuildRoller);
        e.diskCircle = &Pool("diskCircle", Scene::BuildDiskCircle);
        e.diskDiamond = &Pool("diskDiamond", Scene::BuildDiskDiamond);
        e.diskTriangle = &Pool("diskTriangle", Scene::BuildDiskTriangle);
        e.finishPlate = &Pool("finishPlate", Scene::BuildFinishPlate);
        e.coin = &Pool("coin", Scene::BuildCoin);
        e.boost = &Pool("boost", Scene::BuildBoost);
        e.decoration1 = &Pool("decoration1", Scene::BuildDecoration1);
        e.decoration2 = &Pool("decoration2", Scene::BuildDecoration2);
        e.decoration3 = &Pool("decoration3", Scene::BuildDecoration3);
        e.decoration4 = &Pool("decoration4", Scene::BuildDecoration4);
        e.decoration5 = &Pool("decoration5", Scene::BuildDecoration5);
        e.characterDecoration1 = &Pool("characterDecoration1", Scene::BuildCharacterDecoration1);
        e.characterDecoration2 = &Pool("characterDecoration2", Scene::BuildCharacterDecoration2);
        e.characterDecoration3 = &Pool("characterDecoration3", Scene::BuildCharacterDecoration3);
        e.wheelParticle = &Pool("wheelParticle", Scene::BuildWheelParticle);

        generator = &Scene::BuildGenerator(scene, nullptr, controller);
        generator->GetGameObject().SetActive(true);
        plate = generator->components.plate;
        controller->generator = generator;
        Step();
    }
    ~TrackWorld() { tweens.KillAll(); }

    // Lays a whole course from the origin: the look-ahead is stretched past `reach`.
    void Lay(int level, BcData::GameType type = BcData::NORMAL, uint32_t seed = 1, float reach = 0) {
        random.Seed(seed);
        elements->Clear();
        counter->values.level = level;
        counter->gameType = type;
        counter->values.levelDistance = counter->LevelDistance(type, level);
        generator->distance = reach > 0 ? reach : counter->values.levelDistance + 1300;
        generator->Reset();
        generator->UpdateComponents();
    }

    // The live pieces of a pool.
    template <class T = Korvo::Node>
    std::vector<T*> Live(Korvo::Pool* pool) const {
        std::vector<T*> out;
        for (Korvo::Node* n : pool->elements)
            if (n->states.create)
                if (auto* t = dynamic_cast<T*>(n)) out.push_back(t);
        return out;
    }

    Controller* controller = nullptr;
    BcData* counter = nullptr;
    Environment* environment = nullptr;
    Elements* elements = nullptr;
    Character* ball = nullptr;
    Generator* generator = nullptr;
    Generators::Plate* plate = nullptr;

private:
    Engine::GameObject& Hub(const char* name) { return scene.CreateObject(name, nullptr, false); }
    Korvo::Pool& Pool(const char* name, Engine::Prefab prefab) {
        auto& p = scene.CreateObject(name).AddComponent<Korvo::Pool>();
        p.reference = Scene::Wired(std::move(prefab), controller);
        elements->Track(&p);
        return p;
    }
};

}  // namespace TrackTest
