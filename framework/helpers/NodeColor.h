#pragma once
// Immediate colour and alpha helpers. Which component they act on, and in what order they look,
// differs per operation on purpose (a node with a canvas group fades through the group).
#include <string_view>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Korvo {

class Node;

struct Node_Color {
    static Engine::Color GetColor(Node* node);
    static void SetColor(Node* node, double r, double g, double b, double a);
    static void SetColor(Node* node, Engine::Color color);
    static void SetColor(Node* node, Engine::Component* component, Engine::Color color);
    static double GetFade(Node* node);
    static double GetFade(Node* node, Engine::Component* component);
    static void SetFade(Node* node, double fade);
    static void SetFade(Node* node, Engine::Component* component, double fade);
    // Sets the UI image's sprite from a resource path without resizing it.
    static void SetPrite(Node* node, std::string_view path);
};

struct Material_Color {
    // The alpha is always 1.
    static void SetColor(Engine::Material* material, double r, double g, double b);
    static void SetColor(Engine::Material* material, Engine::Color color);
};

}  // namespace Korvo
