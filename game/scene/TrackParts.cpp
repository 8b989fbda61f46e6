#include "game/scene/TrackParts.h"

#include <utility>

#include "engine/core/Assets.h"

#include "engine/core/GameObject.h"
#include "engine/core/Rendering.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"

namespace Korvo::Application::Scene::Parts {

Engine::MeshRenderer& MeshOn(Engine::GameObject& object, std::shared_ptr<Engine::Mesh> mesh,
                             Engine::Color color) {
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

Engine::BoxCollider& Box(Engine::GameObject& object, Engine::Vector3 size, Engine::Vector3 center,
                         bool trigger) {
    auto& c = object.AddComponent<Engine::BoxCollider>();
    c.size = size;
    c.center = center;
    c.isTrigger = trigger;
    return c;
}

std::shared_ptr<Engine::Mesh> InnerFaces(const Engine::Mesh& tube, Engine::Vector3 start,
                                         Engine::Vector3 end) {
    auto out = std::make_shared<Engine::Mesh>();
    out->name = tube.name + ".inner";
    const Engine::Vector3 dir = (end - start).Normalized();
    for (size_t i = 0; i + 2 < tube.indices.size(); i += 3) {
        const uint32_t k[3] = {tube.indices[i], tube.indices[i + 1], tube.indices[i + 2]};
        const Engine::Vector3 centre =
            (tube.positions[k[0]] + tube.positions[k[1]] + tube.positions[k[2]]) / 3.0f;
        Engine::Vector3 radial = centre - start;
        radial = radial - dir * Engine::Vector3::Dot(radial, dir);
        const Engine::Vector3 n = tube.normals[k[0]];
        if (Engine::Vector3::Dot(n, radial) > -0.5f * radial.Length()) continue;
        for (uint32_t v : k) {
            out->indices.push_back(uint32_t(out->positions.size()));
            out->positions.push_back(tube.positions[v]);
            out->normals.push_back(tube.normals[v]);
            if (v < tube.uvs.size()) out->uvs.push_back(tube.uvs[v]);
        }
    }
    out->RecalculateBounds();
    return out;
}

void Glow(Engine::MeshRenderer& renderer, Engine::Color color) {
    Engine::Material& m = renderer.GetMaterial();
    m.color = color;
    m.lit = false;
    m.blend = Engine::BlendMode::Transparent;
    m.doubleSided = true;
}

}  // namespace Korvo::Application::Scene::Parts
