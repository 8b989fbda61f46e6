// The generator with its plate track generator, tuned.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/scene/TrackModels.h"
#include "game/scene/Tuning.h"
#include "game/track/Generator.h"
#include "game/track/Generators/Plate.h"

namespace Korvo::Application::Scene {

namespace T = Tuning::Track;

Generator& BuildGenerator(Engine::Scene& scene, Engine::Transform* parent, Controller* controller) {
    auto& o = scene.CreateObject("generator", parent, false);
    auto& generator = o.AddComponent<Generator>();
    generator.controller = controller;
    generator.autocreate = true;
    generator.distance = T::distance;

    auto& child = scene.CreateObject("plate", &o.GetTransform());
    auto& plate = child.AddComponent<Generators::Plate>();
    plate.controller = controller;
    plate.active = true;
    Generators::Plate::Settings& s = plate.settings;
    s.plate.active = T::plateActive;
    s.plate.minSize = T::plateMinSize;
    s.plate.maxSize = T::plateMaxSize;
    s.plate.size = {T::plateSizeX, T::plateSizeY, T::plateSizeZ};
    s.plate.space = {T::plateSpaceX, T::plateSpaceY, T::plateSpaceZ};
    s.decoration.active = true;
    s.decoration.minCount = T::decorationMinCount;
    s.decoration.maxCount = T::decorationMaxCount;
    s.decoration.space1 = T::decorationSpace1;
    s.decoration.space2 = T::decorationSpace2;
    generator.components.plate = &plate;
    return generator;
}

Engine::Prefab Wired(Engine::Prefab builder, Controller* controller) {
    return [builder = std::move(builder), controller](Engine::Scene& scene,
                                                      Engine::Transform* parent) -> Engine::GameObject& {
        Engine::GameObject& made = builder(scene, parent);
        std::vector<Entity*> entities;
        made.GetComponentsInChildren(entities, true);
        for (Entity* e : entities) e->controller = controller;
        return made;
    };
}

}  // namespace Korvo::Application::Scene
