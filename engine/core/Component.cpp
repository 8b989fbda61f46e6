#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace Engine {

Scene& Component::GetScene() const {
    return owner->GetScene();
}

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    if (owner) owner->GetScene().OnEnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const {
    return enabled && owner && owner->ActiveInHierarchy();
}

}  // namespace Engine
