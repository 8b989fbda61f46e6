// PhysicsWorld's bodies and the sync around each step: components into Bullet, then bodies back.
#include "engine/physics/detail/PhysicsWorldImpl.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Physics.h"
#include "engine/physics/Collider.h"
#include "engine/physics/detail/BulletMath.h"

namespace Engine {

using namespace PhysicsDetail;

// ---- bodies ----

btTransform PhysicsWorld::Impl::LocalPose(ColliderRec& r, const BodyRec& b) {
    const Transform& ct = r.collider->GetTransform();
    const Transform& bt = b.rb->GetTransform();
    Vector3 offset = ApplyDims(r, r.params, ct.GetLossyScale());
    if (&ct == &bt) return btTransform(btQuaternion::getIdentity(), ToBt(offset));
    btTransform placed = PoseOf(ct);
    placed.setOrigin(placed * ToBt(offset));
    return PoseOf(bt).inverse() * placed;
}

void PhysicsWorld::Impl::ApplyMass(BodyRec& b) {
    Rigidbody& rb = *b.rb;
    b.mass = rb.mass;
    if (b.kinematic) return;
    btScalar mass = std::max(rb.mass, 1e-4f);
    btVector3 inertia(0, 0, 0);
    btCollisionShape* shape = b.body->getCollisionShape();
    if (b.solids.empty())
        inertia = btVector3(0.4f, 0.4f, 0.4f) * mass;
    else
        shape->calculateLocalInertia(mass, inertia);
    b.body->setMassProps(mass, inertia);
    b.body->updateInertiaTensor();
}

void PhysicsWorld::Impl::ApplyCcd(BodyRec& b) {
    float r = SweepRadius(b);
    b.body->setCcdMotionThreshold(r * kCcdThreshold);
    b.body->setCcdSweptSphereRadius(r * kCcdSweptRadius);
}

void PhysicsWorld::Impl::SetKinematic(BodyRec& b, bool on) {
    btRigidBody& body = *b.body;
    b.kinematic = on;
    if (on) {
        body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setMassProps(0, btVector3(0, 0, 0));
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.setInterpolationWorldTransform(body.getWorldTransform());
    } else {
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        ApplyMass(b);
    }
    body.forceActivationState(DISABLE_DEACTIVATION);
}

void PhysicsWorld::Impl::RebuildBody(BodyRec& b) {
    if (b.inWorld) {
        world->removeRigidBody(b.body.get());
        b.inWorld = false;
    }
    btCompoundShape& compound = *b.compound;
    while (compound.getNumChildShapes() > 0)
        compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
    b.single = b.solids.size() == 1;
    b.colliderInBody = btTransform::getIdentity();
    if (b.single) {
        ColliderRec& r = colliders[size_t(b.solids[0])];
        r.local = LocalPose(r, b);
        b.colliderInBody = r.local;
        b.body->setCollisionShape(r.shape);
    } else {
        for (int slot : b.solids) {
            ColliderRec& r = colliders[size_t(slot)];
            r.local = LocalPose(r, b);
            compound.addChildShape(r.local, r.shape);
        }
        b.body->setCollisionShape(&compound);
    }
    // Added as a dynamic body so Bullet lists it for simulation; then switched as asked.
    b.kinematic = false;
    b.body->setCollisionFlags(b.body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    ApplyMass(b);
    world->addRigidBody(b.body.get(), kBodyGroup, kAllGroups);
    b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.body->forceActivationState(DISABLE_DEACTIVATION);
    if (b.rb->isKinematic) SetKinematic(b, true);
    ApplyCcd(b);
    b.inWorld = true;
    b.shapeDirty = false;
    b.needsPlacement = true;
}

void PhysicsWorld::Impl::RefreshSolids(BodyRec& b) {
    bool changed = false;
    for (size_t i = 0; i < b.solids.size(); ++i) {
        ColliderRec& r = colliders[size_t(b.solids[i])];
        ShapeParams p = ParamsOf(r);
        if (p.trigger != r.params.trigger) {
            Queue(b.solids[i]);  // becomes a follower at the next sync
            continue;
        }
        Vector3 oldScale = r.scale;
        ShapeParams oldParams = r.params;
        r.params = p;
        btTransform local = LocalPose(r, b);
        bool dims = !(oldParams == p) || !(oldScale == r.scale);
        r.resized = false;
        if (dims && b.inWorld) ForgetCachedContacts(*b.body);
        if (!dims && Near(local, r.local)) continue;
        r.local = local;
        if (b.single) {
            // The body is framed at its collider: put it back where the object now puts
            // the collider, or the read-back would move the object instead.
            b.colliderInBody = local;
            b.needsPlacement = true;
        } else
            b.compound->updateChildTransform(int(i), local, false);
        changed = true;
    }
    if (!changed) return;
    if (!b.single) b.compound->recalculateLocalAabb();
    ApplyMass(b);
    ApplyCcd(b);
}

void PhysicsWorld::Impl::ApplyForces(BodyRec& b) {
    Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    for (const auto& f : rb.pending) {
        btVector3 v = ToBt(f.value);
        using K = Rigidbody::PendingForce::Kind;
        if (f.kind == K::Explosion) {
            btVector3 d = body.getCenterOfMassPosition() - ToBt(f.position);
            btScalar dist = d.length();
            if (f.radius > 0 && dist > f.radius) continue;
            btScalar falloff = f.radius > 0 ? 1 - dist / f.radius : 1;
            btVector3 dir = dist > 1e-6f ? d / dist : btVector3(0, 1, 0);
            body.applyCentralForce(dir * f.value.x * falloff);
            continue;
        }
        bool torque = f.kind == K::Torque;
        switch (f.mode) {
            case ForceMode::Force:
                torque ? body.applyTorque(v) : body.applyCentralForce(v);
                break;
            case ForceMode::Acceleration:
                if (torque)
                    body.applyTorque(body.getInvInertiaTensorWorld().inverse() * v);
                else
                    body.applyCentralForce(v * (1 / body.getInvMass()));
                break;
            case ForceMode::Impulse:
                torque ? body.applyTorqueImpulse(v) : body.applyCentralImpulse(v);
                break;
            case ForceMode::VelocityChange:
                if (torque)
                    body.setAngularVelocity(body.getAngularVelocity() + v);
                else
                    body.setLinearVelocity(body.getLinearVelocity() + v);
                break;
        }
    }
}

void PhysicsWorld::Impl::SyncBody(BodyRec& b, float dt) {
    Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    RefreshSolids(b);
    if (rb.isKinematic != b.kinematic) SetKinematic(b, rb.isKinematic);
    if (rb.mass != b.mass) ApplyMass(b);
    if (rb.drag != b.drag || rb.angularDrag != b.angularDrag) {
        b.drag = rb.drag;
        b.angularDrag = rb.angularDrag;
        body.setDamping(DampingFor(rb.drag, dt), DampingFor(rb.angularDrag, dt));
    }
    const Transform& t = rb.GetTransform();
    if (b.needsPlacement || t.GetVersion() != b.writtenVersion) {
        btTransform pose = PoseOf(t) * b.colliderInBody;
        body.setWorldTransform(pose);
        // A kinematic body moved by code keeps its old interpolation pose, so Bullet gives
        // it the velocity of the move and it pushes and carries what it touches.
        if (b.needsPlacement || !b.kinematic) body.setInterpolationWorldTransform(pose);
        if (!b.kinematic || b.needsPlacement) world->updateSingleAabb(&body);
        b.needsPlacement = false;
        b.writtenVersion = t.GetVersion();
    }
    if (b.kinematic) {
        rb.pending.clear();
        return;
    }
    body.setAngularFactor(rb.freezeRotation ? 0 : 1);
    body.setGravity(rb.useGravity ? ToBt(gravity) : btVector3(0, 0, 0));
    body.setLinearVelocity(ToBt(rb.velocity));
    body.setAngularVelocity(rb.freezeRotation ? btVector3(0, 0, 0) : ToBt(rb.angularVelocity));
    ApplyForces(b);
    rb.pending.clear();
    b.stepVelocity = FromBt(body.getLinearVelocity());
}

void PhysicsWorld::Impl::SyncFollower(ColliderRec& r) {
    ShapeParams p = ParamsOf(r);
    if (!(p == r.params)) {
        if (p.trigger != r.params.trigger) {
            Queue(int(&r - colliders.data()));
            return;
        }
        r.params = p;
        r.resized = true;
    }
    PlaceOwn(r, r.needsPlacement);
    r.needsPlacement = false;
    if (std::exchange(r.resized, false)) ForgetCachedContacts(*r.object);
}

void PhysicsWorld::Impl::SyncStatic(ColliderRec& r, int slot) {
    ShapeParams p = ParamsOf(r);
    bool paramsChanged = !(p == r.params);
    const Transform& t = r.collider->GetTransform();
    bool moved = t.GetVersion() != r.version;
    if (!paramsChanged && !moved && !r.needsPlacement) return;
    if (paramsChanged) {
        bool rebuild =
            p.trigger != r.params.trigger || p.mesh != r.params.mesh || p.meshVersion != r.params.meshVersion;
        if (rebuild) {
            Detach(slot);
            Attach(slot, -1);
            return;
        }
        r.params = p;
        r.resized = true;
    }
    if (moved && r.kind == Kind::Mesh && !(NonZero(t.GetLossyScale()) == r.meshScale)) {
        Detach(slot);  // a rescaled mesh is a new shape
        Attach(slot, -1);
        return;
    }
    bool teleport = r.needsPlacement || !moved;
    if (!teleport && !r.moving) {
        // A static collider that moves (a tweened plate) becomes kinematic, so what rests
        // on it is carried and pushed.
        r.object->setCollisionFlags(r.object->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        r.object->forceActivationState(DISABLE_DEACTIVATION);
        r.moving = true;
    }
    PlaceOwn(r, teleport);
    r.needsPlacement = false;
    if (std::exchange(r.resized, false)) ForgetCachedContacts(*r.object);
}

void PhysicsWorld::Impl::Sync(float dt) {
    ProcessQueue();
    for (auto& b : bodies)
        if (b.rb && b.live && b.shapeDirty) RebuildBody(b);
    for (size_t i = 0; i < colliders.size(); ++i) {
        ColliderRec& r = colliders[i];
        if (!r.collider || !r.ownInWorld || r.follower) continue;
        SyncStatic(r, int(i));
    }
    for (auto& b : bodies)
        if (b.rb && b.inWorld) SyncBody(b, dt);
    for (auto& r : colliders)
        if (r.collider && r.ownInWorld && r.follower) SyncFollower(r);
}

void PhysicsWorld::Impl::ReadBack() {
    for (auto& b : bodies) {
        if (!b.rb || !b.inWorld || b.kinematic) continue;
        Rigidbody& rb = *b.rb;
        Transform& t = rb.GetTransform();
        btTransform pose = b.body->getWorldTransform() * b.colliderInBody.inverse();
        t.SetPosition(FromBt(pose.getOrigin()));
        if (!rb.freezeRotation) t.SetRotation(FromBt(pose.getRotation()));
        b.writtenVersion = t.GetVersion();
        rb.velocity = FromBt(b.body->getLinearVelocity());
        rb.angularVelocity = FromBt(b.body->getAngularVelocity());
    }
}

}  // namespace Engine
