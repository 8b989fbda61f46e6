#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Physics.h"

namespace Engine {

Rigidbody* Collider::GetAttachedRigidbody() const {
    if (dynamic_cast<const MeshCollider*>(this)) return nullptr;
    for (const Transform* t = &GetTransform(); t; t = t->GetParent()) {
        Rigidbody* rb = t->GetGameObject().GetComponent<Rigidbody>();
        if (rb && rb->IsActiveAndEnabled()) return rb;
    }
    return nullptr;
}

}  // namespace Engine
