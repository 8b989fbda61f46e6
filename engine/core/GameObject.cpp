#include "engine/core/GameObject.h"

#include "engine/core/Scene.h"

namespace Engine {

GameObject::GameObject(Scene& owner, std::string objectName, bool ui)
    : scene(&owner), name(std::move(objectName)) {
    std::unique_ptr<Transform> t;
    if (ui) {
        auto rt = std::make_unique<RectTransform>();
        rectTransform = rt.get();
        t = std::move(rt);
    } else {
        t = std::make_unique<Transform>();
    }
    transform = t.get();
    transform->owner = this;
    transform->ownerTransform = transform;
    components.push_back(std::move(t));
}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool value) {
    if (activeSelf == value || destroyed) return;
    activeSelf = value;
    scene->OnActiveChanged(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& ref = *component;
    ref.owner = this;
    ref.ownerTransform = transform;
    components.push_back(std::move(component));
    scene->OnAttached(*this, ref);
}

}  // namespace Engine
