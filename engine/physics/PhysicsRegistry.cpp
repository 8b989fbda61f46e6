// PhysicsWorld's registry of colliders and bodies, their shapes, and how they join and leave the simulation.
#include "engine/physics/detail/PhysicsWorldImpl.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Physics.h"
#include "engine/core/Rendering.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsMemory.h"
#include "engine/physics/detail/BulletMath.h"

namespace Engine {

using namespace PhysicsDetail;

// ---- registry ----

int PhysicsWorld::Impl::BodySlotOf(const Rigidbody* rb) const {
    for (size_t i = 0; i < bodies.size(); ++i)
        if (bodies[i].rb == rb) return int(i);
    return -1;
}

bool PhysicsWorld::Impl::Alive(int slot, uint32_t serial) const {
    return slot >= 0 && size_t(slot) < colliders.size() && colliders[size_t(slot)].collider &&
           colliders[size_t(slot)].serial == serial && colliders[size_t(slot)].live;
}

void PhysicsWorld::Impl::Queue(int slot) {
    ColliderRec& r = colliders[size_t(slot)];
    if (r.queued) return;
    r.queued = true;
    queue.push_back(slot);
}

void PhysicsWorld::Impl::QueueUnder(const Transform& root) {
    for (size_t i = 0; i < colliders.size(); ++i)
        if (colliders[i].collider && colliders[i].live &&
            colliders[i].collider->GetTransform().IsChildOf(root))
            Queue(int(i));
}

int PhysicsWorld::Impl::RegisterCollider(Collider& c) {
    if (c.physicsSlot >= 0) return c.physicsSlot;
    int slot;
    if (!freeColliders.empty()) {
        slot = freeColliders.back();
        freeColliders.pop_back();
    } else {
        slot = int(colliders.size());
        colliders.emplace_back();
    }
    ColliderRec& r = colliders[size_t(slot)];
    r.collider = &c;
    r.serial = nextSerial++;
    r.kind = dynamic_cast<SphereCollider*>(&c) ? Kind::Sphere
             : dynamic_cast<MeshCollider*>(&c) ? Kind::Mesh
                                               : Kind::Box;
    c.physicsSlot = slot;
    return slot;
}

int PhysicsWorld::Impl::RegisterBody(Rigidbody& rb) {
    int slot = BodySlotOf(&rb);
    if (slot >= 0) return slot;
    if (!freeBodies.empty()) {
        slot = freeBodies.back();
        freeBodies.pop_back();
    } else {
        slot = int(bodies.size());
        bodies.emplace_back();
    }
    BodyRec& b = bodies[size_t(slot)];
    b.rb = &rb;
    b.serial = nextSerial++;
    b.compound = std::make_unique<btCompoundShape>(false, 2);
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, b.compound.get(), btVector3(1, 1, 1));
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserIndex(-1);
    b.body->setUserIndex2(slot);
    b.solids.reserve(2);
    b.followers.reserve(2);
    return slot;
}

void PhysicsWorld::Impl::Reserve() {
    // Every collider of the scene, active or not, may be in the world at once.
    size_t fresh = 0, boxes = 0, spheres = 0, all = 0;
    auto visit = [&](auto& self, const Transform& t) -> void {
        for (const auto& c : t.GetGameObject().GetAllComponents()) {
            if (!c->HasRole(Component::kCollider)) continue;
            ++all;
            const auto& collider = static_cast<const Collider&>(*c);
            if (collider.physicsSlot >= 0) continue;
            ++fresh;
            if (dynamic_cast<const SphereCollider*>(&collider)) {
                ++spheres;
            } else if (auto* mc = dynamic_cast<const MeshCollider*>(&collider)) {
                const auto* mr = mc->GetGameObject().GetComponent<MeshRenderer>();
                meshes.Reserve(mc->mesh ? mc->mesh
                               : mr     ? mr->mesh
                                        : nullptr,
                               NonZero(mc->GetTransform().GetLossyScale()));
            } else {
                ++boxes;
            }
        }
        for (const Transform* child : t.GetChildren()) self(self, *child);
    };
    for (const Transform* root : scene.GetRoots()) visit(visit, *root);

    // Made as their first activation would make them (AddOwnObject, EnsureShape).
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, nullptr, btVector3(0, 0, 0));
    while (spareObjects.size() < fresh) spareObjects.push_back(std::make_unique<btRigidBody>(info));
    while (spareBoxes.size() < boxes)
        spareBoxes.push_back(std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f)));
    while (spareSpheres.size() < spheres) spareSpheres.push_back(std::make_unique<btSphereShape>(0.5f));
    const size_t inWorld = size_t(world->getNumCollisionObjects());
    const size_t coming = all + bodies.size() > inWorld ? all + bodies.size() - inWorld : 0;
    world->getCollisionObjectArray().reserve(int(all + bodies.size()));
    // A proxy and a tree leaf for each object that may come, and the branch above each leaf.
    PhysicsMemory::Reserve({{sizeof(btDbvtProxy), coming}, {sizeof(btDbvtNode), 2 * coming}});
}

// ---- shapes ----

const std::shared_ptr<Mesh>* PhysicsWorld::Impl::MeshOf(const ColliderRec& r) const {
    auto* mc = static_cast<MeshCollider*>(r.collider);
    if (mc->mesh) return &mc->mesh;
    if (auto* mr = mc->GetGameObject().GetComponent<MeshRenderer>(); mr && mr->mesh) return &mr->mesh;
    return nullptr;
}

ShapeParams PhysicsWorld::Impl::ParamsOf(const ColliderRec& r) const {
    ShapeParams p;
    p.trigger = r.collider->isTrigger;
    switch (r.kind) {
        case Kind::Box: {
            auto* b = static_cast<BoxCollider*>(r.collider);
            p.center = b->center;
            p.size = b->size;
            break;
        }
        case Kind::Sphere: {
            auto* s = static_cast<SphereCollider*>(r.collider);
            p.center = s->center;
            p.radius = s->radius;
            break;
        }
        case Kind::Mesh:
            if (const auto* m = MeshOf(r)) {
                p.mesh = m->get();
                p.meshVersion = (*m)->version;
            }
            break;
    }
    return p;
}

bool PhysicsWorld::Impl::EnsureShape(ColliderRec& r, const ShapeParams& p) {
    if (r.kind == Kind::Mesh) {
        Vector3 scale = NonZero(r.collider->GetTransform().GetLossyScale());
        if (r.shape && r.params.mesh == p.mesh && r.params.meshVersion == p.meshVersion &&
            r.meshScale == scale)
            return true;
        const auto* m = MeshOf(r);
        // A piece taken out of its pool at a new size keeps its own shape, rescaled.
        btBvhTriangleMeshShape* kept = m ? meshes.Rescale(r.meshShape, *m, scale) : nullptr;
        if (r.object) r.object->setCollisionShape(nullptr);
        r.shape = nullptr;
        if (r.meshShape && !kept) meshes.Release(r.meshShape);
        r.meshShape = kept;
        r.meshRef.reset();
        if (m && !kept) r.meshShape = meshes.Acquire(*m, scale);
        if (!r.meshShape) {
            if (!r.warned)
                std::fprintf(stderr,
                             "physics: mesh collider on '%s' has no triangles; it collides with nothing\n",
                             r.collider->GetGameObject().GetName().c_str());
            r.warned = true;
            return false;
        }
        r.meshRef = *m;
        r.meshScale = scale;
        r.shape = r.meshShape;
        return true;
    }
    if (r.shape) return true;
    auto& spares = r.kind == Kind::Sphere ? spareSpheres : spareBoxes;
    if (!spares.empty()) {
        r.owned = std::move(spares.back());
        spares.pop_back();
    } else if (r.kind == Kind::Sphere) {
        r.owned = std::make_unique<btSphereShape>(0.5f);
    } else {
        r.owned = std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f));
    }
    r.shape = r.owned.get();
    return true;
}

Vector3 PhysicsWorld::Impl::ApplyDims(ColliderRec& r, const ShapeParams& p, Vector3 scale) {
    if (!(scale == r.scale)) r.resized = true;
    r.scale = scale;
    switch (r.kind) {
        case Kind::Box: {
            Vector3 half = AtLeast(Abs(Vector3::Scale(p.size, scale)) * 0.5f, kMinExtent);
            auto* box = static_cast<btBoxShape*>(r.shape);
            btScalar margin = std::min(btScalar(0.04f), btScalar(0.1f) * std::min({half.x, half.y, half.z}));
            box->setMargin(margin);
            box->setImplicitShapeDimensions(ToBt(half) - btVector3(margin, margin, margin));
            break;
        }
        case Kind::Sphere:
            static_cast<btSphereShape*>(r.shape)->setUnscaledRadius(
                std::max(p.radius * MaxAbs(scale), kMinExtent));
            break;
        case Kind::Mesh:
            return {};  // scaled in its triangles
    }
    return Vector3::Scale(p.center, scale);
}

float PhysicsWorld::Impl::SweepRadius(const BodyRec& b) const {
    if (!b.single) return 0;
    const ColliderRec& r = colliders[size_t(b.solids[0])];
    if (r.kind == Kind::Sphere) return float(static_cast<btSphereShape*>(r.shape)->getRadius());
    if (r.kind == Kind::Box && b.rb->continuousCollision) {
        btVector3 h = static_cast<btBoxShape*>(r.shape)->getHalfExtentsWithMargin();
        return float(h.x() < h.y() ? std::min(h.x(), h.z()) : std::min(h.y(), h.z()));
    }
    return 0;
}

// ---- attaching and detaching ----

void PhysicsWorld::Impl::AddOwnObject(ColliderRec& r, int slot, bool follower) {
    if (!r.object && !spareObjects.empty()) {
        r.object = std::move(spareObjects.back());
        spareObjects.pop_back();
    } else if (!r.object) {
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, r.shape, btVector3(0, 0, 0));
        r.object = std::make_unique<btRigidBody>(info);
    }
    btRigidBody& o = *r.object;
    o.setCollisionShape(r.shape);
    o.setUserIndex(slot);
    o.setUserIndex2(-1);
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (r.params.trigger || follower) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (follower) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (r.kind == Kind::Mesh) flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    o.setCollisionFlags(flags);
    o.setLinearVelocity(btVector3(0, 0, 0));
    o.setAngularVelocity(btVector3(0, 0, 0));
    PlaceOwn(r, true);
    if (follower)
        world->addRigidBody(&o, kBodyGroup, kAllGroups);
    else
        world->addRigidBody(&o, kStaticGroup, kBodyGroup);
    if (follower) o.forceActivationState(DISABLE_DEACTIVATION);
    r.ownInWorld = true;
    r.moving = false;
}

void PhysicsWorld::Impl::PlaceOwn(ColliderRec& r, bool teleport) {
    const Transform& t = r.collider->GetTransform();
    Vector3 offset = ApplyDims(r, r.params, t.GetLossyScale());
    btTransform pose = PoseOf(t);
    pose.setOrigin(pose * ToBt(offset));
    r.object->setWorldTransform(pose);
    if (teleport) r.object->setInterpolationWorldTransform(pose);
    r.version = t.GetVersion();
    if (r.ownInWorld && !r.object->isActive()) world->updateSingleAabb(r.object.get());
}

void PhysicsWorld::Impl::ForgetCachedContacts(btCollisionObject& o) {
    if (btBroadphaseProxy* proxy = o.getBroadphaseHandle())
        broadphase->getOverlappingPairCache()->cleanProxyFromPairs(proxy, dispatcher.get());
}

void PhysicsWorld::Impl::Attach(int slot, int bodySlot) {
    ColliderRec& r = colliders[size_t(slot)];
    ShapeParams p = ParamsOf(r);
    if (!EnsureShape(r, p)) return;
    r.params = p;
    r.version = r.collider->GetTransform().GetVersion();
    r.needsPlacement = false;
    if (bodySlot < 0) {
        AddOwnObject(r, slot, false);
        return;
    }
    BodyRec& b = bodies[size_t(bodySlot)];
    r.body = bodySlot;
    if (p.trigger) {
        r.follower = true;
        b.followers.push_back(slot);
        AddOwnObject(r, slot, true);
    } else {
        b.solids.push_back(slot);
        DropBodyShape(b);
    }
}

void PhysicsWorld::Impl::DropBodyShape(BodyRec& b) {
    b.shapeDirty = true;
    if (b.inWorld) {
        world->removeRigidBody(b.body.get());
        b.inWorld = false;
    }
    b.body->setCollisionShape(b.compound.get());
}

void PhysicsWorld::Impl::Detach(int slot) {
    ColliderRec& r = colliders[size_t(slot)];
    if (r.ownInWorld) {
        world->removeRigidBody(r.object.get());
        r.ownInWorld = false;
    }
    if (r.body >= 0) {
        BodyRec& b = bodies[size_t(r.body)];
        auto& list = r.follower ? b.followers : b.solids;
        list.erase(std::remove(list.begin(), list.end(), slot), list.end());
        if (!r.follower) DropBodyShape(b);
    }
    r.body = -1;
    r.follower = false;
    r.moving = false;
}

int PhysicsWorld::Impl::DesiredBody(const ColliderRec& r) const {
    Rigidbody* rb = r.collider->GetAttachedRigidbody();
    if (!rb) return -1;
    int slot = BodySlotOf(rb);
    return slot >= 0 && bodies[size_t(slot)].live ? slot : -1;
}

void PhysicsWorld::Impl::ProcessQueue() {
    for (size_t i = 0; i < queue.size(); ++i) {
        int slot = queue[i];
        ColliderRec& r = colliders[size_t(slot)];
        r.queued = false;
        if (!r.collider || !r.live) continue;
        int want = DesiredBody(r);
        bool placed = r.ownInWorld || (r.body >= 0 && !r.follower);
        // A body's collider that turned trigger or solid moves between its body's shape and
        // an object of its own.
        if (placed && r.body == want && r.params.trigger == r.collider->isTrigger) {
            r.needsPlacement = true;
            continue;
        }
        Detach(slot);
        Attach(slot, want);
    }
    queue.clear();
}

// ---- leaving ----

void PhysicsWorld::Impl::DeactivateCollider(Collider& c) {
    if (c.physicsSlot < 0) return;
    ColliderRec& r = colliders[size_t(c.physicsSlot)];
    if (!r.live) return;
    r.live = false;
    Detach(c.physicsSlot);
    tracker.Forget(r.serial);
    // Its events not yet delivered are dropped too: a pooled object taken out again inside
    // a callback is live under the same serial, and must not hear about its old place.
    for (TouchEvent& e : events) {
        if (e.touch.serialA == r.serial) e.touch.slotA = -1;
        if (e.touch.serialB == r.serial) e.touch.slotB = -1;
    }
}

void PhysicsWorld::Impl::DeactivateBody(Rigidbody& rb) {
    int slot = BodySlotOf(&rb);
    if (slot < 0) return;
    BodyRec& b = bodies[size_t(slot)];
    if (!b.live) return;
    b.live = false;
    if (b.inWorld) {
        world->removeRigidBody(b.body.get());
        b.inWorld = false;
    }
    // Its colliders that stay active become static or join a body further up.
    while (!b.followers.empty()) {
        int s = b.followers.back();
        Detach(s);
        if (colliders[size_t(s)].live) Queue(s);
    }
    while (!b.solids.empty()) {
        int s = b.solids.back();
        Detach(s);
        if (colliders[size_t(s)].live) Queue(s);
    }
    b.shapeDirty = true;
}

void PhysicsWorld::Impl::FreeCollider(Collider& c) {
    DeactivateCollider(c);
    int slot = c.physicsSlot;
    if (slot < 0) return;
    ColliderRec& r = colliders[size_t(slot)];
    if (r.meshShape) meshes.Release(r.meshShape);
    r = ColliderRec{};
    c.physicsSlot = -1;
    freeColliders.push_back(slot);
}

void PhysicsWorld::Impl::FreeBody(Rigidbody& rb) {
    DeactivateBody(rb);
    int slot = BodySlotOf(&rb);
    if (slot < 0) return;
    bodies[size_t(slot)] = BodyRec{};
    freeBodies.push_back(slot);
}

}  // namespace Engine
