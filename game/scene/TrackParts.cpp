#include "game/scene/TrackParts.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Rendering.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"

namespace Korvo::Application::Scene::Parts {

Engine::MeshRenderer& MeshOn(Engine::GameObject& object, std::shared_ptr<Engine::Mesh> mesh, Engine::Color color) {
    auto& r = object.AddComponent<Engine::MeshRenderer>();
    r.mesh = std::move(mesh);
    r.GetMaterial().color = color;
    return r;
}

Engine::MeshRenderer& Mesh(Engine::Scene& scene, Engine::Transform* parent, std::string name,
                           std::shared_ptr<Engine::Mesh> mesh, Engine::Color color, Engine::Vector3 position,
                           Engine::Vector3 rotation) {
    auto& o = scene.CreateObject(std::move(name), parent);
    o.GetTransform().SetLocalPosition(position);
    o.GetTransform().SetLocalEulerAngles(rotation);
    return MeshOn(o, std::move(mesh), color);
}

Engine::BoxCollider& Box(Engine::GameObject& object, Engine::Vector3 size, Engine::Vector3 center, bool trigger) {
    auto& c = object.AddComponent<Engine::BoxCollider>();
    c.size = size;
    c.center = center;
    c.isTrigger = trigger;
    return c;
}

void Glow(Engine::MeshRenderer& renderer, Engine::Color color) {
    Engine::Material& m = renderer.GetMaterial();
    m.color = color;
    m.lit = false;
    m.blend = Engine::BlendMode::Transparent;
    m.doubleSided = true;
}

}  // namespace Korvo::Application::Scene::Parts
