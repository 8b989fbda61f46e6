#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Physics.h"
#include "engine/core/Rendering.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/MeshShapeCache.h"

namespace Engine {

namespace {

// Broadphase groups: bodies meet everything, static colliders (moving or not) only bodies.
constexpr int kBodyGroup = 1;
constexpr int kStaticGroup = 2;
constexpr int kAllGroups = -1;

constexpr float kMinExtent = 1e-4f;      // a collider scaled to nothing keeps a valid shape
constexpr float kPoseEpsilon = 1e-5f;    // below this a recomputed child pose is noise
constexpr float kCcdThreshold = 0.5f;    // sweep once a step moves more than this × radius
constexpr float kCcdSweptRadius = 0.8f;  // swept sphere, × radius: inside the shape

btVector3 ToBt(Vector3 v) {
    return {v.x, v.y, v.z};
}
Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
btQuaternion ToBt(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}
Quaternion FromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}

Vector3 Abs(Vector3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}
float MaxAbs(Vector3 v) {
    return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}
Vector3 AtLeast(Vector3 v, float m) {
    return {std::max(v.x, m), std::max(v.y, m), std::max(v.z, m)};
}
Vector3 NonZero(Vector3 v) {
    auto fix = [](float f) { return std::fabs(f) < kMinExtent ? (f < 0 ? -kMinExtent : kMinExtent) : f; };
    return {fix(v.x), fix(v.y), fix(v.z)};
}

bool Near(const btTransform& a, const btTransform& b) {
    return (a.getOrigin() - b.getOrigin()).length2() < kPoseEpsilon * kPoseEpsilon &&
           std::fabs(a.getRotation().dot(b.getRotation())) > 1 - kPoseEpsilon;
}

// World placement of an object, without its scale.
btTransform PoseOf(const Transform& t) {
    return btTransform(ToBt(t.GetRotation()), ToBt(t.GetPosition()));
}

// Unity-style drag (speed lost per second, linear in dt) as Bullet's per-second damping.
btScalar DampingFor(float drag, float dt) {
    float keep = std::clamp(1.0f - drag * dt, 0.0f, 1.0f);
    return btScalar(1.0f - std::pow(keep, 1.0f / dt));
}

// Knows which manifolds are the solver's predictive ones (speculative CCD contacts, not
// touches), and keeps their list's memory from step to step.
class DynamicsWorld : public btDiscreteDynamicsWorld {
public:
    DynamicsWorld(btDispatcher* d, btBroadphaseInterface* b, btConstraintSolver* s,
                  btCollisionConfiguration* c)
        : btDiscreteDynamicsWorld(d, b, s, c) {
        m_predictiveManifolds.reserve(16);
    }
    // Bullet releases the previous step's predictive manifolds with clear(), which frees the
    // list, so a fast ball would allocate every step; resize(0) keeps it.
    void createPredictiveContacts(btScalar timeStep) override {
        for (int i = 0; i < m_predictiveManifolds.size(); ++i)
            m_dispatcher1->releaseManifold(m_predictiveManifolds[i]);
        m_predictiveManifolds.resize(0);
        if (m_nonStaticRigidBodies.size() > 0)
            createPredictiveContactsInternal(&m_nonStaticRigidBodies[0], m_nonStaticRigidBodies.size(),
                                             timeStep);
    }
    bool IsPredictive(const btPersistentManifold* m) const {
        for (int i = 0; i < m_predictiveManifolds.size(); ++i)
            if (m_predictiveManifolds[i] == m) return true;
        return false;
    }
};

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

}  // namespace

struct PhysicsWorld::Impl {
    Impl(PhysicsWorld& owner, Scene& s) : scene(s), stepStage(owner, false), eventsStage(owner, true) {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 4096;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 4096;
        config = std::make_unique<btDefaultCollisionConfiguration>(info);
        dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
        broadphase = std::make_unique<btDbvtBroadphase>();
        solver = std::make_unique<btSequentialImpulseConstraintSolver>();
        world =
            std::make_unique<DynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get());
        world->setForceUpdateAllAabbs(false);  // static colliders update their bounds when they move
        world->getDispatchInfo().m_useContinuous = true;
        world->setGravity(ToBt(gravity));
        InstallInternalEdgeCorrection();
        colliders.reserve(512);
        bodies.reserve(16);
        queue.reserve(256);
        events.reserve(256);
    }

    ~Impl() {
        for (auto& b : bodies)
            if (b.inWorld) world->removeRigidBody(b.body.get());
        for (auto& c : colliders) {
            if (c.ownInWorld) world->removeRigidBody(c.object.get());
            if (c.meshShape) meshes.Release(c.meshShape);
        }
    }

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
    uint32_t nextSerial = 1;
    bool stepping = false;
    bool dispatching = false;

    // ---- registry ----

    int BodySlotOf(const Rigidbody* rb) const {
        for (size_t i = 0; i < bodies.size(); ++i)
            if (bodies[i].rb == rb) return int(i);
        return -1;
    }

    bool Alive(int slot, uint32_t serial) const {
        return slot >= 0 && size_t(slot) < colliders.size() && colliders[size_t(slot)].collider &&
               colliders[size_t(slot)].serial == serial && colliders[size_t(slot)].live;
    }

    void Queue(int slot) {
        ColliderRec& r = colliders[size_t(slot)];
        if (r.queued) return;
        r.queued = true;
        queue.push_back(slot);
    }

    void QueueUnder(const Transform& root) {
        for (size_t i = 0; i < colliders.size(); ++i)
            if (colliders[i].collider && colliders[i].live &&
                colliders[i].collider->GetTransform().IsChildOf(root))
                Queue(int(i));
    }

    int RegisterCollider(Collider& c) {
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

    int RegisterBody(Rigidbody& rb) {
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

    // ---- shapes ----

    const std::shared_ptr<Mesh>* MeshOf(const ColliderRec& r) const {
        auto* mc = static_cast<MeshCollider*>(r.collider);
        if (mc->mesh) return &mc->mesh;
        if (auto* mr = mc->GetGameObject().GetComponent<MeshRenderer>(); mr && mr->mesh) return &mr->mesh;
        return nullptr;
    }

    ShapeParams ParamsOf(const ColliderRec& r) const {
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

    // Builds the shape the first time and whenever a mesh collider's mesh changes; false when
    // there is nothing to collide with (a mesh collider without triangles).
    bool EnsureShape(ColliderRec& r, const ShapeParams& p) {
        if (r.kind == Kind::Mesh) {
            Vector3 scale = NonZero(r.collider->GetTransform().GetLossyScale());
            if (r.shape && r.params.mesh == p.mesh && r.params.meshVersion == p.meshVersion &&
                r.meshScale == scale)
                return true;
            if (r.object) r.object->setCollisionShape(nullptr);
            r.shape = nullptr;
            if (r.meshShape) meshes.Release(r.meshShape);
            r.meshShape = nullptr;
            r.meshRef.reset();
            const auto* m = MeshOf(r);
            if (m) r.meshShape = meshes.Acquire(*m, scale);
            if (!r.meshShape) {
                if (!r.warned)
                    std::fprintf(
                        stderr, "physics: mesh collider on '%s' has no triangles; it collides with nothing\n",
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
        if (r.kind == Kind::Sphere)
            r.owned = std::make_unique<btSphereShape>(0.5f);
        else
            r.owned = std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f));
        r.shape = r.owned.get();
        return true;
    }

    // Sizes the shape for the collider's fields and world scale; returns the centre offset in
    // the collider object's frame (scaled, unrotated).
    Vector3 ApplyDims(ColliderRec& r, const ShapeParams& p, Vector3 scale) {
        if (!(scale == r.scale)) r.resized = true;
        r.scale = scale;
        switch (r.kind) {
            case Kind::Box: {
                Vector3 half = AtLeast(Abs(Vector3::Scale(p.size, scale)) * 0.5f, kMinExtent);
                auto* box = static_cast<btBoxShape*>(r.shape);
                btScalar margin =
                    std::min(btScalar(0.04f), btScalar(0.1f) * std::min({half.x, half.y, half.z}));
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

    // Radius that continuous collision sweeps for a body's single convex shape; 0 for none.
    float SweepRadius(const BodyRec& b) const {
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

    void AddOwnObject(ColliderRec& r, int slot, bool follower) {
        if (!r.object) {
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

    // Puts a collider's own object where its transform says; a teleport leaves no velocity.
    void PlaceOwn(ColliderRec& r, bool teleport) {
        const Transform& t = r.collider->GetTransform();
        Vector3 offset = ApplyDims(r, r.params, t.GetLossyScale());
        btTransform pose = PoseOf(t);
        pose.setOrigin(pose * ToBt(offset));
        r.object->setWorldTransform(pose);
        if (teleport) r.object->setInterpolationWorldTransform(pose);
        r.version = t.GetVersion();
        if (r.ownInWorld && !r.object->isActive()) world->updateSingleAabb(r.object.get());
    }

    // Contact points remember where they lie on each shape; once a shape is resized they
    // describe the old one and a touch it no longer reaches would never end. Dropping the
    // object's contact caches makes the next step find its touches afresh.
    void ForgetCachedContacts(btCollisionObject& o) {
        if (btBroadphaseProxy* proxy = o.getBroadphaseHandle())
            broadphase->getOverlappingPairCache()->cleanProxyFromPairs(proxy, dispatcher.get());
    }

    void Attach(int slot, int bodySlot) {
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

    // Takes the body out of the world until its shape is rebuilt at the next sync, so it never
    // points at a shape that is going away.
    void DropBodyShape(BodyRec& b) {
        b.shapeDirty = true;
        if (b.inWorld) {
            world->removeRigidBody(b.body.get());
            b.inWorld = false;
        }
        b.body->setCollisionShape(b.compound.get());
    }

    void Detach(int slot) {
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

    int DesiredBody(const ColliderRec& r) const {
        Rigidbody* rb = r.collider->GetAttachedRigidbody();
        if (!rb) return -1;
        int slot = BodySlotOf(rb);
        return slot >= 0 && bodies[size_t(slot)].live ? slot : -1;
    }

    void ProcessQueue() {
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

    // ---- bodies ----

    // The collider's frame within the frame of its body's object.
    btTransform LocalPose(ColliderRec& r, const BodyRec& b) {
        const Transform& ct = r.collider->GetTransform();
        const Transform& bt = b.rb->GetTransform();
        Vector3 offset = ApplyDims(r, r.params, ct.GetLossyScale());
        if (&ct == &bt) return btTransform(btQuaternion::getIdentity(), ToBt(offset));
        btTransform placed = PoseOf(ct);
        placed.setOrigin(placed * ToBt(offset));
        return PoseOf(bt).inverse() * placed;
    }

    void ApplyMass(BodyRec& b) {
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

    void ApplyCcd(BodyRec& b) {
        float r = SweepRadius(b);
        b.body->setCcdMotionThreshold(r * kCcdThreshold);
        b.body->setCcdSweptSphereRadius(r * kCcdSweptRadius);
    }

    void SetKinematic(BodyRec& b, bool on) {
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

    void RebuildBody(BodyRec& b) {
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

    // Follows size, centre and scale changes of the body's colliders.
    void RefreshSolids(BodyRec& b) {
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

    void ApplyForces(BodyRec& b) {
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

    void SyncBody(BodyRec& b, float dt) {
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

    void SyncFollower(ColliderRec& r) {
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

    void SyncStatic(ColliderRec& r, int slot) {
        ShapeParams p = ParamsOf(r);
        bool paramsChanged = !(p == r.params);
        const Transform& t = r.collider->GetTransform();
        bool moved = t.GetVersion() != r.version;
        if (!paramsChanged && !moved && !r.needsPlacement) return;
        if (paramsChanged) {
            bool rebuild = p.trigger != r.params.trigger || p.mesh != r.params.mesh ||
                           p.meshVersion != r.params.meshVersion;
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
            r.object->setCollisionFlags(r.object->getCollisionFlags() |
                                        btCollisionObject::CF_KINEMATIC_OBJECT);
            r.object->forceActivationState(DISABLE_DEACTIVATION);
            r.moving = true;
        }
        PlaceOwn(r, teleport);
        r.needsPlacement = false;
        if (std::exchange(r.resized, false)) ForgetCachedContacts(*r.object);
    }

    void Sync(float dt) {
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

    void ReadBack() {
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

    // ---- contacts ----

    // The collider behind one side of a manifold point (a compound names its child).
    int SlotOf(const btCollisionObject* o, int childIndex) const {
        if (o->getUserIndex() >= 0) return o->getUserIndex();
        int bodySlot = o->getUserIndex2();
        if (bodySlot < 0 || size_t(bodySlot) >= bodies.size()) return -1;
        const BodyRec& b = bodies[size_t(bodySlot)];
        if (b.solids.empty()) return -1;
        if (b.single || childIndex < 0 || size_t(childIndex) >= b.solids.size()) return b.solids[0];
        return b.solids[size_t(childIndex)];
    }

    Vector3 VelocityOf(const btCollisionObject* o) const {
        int bodySlot = o->getUserIndex2();
        if (bodySlot >= 0) {
            const BodyRec& b = bodies[size_t(bodySlot)];
            if (!b.kinematic) return b.stepVelocity;
        }
        const btRigidBody* rb = btRigidBody::upcast(o);
        return rb ? FromBt(rb->getLinearVelocity()) : Vector3{};
    }

    void CollectTouches() {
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

    void Send(GameObject& target, const TouchEvent& e, Collider& other, const Collision& c, int selfSlot,
              uint32_t selfSerial, int otherSlot, uint32_t otherSerial) {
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

    void Deliver(const TouchEvent& e, bool sideA) {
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

    // ---- leaving ----

    void DeactivateCollider(Collider& c) {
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

    void DeactivateBody(Rigidbody& rb) {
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

    void FreeCollider(Collider& c) {
        DeactivateCollider(c);
        int slot = c.physicsSlot;
        if (slot < 0) return;
        ColliderRec& r = colliders[size_t(slot)];
        if (r.meshShape) meshes.Release(r.meshShape);
        r = ColliderRec{};
        c.physicsSlot = -1;
        freeColliders.push_back(slot);
    }

    void FreeBody(Rigidbody& rb) {
        DeactivateBody(rb);
        int slot = BodySlotOf(&rb);
        if (slot < 0) return;
        bodies[size_t(slot)] = BodyRec{};
        freeBodies.push_back(slot);
    }
};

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

    struct Callback : btCollisionWorld::ClosestRayResultCallback {
        Callback(const btVector3& from, const btVector3& to, bool triggers)
            : ClosestRayResultCallback(from, to), withTriggers(triggers) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
            auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            return withTriggers || o->hasContactResponse();
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
        }
        bool withTriggers;
        int child = -1;
    };
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * maxDistance);
    Callback cb(from, to, hitTriggers);
    w.world->rayTest(from, to, cb);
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
    if (auto* col = dynamic_cast<Collider*>(&c)) {
        int slot = impl->RegisterCollider(*col);
        impl->colliders[size_t(slot)].live = true;
        impl->Queue(slot);
    } else if (auto* rb = dynamic_cast<Rigidbody*>(&c)) {
        int slot = impl->RegisterBody(*rb);
        BodyRec& b = impl->bodies[size_t(slot)];
        b.live = true;
        b.shapeDirty = true;
        b.needsPlacement = true;
        impl->QueueUnder(rb->GetTransform());
    }
}

void PhysicsWorld::OnComponentDeactivated(Component& c) {
    if (auto* col = dynamic_cast<Collider*>(&c))
        impl->DeactivateCollider(*col);
    else if (auto* rb = dynamic_cast<Rigidbody*>(&c))
        impl->DeactivateBody(*rb);
}

void PhysicsWorld::OnComponentDestroyed(Component& c) {
    if (auto* col = dynamic_cast<Collider*>(&c))
        impl->FreeCollider(*col);
    else if (auto* rb = dynamic_cast<Rigidbody*>(&c))
        impl->FreeBody(*rb);
}

void PhysicsWorld::OnHierarchyChanged(Transform& t) {
    impl->QueueUnder(t);
}

}  // namespace Engine
