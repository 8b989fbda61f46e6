#pragma once
// A scene object: name, tag, layer, active flag, a transform and the components it owns.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"

namespace Engine {

class Scene;

class GameObject {
public:
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& GetName() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    const std::string& GetTag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }
    bool CompareTag(std::string_view t) const { return tag == t; }
    int GetLayer() const { return layer; }
    void SetLayer(int value) { layer = value; }

    Transform& GetTransform() const { return *transform; }
    // Null for objects that are not UI objects.
    RectTransform* GetRectTransform() const { return rectTransform; }

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool value);
    bool IsDestroyed() const { return destroyed; }

    Scene& GetScene() const { return *scene; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        if constexpr (std::is_base_of_v<Behaviour, T>)
            static_cast<Behaviour&>(ref).hooks = Behaviour::HooksOf<T>();
        Attach(std::move(owned));
        return ref;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }

    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }

    // Depth first, this object first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : transform->GetChildren())
            if (auto* t = child->GetGameObject().template GetComponentInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }

    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy) return;
        GetComponents(out);
        for (Transform* child : transform->GetChildren())
            child->GetGameObject().GetComponentsInChildren(out, includeInactive);
    }

    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = transform; t; t = t->GetParent())
            if (auto* c = t->GetGameObject().template GetComponent<T>()) return c;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& GetAllComponents() const { return components; }

private:
    friend class Scene;
    GameObject(Scene& owner, std::string name, bool ui);
    void Attach(std::unique_ptr<Component> component);

    Scene* scene;
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool activeSelf = true;
    bool activeInHierarchy = false;
    bool destroyed = false;
    Transform* transform = nullptr;
    RectTransform* rectTransform = nullptr;
    std::vector<std::unique_ptr<Component>> components;
};

}  // namespace Engine
