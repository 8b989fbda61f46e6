#pragma once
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
    Transform& GetTransform() const;
    Scene& GetScene() const;

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value);
    // Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Scene;
    GameObject* owner = nullptr;
    bool enabled = true;
    bool live = false;      // last effective state reported to the scene
    bool observed = false;  // what the observers were last told, so their calls always pair up
};

}  // namespace Engine
