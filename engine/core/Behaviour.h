#pragma once
// A component with the engine's hooks. Hooks run on the main thread in the order of the frame
// (see Loop); objects are visited in creation order.
#include "engine/core/Component.h"

namespace Engine {

class Collider;
struct Collision;

class Behaviour : public Component {
public:
    Behaviour() : Component(kBehaviour) {}
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationFocus(bool) {}

    // Seconds this logic frame covers, from the loop running the scene.
    float DeltaTime() const;

    bool HasAwoken() const { return awoken; }
    bool HasStarted() const { return started; }

private:
    friend class Scene;
    bool awoken = false;
    bool started = false;
    bool startQueued = false;
    int sceneSlot = -1;  // its index in the scene's behaviour list
};

}  // namespace Engine
