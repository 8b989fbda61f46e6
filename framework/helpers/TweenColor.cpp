#include "framework/helpers/TweenColor.h"

#include "framework/helpers/ColorAccess.h"
#include "framework/helpers/TweenAppend.h"

namespace Korvo {

using Engine::Tween::Tween;

namespace {
Tween FadeValue(Node* node, float* alpha, double time, double fade) {
    if (!alpha) return {};
    return Detail::Append(
        node, Detail::Tweens().To<float>([alpha] { return *alpha; }, [alpha](const float& v) { *alpha = v; },
                                         float(fade), float(time)));
}

Tween ColorValue(Node* node, Engine::Color* color, double time, Engine::Color target) {
    if (!color) return {};
    return Detail::Append(node, Detail::Tweens().To<Engine::Color>(
                                    [color] { return *color; },
                                    [color](const Engine::Color& v) { *color = v; }, target, float(time)));
}
}  // namespace

Tween Tweener_Color::Fade(Node* node, double time, double fade) {
    const auto& c = node->components;
    Engine::Component* first = c.canvasRenderer   ? static_cast<Engine::Component*>(c.canvasRenderer)
                               : c.spriteRenderer ? static_cast<Engine::Component*>(c.spriteRenderer)
                               : c.imageRenderer  ? static_cast<Engine::Component*>(c.imageRenderer)
                               : c.text           ? static_cast<Engine::Component*>(c.text)
                                                  : static_cast<Engine::Component*>(c.renderer);
    return Fade(node, first, time, fade);
}

Tween Tweener_Color::Fade(Node* node, Engine::Component* component, double time, double fade) {
    return FadeValue(node, Detail::AlphaOf(component), time, fade);
}

Tween Tweener_Color::Color(Node* node, double time, double r, double g, double b, double a) {
    return Color(node, time, Engine::Color{float(r), float(g), float(b), float(a)});
}

Tween Tweener_Color::Color(Node* node, double time, Engine::Color color) {
    const auto& c = node->components;
    Engine::Component* first = c.spriteRenderer  ? static_cast<Engine::Component*>(c.spriteRenderer)
                               : c.meshRenderer  ? static_cast<Engine::Component*>(c.meshRenderer)
                               : c.imageRenderer ? static_cast<Engine::Component*>(c.imageRenderer)
                                                 : static_cast<Engine::Component*>(c.text);
    return Color(node, first, time, color);
}

Tween Tweener_Color::Color(Node* node, Engine::Component* component, double time, Engine::Color color) {
    return ColorValue(node, Detail::ColorOf(component), time, color);
}

Tween Tweener_Color::Color(Node* node, Engine::Material* material, double time, Engine::Color color) {
    return ColorValue(node, material ? &material->color : nullptr, time, color);
}

}  // namespace Korvo
