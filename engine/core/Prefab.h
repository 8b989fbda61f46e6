#pragma once
// A prefab is a builder that returns a new, inactive object tree with every component wired.
#include <functional>

namespace Engine {

class GameObject;
class Scene;
class Transform;

using Prefab = std::function<GameObject&(Scene&, Transform* parent)>;

// Builds a copy of `prefab` under `parent` (the scene root when null). It stays inactive until
// the caller activates it, so its hooks see every field already set.
GameObject& Instantiate(Scene& scene, const Prefab& prefab, Transform* parent = nullptr);

}  // namespace Engine
