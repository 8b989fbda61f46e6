#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsMemory.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/ExactRay.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

namespace Engine {

using namespace PhysicsDetail;

PhysicsWorld::Impl::Impl(PhysicsWorld& owner, Scene& s)
    : scene(s), stepStage(owner, false), eventsStage(owner, true) {
    PhysicsMemory::Install();
    btDefaultCollisionConstructionInfo info;
    // Bullet's own pools are filled up front (4 MB at 4096 each); what a run needs beyond them
    // comes from the free lists, which keep it.
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    config = std::make_unique<btDefaultCollisionConfiguration>(info);
    dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    world = std::make_unique<DynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get());
    world->setForceUpdateAllAabbs(false);  // static colliders update their bounds when they move
    world->getDispatchInfo().m_useContinuous = true;
    world->setGravity(ToBt(gravity));
    InstallInternalEdgeCorrection();
    colliders.reserve(512);
    bodies.reserve(16);
    queue.reserve(256);
    events.reserve(256);
}

PhysicsWorld::Impl::~Impl() {
    for (auto& b : bodies)
        if (b.inWorld) world->removeRigidBody(b.body.get());
    for (auto& c : colliders) {
        if (c.ownInWorld) world->removeRigidBody(c.object.get());
        if (c.meshShape) meshes.Release(c.meshShape);
    }
}

PhysicsWorld::PhysicsWorld(Scene& scene) : impl(std::make_unique<Impl>(*this, scene)) {
    scene.AddObserver(this);
    auto visit = [this](auto& self, Transform& t) -> void {
        GameObject& o = t.GetGameObject();
        if (!o.ActiveInHierarchy()) return;
        for (const auto& c : o.GetAllComponents())
            if (c->IsActiveAndEnabled()) OnComponentActivated(*c);
        for (Transform* child : t.GetChildren()) self(self, *child);
    };
    for (Transform* root : scene.GetRoots()) visit(visit, *root);
}

PhysicsWorld::~PhysicsWorld() {
    impl->scene.RemoveObserver(this);
}

void PhysicsWorld::SetGravity(Vector3 g) {
    impl->gravity = g;
    impl->world->setGravity(ToBt(g));
}

Vector3 PhysicsWorld::GetGravity() const {
    return impl->gravity;
}

void PhysicsWorld::Step(float dt) {
    Impl& w = *impl;
    if (w.stepping || dt <= 0) return;
    w.stepping = true;
    w.Sync(dt);
    w.world->stepSimulation(dt, 0, dt);
    w.ReadBack();
    w.CollectTouches();
    w.stepping = false;
}

void PhysicsWorld::DispatchEvents() {
    Impl& w = *impl;
    if (w.dispatching) return;
    w.dispatching = true;
    // By index: a callback may step or create colliders; everything it removes is skipped.
    for (size_t i = 0; i < w.events.size(); ++i) {
        TouchEvent e = w.events[i];
        w.Deliver(e, true);
        w.Deliver(e, false);
    }
    w.events.clear();
    w.dispatching = false;
}

void PhysicsWorld::Reserve() {
    impl->Reserve();
}

FrameStage* PhysicsWorld::StepStage() {
    return &impl->stepStage;
}
FrameStage* PhysicsWorld::EventsStage() {
    return &impl->eventsStage;
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit,
                           bool hitTriggers) {
    Impl& w = *impl;
    Vector3 dir = direction.Normalized();
    if (maxDistance <= 0 || dir.SqrLength() == 0) return false;
    if (!w.stepping) w.ProcessQueue();

    // Boxes and spheres are solved here, exactly; Bullet casts against the rest (meshes,
    // compound bodies).
    struct Callback : btCollisionWorld::ClosestRayResultCallback {
        Callback(const btVector3& from, const btVector3& to, bool triggers)
            : ClosestRayResultCallback(from, to), withTriggers(triggers) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
            auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (!withTriggers && !o->hasContactResponse()) return false;
            const btCollisionShape* shape = o->getCollisionShape();
            RayEntry e;
            bool entered = false;
            if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE)
                entered = EnterBox(*static_cast<const btBoxShape*>(shape), o->getWorldTransform(),
                                   m_rayFromWorld, m_rayToWorld, e);
            else if (shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE)
                entered = EnterSphere(*static_cast<const btSphereShape*>(shape), o->getWorldTransform(),
                                      m_rayFromWorld, m_rayToWorld, e);
            else
                return true;
            if (entered && e.fraction < exact.fraction) {
                exact = e;
                exactObject = o;
            }
            return false;
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
        }
        bool withTriggers;
        int child = -1;
        mutable RayEntry exact;
        mutable const btCollisionObject* exactObject = nullptr;
    };
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * maxDistance);
    Callback cb(from, to, hitTriggers);
    w.world->rayTest(from, to, cb);
    if (cb.exactObject && (!cb.hasHit() || cb.exact.fraction <= cb.m_closestHitFraction)) {
        cb.m_collisionObject = cb.exactObject;
        cb.m_closestHitFraction = cb.exact.fraction;
        cb.m_hitNormalWorld = cb.exact.normal;
        cb.m_hitPointWorld = from.lerp(to, cb.exact.fraction);
        cb.child = -1;
    }
    if (!cb.hasHit()) return false;
    int slot = w.SlotOf(cb.m_collisionObject, cb.m_collisionObject->getUserIndex() >= 0 ? -1 : cb.child);
    if (slot < 0) return false;
    hit.point = FromBt(cb.m_hitPointWorld);
    hit.normal = FromBt(cb.m_hitNormalWorld.normalized());
    hit.distance = float(cb.m_closestHitFraction) * maxDistance;
    hit.collider = w.colliders[size_t(slot)].collider;
    hit.gameObject = &hit.collider->GetGameObject();
    return true;
}

bool PhysicsWorld::IsInWorld(const Collider& c) const {
    if (c.physicsSlot < 0) return false;
    const auto& r = impl->colliders[size_t(c.physicsSlot)];
    if (r.ownInWorld) return true;
    return r.body >= 0 && !r.follower && impl->bodies[size_t(r.body)].inWorld;
}

size_t PhysicsWorld::ObjectCount() const {
    return size_t(impl->world->getNumCollisionObjects());
}

void PhysicsWorld::GetTouching(const Collider& c, std::vector<Collider*>& out) const {
    if (c.physicsSlot < 0) return;
    uint32_t serial = impl->colliders[size_t(c.physicsSlot)].serial;
    for (const TouchRecord& t : impl->tracker.Touching()) {
        int other = t.serialA == serial ? t.slotB : t.serialB == serial ? t.slotA : -1;
        if (other >= 0 && impl->colliders[size_t(other)].collider)
            out.push_back(impl->colliders[size_t(other)].collider);
    }
}

void PhysicsWorld::OnComponentActivated(Component& c) {
    if (c.HasRole(Component::kCollider)) {
        int slot = impl->RegisterCollider(static_cast<Collider&>(c));
        impl->colliders[size_t(slot)].live = true;
        impl->Queue(slot);
    } else if (c.HasRole(Component::kRigidbody)) {
        auto* rb = static_cast<Rigidbody*>(&c);
        int slot = impl->RegisterBody(*rb);
        BodyRec& b = impl->bodies[size_t(slot)];
        b.live = true;
        b.shapeDirty = true;
        b.needsPlacement = true;
        impl->QueueUnder(rb->GetTransform());
    }
}

void PhysicsWorld::OnComponentDeactivated(Component& c) {
    if (c.HasRole(Component::kCollider))
        impl->DeactivateCollider(static_cast<Collider&>(c));
    else if (c.HasRole(Component::kRigidbody))
        impl->DeactivateBody(static_cast<Rigidbody&>(c));
}

void PhysicsWorld::OnComponentDestroyed(Component& c) {
    if (c.HasRole(Component::kCollider))
        impl->FreeCollider(static_cast<Collider&>(c));
    else if (c.HasRole(Component::kRigidbody))
        impl->FreeBody(static_cast<Rigidbody&>(c));
}

void PhysicsWorld::OnHierarchyChanged(Transform& t) {
    impl->QueueUnder(t);
}

}  // namespace Engine
