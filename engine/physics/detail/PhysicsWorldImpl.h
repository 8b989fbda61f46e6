#pragma once
// Internal: the state behind PhysicsWorld. Its work is spread by section over
// PhysicsRegistry.cpp (registry, shapes, attaching, leaving), PhysicsBodies.cpp (bodies and
// the per-step sync) and PhysicsContacts.cpp (touches and their delivery).
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/FrameStage.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/MeshShapeCache.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/DynamicsWorld.h"
#include "engine/physics/detail/Records.h"

namespace Engine {

namespace PhysicsDetail {

class CallStage final : public FrameStage {
public:
    CallStage(PhysicsWorld& w, bool events) : world(w), isEvents(events) {}
    void Run(float dt) override {
        if (isEvents)
            world.DispatchEvents();
        else
            world.Step(dt);
    }

private:
    PhysicsWorld& world;
    bool isEvents;
};

}  // namespace PhysicsDetail

struct PhysicsWorld::Impl {
    using BodyRec = PhysicsDetail::BodyRec;
    using CallStage = PhysicsDetail::CallStage;
    using ColliderRec = PhysicsDetail::ColliderRec;
    using DynamicsWorld = PhysicsDetail::DynamicsWorld;
    using ShapeParams = PhysicsDetail::ShapeParams;

    Impl(PhysicsWorld& owner, Scene& s);
    ~Impl();
    Scene& scene;
    CallStage stepStage;
    CallStage eventsStage;
    Vector3 gravity{0, -9.81f, 0};
    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<DynamicsWorld> world;
    MeshShapeCache meshes;
    ContactTracker tracker;
    std::vector<ColliderRec> colliders;
    std::vector<int> freeColliders;
    std::vector<BodyRec> bodies;
    std::vector<int> freeBodies;
    std::vector<int> queue;
    std::vector<TouchEvent> events;
    // Made by Reserve, handed to colliders at their first activation.
    std::vector<std::unique_ptr<btRigidBody>> spareObjects;
    std::vector<std::unique_ptr<btConvexInternalShape>> spareBoxes;
    std::vector<std::unique_ptr<btConvexInternalShape>> spareSpheres;
    uint32_t nextSerial = 1;
    bool stepping = false;
    bool dispatching = false;

    // ---- registry ----

    int BodySlotOf(const Rigidbody* rb) const;
    bool Alive(int slot, uint32_t serial) const;
    void Queue(int slot);
    void QueueUnder(const Transform& root);
    int RegisterCollider(Collider& c);
    int RegisterBody(Rigidbody& rb);
    void Reserve();

    // ---- shapes ----

    const std::shared_ptr<Mesh>* MeshOf(const ColliderRec& r) const;
    ShapeParams ParamsOf(const ColliderRec& r) const;

    // Builds the shape the first time and whenever a mesh collider's mesh changes; false when
    // there is nothing to collide with (a mesh collider without triangles).
    bool EnsureShape(ColliderRec& r, const ShapeParams& p);

    // Sizes the shape for the collider's fields and world scale; returns the centre offset in
    // the collider object's frame (scaled, unrotated).
    Vector3 ApplyDims(ColliderRec& r, const ShapeParams& p, Vector3 scale);

    // Radius that continuous collision sweeps for a body's single convex shape; 0 for none.
    float SweepRadius(const BodyRec& b) const;

    // ---- attaching and detaching ----

    void AddOwnObject(ColliderRec& r, int slot, bool follower);

    // Puts a collider's own object where its transform says; a teleport leaves no velocity.
    void PlaceOwn(ColliderRec& r, bool teleport);

    // Contact points remember where they lie on each shape; once a shape is resized they
    // describe the old one and a touch it no longer reaches would never end. Dropping the
    // object's contact caches makes the next step find its touches afresh.
    void ForgetCachedContacts(btCollisionObject& o);
    void Attach(int slot, int bodySlot);

    // Takes the body out of the world until its shape is rebuilt at the next sync, so it never
    // points at a shape that is going away.
    void DropBodyShape(BodyRec& b);
    void Detach(int slot);
    int DesiredBody(const ColliderRec& r) const;
    void ProcessQueue();

    // ---- bodies ----

    // The collider's frame within the frame of its body's object.
    btTransform LocalPose(ColliderRec& r, const BodyRec& b);
    void ApplyMass(BodyRec& b);
    void ApplyCcd(BodyRec& b);
    void SetKinematic(BodyRec& b, bool on);
    void RebuildBody(BodyRec& b);

    // Follows size, centre and scale changes of the body's colliders.
    void RefreshSolids(BodyRec& b);
    void ApplyForces(BodyRec& b);
    void SyncBody(BodyRec& b, float dt);
    void SyncFollower(ColliderRec& r);
    void SyncStatic(ColliderRec& r, int slot);
    void Sync(float dt);
    void ReadBack();

    // ---- contacts ----

    // The collider behind one side of a manifold point (a compound names its child).
    int SlotOf(const btCollisionObject* o, int childIndex) const;
    Vector3 VelocityOf(const btCollisionObject* o) const;
    void CollectTouches();
    void Send(GameObject& target, const TouchEvent& e, Collider& other, const Collision& c, int selfSlot,
              uint32_t selfSerial, int otherSlot, uint32_t otherSerial);

    void Deliver(const TouchEvent& e, bool sideA);

    // ---- leaving ----

    void DeactivateCollider(Collider& c);
    void DeactivateBody(Rigidbody& rb);
    void FreeCollider(Collider& c);
    void FreeBody(Rigidbody& rb);
};

}  // namespace Engine
