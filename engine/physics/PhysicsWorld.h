#pragma once
// Rigid-body physics over Bullet. The world watches the scene: colliders and rigid bodies join
// when they become active and leave when they stop being so. Each Step syncs the components
// into the simulation, advances it once and reads the bodies back; DispatchEvents then hands
// contact and trigger starts and ends to the behaviours on both objects.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/FrameStage.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"

namespace Engine {

class Collider;
class GameObject;

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
};

class PhysicsWorld : public SceneObserver {
public:
    // Two colliders touch while some contact point between them is at most this far apart
    // (scene units). A hair above zero, so a body resting under gravity, whose contact
    // distance wobbles around zero, does not flicker between touching and not.
    static constexpr float kTouchDistance = 0.01f;

    // Registers with the scene and takes in what is already active. Destroy it before the scene.
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void SetGravity(Vector3 gravity);
    Vector3 GetGravity() const;

    // One simulation step of dt seconds (the loop's fixed 1/60 s), never subdivided.
    void Step(float dt);
    // Runs the contact and trigger callbacks raised by the steps since the last call.
    void DispatchEvents();

    // Stages for Loop::Slot::PhysicsStep and Loop::Slot::PhysicsEvents.
    FrameStage* StepStage();
    FrameStage* EventsStage();

    // Makes now what the colliders never yet active would make when they first are (their own
    // objects, box and sphere shapes, room in the broadphase), so copies taken out of pools
    // while a level plays take nothing from the heap. Called once the scene is built.
    void Reserve();

    // Closest collider along the ray within maxDistance (triggers only when asked).
    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit,
                 bool hitTriggers = false);

    // Whether the collider takes part in the simulation now.
    bool IsInWorld(const Collider& collider) const;
    // Collision objects in the simulation (bodies, static colliders, trigger followers).
    size_t ObjectCount() const;
    // The colliders that touched this one at the end of the last step.
    void GetTouching(const Collider& collider, std::vector<Collider*>& out) const;

    void OnComponentActivated(Component& component) override;
    void OnComponentDeactivated(Component& component) override;
    void OnComponentDestroyed(Component& component) override;
    void OnHierarchyChanged(Transform& transform) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace Engine
