#pragma once
// Small pieces the track models are assembled from.
#include <memory>
#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Math.h"

namespace Engine {
class BoxCollider;
class GameObject;
class MeshRenderer;
class Scene;
class Transform;
}  // namespace Engine

namespace Korvo::Application::Scene::Parts {

// A child object drawing `mesh` in `color`, placed at `position` with Euler `rotation`.
Engine::MeshRenderer& Mesh(Engine::Scene& scene, Engine::Transform* parent, std::string name,
                           std::shared_ptr<Engine::Mesh> mesh, Engine::Color color,
                           Engine::Vector3 position = {}, Engine::Vector3 rotation = {});
// The same drawing on an existing object.
Engine::MeshRenderer& MeshOn(Engine::GameObject& object, std::shared_ptr<Engine::Mesh> mesh,
                             Engine::Color color);
Engine::BoxCollider& Box(Engine::GameObject& object, Engine::Vector3 size, Engine::Vector3 center,
                         bool trigger);
// Only the faces of a tube that look towards its axis from `start` to `end`: seen from outside
// the tube is see-through (its faces are culled), seen from inside it is a closed vault.
std::shared_ptr<Engine::Mesh> InnerFaces(const Engine::Mesh& tube, Engine::Vector3 start,
                                         Engine::Vector3 end);
// An unlit, see-through material (effects).
void Glow(Engine::MeshRenderer& renderer, Engine::Color color);

}  // namespace Korvo::Application::Scene::Parts
