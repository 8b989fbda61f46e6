// Scenery beside the track: towers rising from far below for the first four colour schemes,
// and four shapes of floating blocks for the fifth.
#include "engine/core/GameObject.h"
#include "engine/core/Rendering.h"
#include "engine/core/Scene.h"
#include "engine/render/Meshes.h"
#include "game/scene/TrackModels.h"
#include "game/scene/TrackParts.h"
#include "game/scene/Tuning.h"
#include "game/track/Decoration.h"

namespace Korvo::Application::Scene {

namespace T = Tuning::Track;

namespace {
Engine::GameObject& Build(Engine::Scene& scene, Engine::Transform* parent, const char* name,
                          std::shared_ptr<Engine::Mesh> mesh, Engine::Color color) {
    auto& o = scene.CreateObject(name, parent, false);
    auto& decoration = o.AddComponent<Decoration>();
    auto& renderer = Parts::Mesh(scene, &o.GetTransform(), "element", std::move(mesh), color);
    auto& node = renderer.GetGameObject().AddComponent<Korvo::Node>();
    node.autocreate = true;
    decoration.element = &node;
    decoration.meshRender = &renderer;
    return o;
}
}  // namespace

Engine::GameObject& BuildDecoration1(Engine::Scene& scene, Engine::Transform* parent) {
    const float h = T::towerHeight;
    return Build(scene, parent, "decoration1",
                 Engine::Meshes::Box({T::towerWidth, h, T::towerWidth}, {0, -h / 2, 0}),
                 Engine::Color::White());
}

Engine::GameObject& BuildDecoration2(Engine::Scene& scene, Engine::Transform* parent) {
    return Build(scene, parent, "decoration2", Engine::Meshes::Box({14, 14, 14}), {0.95f, 0.45f, 0.55f, 1});
}

Engine::GameObject& BuildDecoration3(Engine::Scene& scene, Engine::Transform* parent) {
    return Build(scene, parent, "decoration3", Engine::Meshes::Cylinder(7, 24, 6), {0.45f, 0.75f, 0.95f, 1});
}

Engine::GameObject& BuildDecoration4(Engine::Scene& scene, Engine::Transform* parent) {
    return Build(scene, parent, "decoration4", Engine::Meshes::Sphere(8, 12, 8, true),
                 {0.98f, 0.82f, 0.4f, 1});
}

Engine::GameObject& BuildDecoration5(Engine::Scene& scene, Engine::Transform* parent) {
    return Build(scene, parent, "decoration5", Engine::Meshes::TrianglePrism(9, 18), {0.6f, 0.9f, 0.6f, 1});
}

}  // namespace Korvo::Application::Scene
