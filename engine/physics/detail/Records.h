#pragma once
// Internal: what the world keeps for each collider and each rigid body it simulates.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Physics.h"
#include "engine/core/Rendering.h"
#include "engine/physics/Collider.h"

namespace Engine::PhysicsDetail {

enum class Kind { Box, Sphere, Mesh };

// What a collider's fields ask for; compared each step to catch changes made by code.
struct ShapeParams {
    Vector3 center;
    Vector3 size;
    float radius = 0;
    bool trigger = false;
    const Mesh* mesh = nullptr;
    unsigned meshVersion = 0;
    bool operator==(const ShapeParams&) const = default;
};

struct ColliderRec {
    Collider* collider = nullptr;  // null: free slot
    uint32_t serial = 0;
    Kind kind = Kind::Box;
    bool live = false;      // enabled in an active object, as the scene last said
    bool queued = false;    // waits to be (re)attached at the next sync
    int body = -1;          // the BodyRec it moves with
    bool follower = false;  // a trigger of a body: its own kinematic object
    bool ownInWorld = false;
    bool moving = false;  // a static collider seen moving: simulated as kinematic
    bool needsPlacement = false;
    bool warned = false;
    bool resized = false;  // the shape's size changed since its contacts were last dropped
    unsigned version = 0;
    ShapeParams params;
    Vector3 scale{1, 1, 1};
    btTransform local = btTransform::getIdentity();  // within its body's frame
    btCollisionShape* shape = nullptr;               // owned box or sphere, or the shared mesh
    std::unique_ptr<btConvexInternalShape> owned;
    btBvhTriangleMeshShape* meshShape = nullptr;  // shared, from the cache
    Vector3 meshScale;
    std::shared_ptr<Mesh> meshRef;
    std::unique_ptr<btRigidBody> object;  // static collider or trigger follower
};

struct BodyRec {
    Rigidbody* rb = nullptr;  // null: free slot
    uint32_t serial = 0;
    bool live = false;
    bool inWorld = false;
    bool shapeDirty = true;
    bool needsPlacement = true;
    bool kinematic = false;
    bool single = false;  // the body's shape is its one solid collider's, framed at it
    unsigned writtenVersion = 0;
    float mass = -1, drag = -1, angularDrag = -1;
    btTransform colliderInBody = btTransform::getIdentity();
    Vector3 stepVelocity;  // linear velocity going into the step
    std::vector<int> solids;
    std::vector<int> followers;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
};

}  // namespace Engine::PhysicsDetail
