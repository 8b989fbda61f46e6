#include "framework/pages/ScreenBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/UI.h"

namespace Korvo::Entities {

Engine::RectTransform& ScreenBuilder::Rect(Engine::GameObject& object) {
    return *object.GetRectTransform();
}

Engine::GameObject& ScreenBuilder::Panel(Engine::GameObject& parent, const char* name, Engine::Color color) {
    Engine::GameObject& o = parent.GetScene().CreateUIObject(name, &parent.GetTransform());
    o.AddComponent<Engine::Image>().color = color;
    return o;
}

Engine::UIText& ScreenBuilder::Label(Engine::GameObject& parent, const char* name, std::string_view text,
                                     int size) {
    Engine::GameObject& o = parent.GetScene().CreateUIObject(name, &parent.GetTransform());
    Rect(o).Stretch();
    auto& t = o.AddComponent<Engine::UIText>();
    t.text = text;
    t.fontSize = size;
    t.color = Engine::Color::White();
    return t;
}

Engine::GameObject& ScreenBuilder::Area(Engine::GameObject& parent, const char* name, Engine::Vector2 min,
                                        Engine::Vector2 max) {
    Engine::GameObject& o = parent.GetScene().CreateUIObject(name, &parent.GetTransform());
    Rect(o).SetAnchors(min, max);
    Rect(o).SetSizeDelta({0, 0});
    return o;
}

}  // namespace Korvo::Entities
