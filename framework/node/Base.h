#pragma once
// Caches the engine components of its object once, when the object first wakes.
#include "engine/core/Behaviour.h"
#include "engine/core/Physics.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Rendering.h"
#include "engine/core/UI.h"

namespace Korvo {

class Base : public Engine::Behaviour {
public:
    struct Components {
        Engine::RectTransform* rectTransform = nullptr;
        Engine::SpriteRenderer* spriteRenderer = nullptr;
        Engine::MeshRenderer* meshRenderer = nullptr;
        Engine::Image* imageRenderer = nullptr;
        Engine::CanvasGroup* canvasRenderer = nullptr;
        Engine::TrailRenderer* trailRenderer = nullptr;
        Engine::UIText* text = nullptr;
        Engine::Rigidbody* rigidBody = nullptr;
        Engine::Renderer* renderer = nullptr;
        Engine::UIButton* button = nullptr;
    };

    void Awake() override;
    virtual Components GetComponents() const { return components; }

    Components components;

protected:
    void FillComponents();
};

}  // namespace Korvo
