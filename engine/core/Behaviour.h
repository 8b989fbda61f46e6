#pragma once
// A component with the engine's hooks. Hooks run on the main thread in the order of the frame
// (see Loop); objects are visited in creation order.
#include <type_traits>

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

    // The frame hooks a class overrides: the scene's walks pass over the others, which do nothing.
    enum Hook : uint8_t { kUpdate = 1, kLateUpdate = 2, kFixedUpdate = 4 };
    template <class T>
    static constexpr uint8_t HooksOf() {
        using Plain = void (Behaviour::*)();
        return uint8_t((std::is_same_v<decltype(&T::Update), Plain> ? 0 : kUpdate) |
                       (std::is_same_v<decltype(&T::LateUpdate), Plain> ? 0 : kLateUpdate) |
                       (std::is_same_v<decltype(&T::FixedUpdate), Plain> ? 0 : kFixedUpdate));
    }

private:
    friend class Scene;
    friend class GameObject;
    uint8_t hooks = kUpdate | kLateUpdate | kFixedUpdate;
    bool awoken = false;
    bool started = false;
    bool startQueued = false;
    int sceneSlot = -1;  // its index in the scene's behaviour list
};

}  // namespace Engine
