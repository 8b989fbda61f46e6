#include "framework/helpers/ColorAccess.h"

#include "engine/core/Rendering.h"
#include "engine/core/UI.h"

namespace Korvo::Detail {

Engine::Color* ColorOf(Engine::Component* c) {
    if (!c) return nullptr;
    if (auto* s = dynamic_cast<Engine::SpriteRenderer*>(c)) return &s->color;
    if (auto* t = dynamic_cast<Engine::TextMesh*>(c)) return &t->color;
    if (auto* g = dynamic_cast<Engine::Graphic*>(c)) return &g->color;
    if (auto* cam = dynamic_cast<Engine::Camera*>(c)) return &cam->backgroundColor;
    if (auto* r = dynamic_cast<Engine::Renderer*>(c)) return &r->GetMaterial().color;
    return nullptr;
}

float* AlphaOf(Engine::Component* c) {
    if (auto* g = dynamic_cast<Engine::CanvasGroup*>(c)) return &g->alpha;
    Engine::Color* color = ColorOf(c);
    return color ? &color->a : nullptr;
}

}  // namespace Korvo::Detail
