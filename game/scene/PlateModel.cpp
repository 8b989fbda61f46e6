// The sloped plate with its trampoline and boost pads, and the boost pad of its own pool.
#include <cmath>

#include "engine/assets/AssetCache.h"
#include "engine/core/GameObject.h"
#include "engine/core/Rendering.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/render/Meshes.h"
#include "game/scene/TrackModels.h"
#include "game/scene/TrackParts.h"
#include "game/scene/Tuning.h"
#include "game/track/Boost.h"
#include "game/track/Entities/Plate.h"
#include "game/track/Trampoline.h"

namespace Korvo::Application::Scene {

namespace T = Tuning::Track;

namespace {
constexpr Engine::Color kBoost{1.0f, 0.55f, 0.1f, 1};
constexpr Engine::Color kTrampoline{0.2f, 0.9f, 1.0f, 1};

// The pad itself; as a plate's child it sits half way down the plate.
Boost& BoostPad(Engine::Scene& scene, Engine::Transform* parent, Engine::Vector3 at) {
    auto& o = scene.CreateObject("boost", parent, false);
    o.SetTag("BOOST");
    o.GetTransform().SetLocalPosition(at);
    Parts::MeshOn(o, Engine::Meshes::Box({3, 0.15f, 4}, {0, 0.075f, 0}), kBoost);
    Parts::Mesh(scene, &o.GetTransform(), "arrow", Engine::Meshes::TrianglePrism(1.2f, 0.05f),
                Engine::Color::White(), {0, 0.17f, 0});
    Parts::Box(o, {3, 2, 4}, {0, 1, 0}, true);
    return o.AddComponent<Boost>();
}

// The solid's first kBackBevel: its top on the plate's, its back face running from the top's
// back edge down and forward to the underside. Leaning back with the slope, the back face held a
// ball driven forward against its lower edge up in the air for good.
std::shared_ptr<Engine::Mesh> BackBevel() {
    const float top = 0.2f, bottom = -1.8f, d = Entities::Plate::kBackBevel, w = T::plateWidth / 2;
    const Engine::Vector3 corner[6] = {{-w, top, 0}, {-w, top, d}, {-w, bottom, d},
                                       {w, top, 0},  {w, top, d},  {w, bottom, d}};
    const uint32_t faces[] = {0, 1, 2, 3, 5, 4, 0, 3, 4, 0, 4, 1, 0, 2, 5, 0, 5, 3, 1, 4, 5, 1, 5, 2};
    auto mesh = std::make_shared<Engine::Mesh>();
    mesh->name = "plate.back";
    for (uint32_t k : faces) {
        mesh->indices.push_back(uint32_t(mesh->positions.size()));
        mesh->positions.push_back(corner[k]);
    }
    mesh->RecalculateBounds();
    return mesh;
}

Trampoline& TrampolinePad(Engine::Scene& scene, Engine::Transform* parent) {
    auto& o = scene.CreateObject("trampoline", parent, false);
    o.SetTag("TRAMPOLINE");
    o.GetTransform().SetLocalPosition({0, 0, T::plateLength});
    // Unit width, stretched to the plate's six: the pad's sprite then spans W at any plate width.
    o.GetTransform().SetLocalScale({T::plateWidth, 1, 1});
    Parts::MeshOn(o, Engine::Meshes::Box({1, 0.3f, 2.5f}, {0, 0.15f, -1.25f}), kTrampoline);
    Parts::Box(o, {1, 2, 2.5f}, {0, 1, -1.25f}, true);
    auto& t = o.AddComponent<Trampoline>();

    auto& e = scene.CreateObject("element", &o.GetTransform());
    e.GetTransform().SetLocalPosition({0, 0.32f, -1.25f});
    e.GetTransform().SetLocalEulerAngles({90, 0, 0});
    e.GetTransform().SetLocalScale({1, 2.5f, 1});
    auto& sprite = e.AddComponent<Engine::SpriteRenderer>();
    sprite.sprite = Engine::AssetCache::Sprite("Particles/trail");
    sprite.color = {1, 1, 1, 0.8f};
    sprite.size = {3, 1};
    auto& node = e.AddComponent<Korvo::Node>();
    node.autocreate = true;
    t.element = &node;
    return t;
}
}  // namespace

Engine::GameObject& BuildPlate(Engine::Scene& scene, Engine::Transform* parent) {
    auto& o = scene.CreateObject("plate", parent, false);
    o.SetTag("PLATE");
    // Local z runs down the slope, so the far end is at (0, 0, length) of the plate's own frame.
    o.GetTransform().SetLocalEulerAngles({T::plateSlopeDegrees, 0, 0});
    const float length = T::plateLength;
    Parts::MeshOn(o,
                  Engine::Meshes::Box({T::plateWidth, T::plateThickness, length},
                                      {0, -T::plateThickness / 2, length / 2}),
                  Engine::Color::White());
    auto& plate = o.AddComponent<Entities::Plate>();
    const float l = Entities::Plate::kColliderLength;
    const float bevel = Entities::Plate::kBackBevel;
    plate.collider1 = &Parts::Box(o, {6, 2, l - bevel}, {0, -0.8f, (l + bevel) / 2}, false);
    auto& back = scene.CreateObject("back", &o.GetTransform());
    plate.back = &back.AddComponent<Engine::MeshCollider>();
    plate.back->mesh = BackBevel();
    plate.collider2 = &Parts::Box(o, {6, 2, l}, {0, 0, l / 2}, true);
    plate.trampoline = &TrampolinePad(scene, &o.GetTransform());
    plate.boost = &BoostPad(scene, &o.GetTransform(), {0, 0, length / 2});
    plate.boost->GetGameObject().SetActive(true);
    plate.trampoline->GetGameObject().SetActive(true);
    return o;
}

Engine::GameObject& BuildBoost(Engine::Scene& scene, Engine::Transform* parent) {
    return BoostPad(scene, parent, {}).GetGameObject();
}

}  // namespace Korvo::Application::Scene
