#include "framework/node/Base.h"

#include "engine/core/GameObject.h"

namespace Korvo {

void Base::Awake() {
    FillComponents();
}

void Base::FillComponents() {
    Engine::GameObject& o = GetGameObject();
    components.rectTransform = o.GetRectTransform();
    components.spriteRenderer = o.GetComponent<Engine::SpriteRenderer>();
    components.meshRenderer = o.GetComponent<Engine::MeshRenderer>();
    components.imageRenderer = o.GetComponent<Engine::Image>();
    components.canvasRenderer = o.GetComponent<Engine::CanvasGroup>();
    components.trailRenderer = o.GetComponent<Engine::TrailRenderer>();
    components.text = o.GetComponent<Engine::UIText>();
    components.rigidBody = o.GetComponent<Engine::Rigidbody>();
    components.renderer = o.GetComponent<Engine::Renderer>();
    components.button = o.GetComponent<Engine::UIButton>();
}

}  // namespace Korvo
