#include "engine/core/Prefab.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace Engine {

GameObject& Instantiate(Scene& scene, const Prefab& prefab, Transform* parent) {
    GameObject& made = prefab(scene, parent);
    made.SetActive(false);
    return made;
}

}  // namespace Engine
