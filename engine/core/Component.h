#pragma once
#include <cstdint>

// Base of everything attached to a GameObject.

namespace Engine {

class GameObject;
class Transform;
class Scene;

class Component {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& GetGameObject() const { return *owner; }
    Transform& GetTransform() const { return *ownerTransform; }
    Scene& GetScene() const;

    // What the engine's base classes make a component, set by their constructors, so the scene
    // and its observers sort components as they come and go without a dynamic_cast each time.
    enum Role : uint8_t {
        kBehaviour = 1,
        kRenderer = 2,
        kCamera = 4,
        kCollider = 8,
        kRigidbody = 16,
        kAudioSource = 32,
    };
    bool HasRole(Role role) const { return (roles & role) != 0; }

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value);
    // Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;

protected:
    Component() = default;
    explicit Component(Role role) : roles(role) {}

private:
    friend class GameObject;
    friend class Scene;
    GameObject* owner = nullptr;
    Transform* ownerTransform = nullptr;  // the owner's, kept here: asked for all through a frame
    uint8_t roles = 0;
    bool enabled = true;
    bool live = false;      // last effective state reported to the scene
    bool observed = false;  // what the observers were last told, so their calls always pair up
};

}  // namespace Engine
