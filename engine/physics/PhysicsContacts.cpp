// PhysicsWorld's contacts: touches read from Bullet's manifolds and delivered to behaviours.
#include "engine/physics/detail/PhysicsWorldImpl.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Physics.h"
#include "engine/physics/Collider.h"
#include "engine/physics/detail/BulletMath.h"

namespace Engine {

using namespace PhysicsDetail;

// ---- contacts ----

int PhysicsWorld::Impl::SlotOf(const btCollisionObject* o, int childIndex) const {
    if (o->getUserIndex() >= 0) return o->getUserIndex();
    int bodySlot = o->getUserIndex2();
    if (bodySlot < 0 || size_t(bodySlot) >= bodies.size()) return -1;
    const BodyRec& b = bodies[size_t(bodySlot)];
    if (b.solids.empty()) return -1;
    if (b.single || childIndex < 0 || size_t(childIndex) >= b.solids.size()) return b.solids[0];
    return b.solids[size_t(childIndex)];
}

Vector3 PhysicsWorld::Impl::VelocityOf(const btCollisionObject* o) const {
    int bodySlot = o->getUserIndex2();
    if (bodySlot >= 0) {
        const BodyRec& b = bodies[size_t(bodySlot)];
        if (!b.kinematic) return b.stepVelocity;
    }
    const btRigidBody* rb = btRigidBody::upcast(o);
    return rb ? FromBt(rb->getLinearVelocity()) : Vector3{};
}

void PhysicsWorld::Impl::CollectTouches() {
    const int count = dispatcher->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0 || world->IsPredictive(m)) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        for (int p = 0; p < points; ++p) {
            const btManifoldPoint& pt = m->getContactPoint(p);
            if (pt.getDistance() > kTouchDistance) continue;
            int s0 = SlotOf(o0, pt.m_index0), s1 = SlotOf(o1, pt.m_index1);
            if (s0 < 0 || s1 < 0 || s0 == s1) continue;
            const ColliderRec& r0 = colliders[size_t(s0)];
            const ColliderRec& r1 = colliders[size_t(s1)];
            if (!r0.live || !r1.live || (r0.body >= 0 && r0.body == r1.body)) continue;
            TouchRecord t;
            t.serialA = r0.serial;
            t.serialB = r1.serial;
            t.slotA = s0;
            t.slotB = s1;
            t.trigger = r0.params.trigger || r1.params.trigger;
            t.distance = float(pt.getDistance());
            t.point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
            t.normal = FromBt(pt.m_normalWorldOnB);
            t.relativeVelocity = VelocityOf(o0) - VelocityOf(o1);
            tracker.Observe(t);
        }
    }
    tracker.End(events);
}

void PhysicsWorld::Impl::Send(GameObject& target, const TouchEvent& e, Collider& other, const Collision& c,
                              int selfSlot, uint32_t selfSerial, int otherSlot, uint32_t otherSerial) {
    const auto& comps = target.GetAllComponents();
    for (size_t i = 0; i < comps.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(comps[i].get());
        if (!b || !b->IsActiveAndEnabled()) continue;
        if (e.touch.trigger)
            e.start ? b->OnTriggerEnter(other) : b->OnTriggerExit(other);
        else
            e.start ? b->OnCollisionEnter(c) : b->OnCollisionExit(c);
        if (!Alive(selfSlot, selfSerial) || !Alive(otherSlot, otherSerial)) return;
    }
}

void PhysicsWorld::Impl::Deliver(const TouchEvent& e, bool sideA) {
    const TouchRecord& t = e.touch;
    int self = sideA ? t.slotA : t.slotB, other = sideA ? t.slotB : t.slotA;
    uint32_t selfSerial = sideA ? t.serialA : t.serialB, otherSerial = sideA ? t.serialB : t.serialA;
    if (!Alive(self, selfSerial) || !Alive(other, otherSerial)) return;
    Collider& otherCollider = *colliders[size_t(other)].collider;
    Collision c;
    c.gameObject = &otherCollider.GetGameObject();
    c.collider = &otherCollider;
    c.point = t.point;
    c.normal = sideA ? t.normal : -t.normal;
    c.relativeVelocity = sideA ? t.relativeVelocity : -t.relativeVelocity;
    GameObject& own = colliders[size_t(self)].collider->GetGameObject();
    int bodySlot = colliders[size_t(self)].body;
    GameObject* bodyObject = bodySlot >= 0 ? &bodies[size_t(bodySlot)].rb->GetGameObject() : nullptr;
    Send(own, e, otherCollider, c, self, selfSerial, other, otherSerial);
    if (bodyObject && bodyObject != &own && Alive(self, selfSerial) && Alive(other, otherSerial))
        Send(*bodyObject, e, otherCollider, c, self, selfSerial, other, otherSerial);
}

}  // namespace Engine
