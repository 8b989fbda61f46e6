#pragma once
// Collision shapes attached to scene objects. A collider under an active Rigidbody (on its
// object or an ancestor) moves with that body; any other collider is static and follows its
// transform. The physics world mirrors them; the fields are read before every step.
#include <memory>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

class Rigidbody;

class Collider : public Component {
public:
    // Reports overlaps without pushing.
    bool isTrigger = false;

    // The active, enabled Rigidbody on this object or its nearest ancestor that has one;
    // null for a static collider (mesh colliders are always static).
    Rigidbody* GetAttachedRigidbody() const;

protected:
    Collider() : Component(kCollider) {}

private:
    friend class PhysicsWorld;
    int physicsSlot = -1;  // the world's record of this collider
};

class BoxCollider : public Collider {
public:
    Vector3 center;
    Vector3 size{1, 1, 1};
};

class SphereCollider : public Collider {
public:
    Vector3 center;
    float radius = 0.5f;
};

// A static triangle mesh. With no mesh set, it uses the mesh of the object's MeshRenderer.
class MeshCollider : public Collider {
public:
    std::shared_ptr<Mesh> mesh;
};

}  // namespace Engine
