#include "framework/helpers/NodeColor.h"

#include "engine/assets/AssetCache.h"
#include "framework/helpers/ColorAccess.h"
#include "framework/node/Node.h"

namespace Korvo {

using Detail::AlphaOf;
using Detail::ColorOf;

Engine::Color Node_Color::GetColor(Node* node) {
    const auto& c = node->components;
    if (c.imageRenderer) return c.imageRenderer->color;
    if (c.spriteRenderer) return c.spriteRenderer->color;
    if (c.meshRenderer) return c.meshRenderer->GetMaterial().color;
    return {0, 0, 0, 0};
}

void Node_Color::SetColor(Node* node, double r, double g, double b, double a) {
    SetColor(node, Engine::Color{float(r), float(g), float(b), float(a)});
}

void Node_Color::SetColor(Node* node, Engine::Color color) {
    const auto& c = node->components;
    if (c.spriteRenderer) c.spriteRenderer->color = color;
    if (c.imageRenderer) c.imageRenderer->color = color;
    if (c.meshRenderer) c.meshRenderer->GetMaterial().color = color;
    if (c.text) c.text->color = color;
}

void Node_Color::SetColor(Node*, Engine::Component* component, Engine::Color color) {
    if (Engine::Color* target = ColorOf(component)) *target = color;
}

double Node_Color::GetFade(Node* node) {
    const auto& c = node->components;
    if (c.spriteRenderer) return c.spriteRenderer->color.a;
    if (c.imageRenderer) return c.imageRenderer->color.a;
    if (c.meshRenderer) return c.meshRenderer->GetMaterial().color.a;
    if (c.canvasRenderer) return c.canvasRenderer->alpha;
    if (c.text) return c.text->color.a;
    return 0;
}

double Node_Color::GetFade(Node*, Engine::Component* component) {
    float* a = AlphaOf(component);
    return a ? *a : 0.0;
}

void Node_Color::SetFade(Node* node, double fade) {
    const auto& c = node->components;
    Engine::Component* first = c.canvasRenderer   ? static_cast<Engine::Component*>(c.canvasRenderer)
                               : c.spriteRenderer ? static_cast<Engine::Component*>(c.spriteRenderer)
                               : c.imageRenderer  ? static_cast<Engine::Component*>(c.imageRenderer)
                               : c.meshRenderer   ? static_cast<Engine::Component*>(c.meshRenderer)
                                                  : static_cast<Engine::Component*>(c.text);
    SetFade(node, first, fade);
}

void Node_Color::SetFade(Node*, Engine::Component* component, double fade) {
    if (float* a = AlphaOf(component)) *a = float(fade);
}

void Node_Color::SetPrite(Node* node, std::string_view path) {
    if (Engine::Image* image = node->components.imageRenderer)
        image->sprite = Engine::AssetCache::Sprite(path);
}

void Material_Color::SetColor(Engine::Material* material, double r, double g, double b) {
    if (material) material->color = {float(r), float(g), float(b), 1};
}

void Material_Color::SetColor(Engine::Material* material, Engine::Color color) {
    SetColor(material, color.r, color.g, color.b);
}

}  // namespace Korvo
