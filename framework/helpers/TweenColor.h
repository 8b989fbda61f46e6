#pragma once
// Colour and fade tweens. A node with no colour-bearing component gets no tween (none is returned
// and nothing is appended, so a following Finish runs without waiting).
#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace Korvo {

class Node;

struct Tweener_Color {
    static Engine::Tween::Tween Fade(Node* node, double time, double fade);
    static Engine::Tween::Tween Fade(Node* node, Engine::Component* component, double time, double fade);
    static Engine::Tween::Tween Color(Node* node, double time, double r, double g, double b, double a);
    static Engine::Tween::Tween Color(Node* node, double time, Engine::Color color);
    static Engine::Tween::Tween Color(Node* node, Engine::Component* component, double time,
                                      Engine::Color color);
    static Engine::Tween::Tween Color(Node* node, Engine::Material* material, double time,
                                      Engine::Color color);
};

}  // namespace Korvo
