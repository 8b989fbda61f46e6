#pragma once
// The small pieces a screen's Build is made of: coloured panels, labels that fill their parent,
// empty areas spanning part of a parent. Each is a UI child of `parent`, in parent's scene.
#include <string_view>

#include "engine/core/Math.h"

namespace Engine {
class GameObject;
class RectTransform;
class UIText;
}  // namespace Engine

namespace Korvo::Entities {

class ScreenBuilder {
public:
    static Engine::RectTransform& Rect(Engine::GameObject& object);
    // A child showing a plain image of `color` (and so taking the pointer events over it).
    static Engine::GameObject& Panel(Engine::GameObject& parent, const char* name, Engine::Color color);
    // A child filling `parent` with white text of `size`.
    static Engine::UIText& Label(Engine::GameObject& parent, const char* name, std::string_view text,
                                 int size);
    // An empty child spanning the parent's fractions from `min` to `max`.
    static Engine::GameObject& Area(Engine::GameObject& parent, const char* name, Engine::Vector2 min,
                                    Engine::Vector2 max);
};

}  // namespace Korvo::Entities
