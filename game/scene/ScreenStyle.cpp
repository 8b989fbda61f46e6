#include "game/scene/ScreenStyle.h"

#include <string>

#include "engine/assets/AssetCache.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/UI.h"
#include "framework/pages/Button.h"
#include "framework/pages/ScreenBuilder.h"
#include "framework/pages/Text.h"
#include "game/scene/Tuning.h"
#include "platform/i18n/LocalizationText.h"

namespace Korvo::Application::Scene {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;
using Korvo::Entities::ScreenBuilder;

GameObject& ScreenStyle::Object(GameObject& parent, const char* name) {
    return parent.GetScene().CreateUIObject(name, &parent.GetTransform());
}

GameObject& ScreenStyle::Place(GameObject& o, Vector2 anchor, Vector2 position, Vector2 size) {
    auto& rect = ScreenBuilder::Rect(o);
    rect.SetAnchors(anchor, anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return o;
}

Engine::Image& ScreenStyle::Veil(GameObject& page, const char* name, float alpha) {
    auto& dim = Stretch(Object(page, name)).AddComponent<Engine::Image>();
    dim.color = Engine::Color::Hex(Tuning::Screens::backdrop);
    dim.color.a = alpha;
    return dim;
}

GameObject& ScreenStyle::Stretch(GameObject& o) {
    ScreenBuilder::Rect(o).Stretch();
    return o;
}

Engine::Image& ScreenStyle::Picture(GameObject& o, std::string_view stem, Color tint) {
    auto& image = o.AddComponent<Engine::Image>();
    image.sprite = Engine::AssetCache::Sprite(std::string("UI/") + std::string(stem));
    image.color = tint;
    image.raycastTarget = false;
    return image;
}

GameObject& ScreenStyle::Sprite(GameObject& parent, const char* name, std::string_view stem, Vector2 size,
                                Color tint) {
    GameObject& o = Place(Object(parent, name), {0.5f, 0.5f}, {0, 0}, size);
    Picture(o, stem, tint);
    return o;
}

namespace {
Engine::UIText& Fitting(GameObject& o, std::string_view text, int size, Color color) {
    auto& t = o.AddComponent<Engine::UIText>();
    t.text = text;
    t.fontSize = size;
    t.color = color;
    t.bestFit = true;
    t.minSize = int(float(size) * ScreenStyle::kFit);
    t.wrap = false;
    return t;
}
}  // namespace

Engine::UIText& ScreenStyle::Label(GameObject& parent, const char* name, std::string_view key, int size,
                                   Color color, bool shadow) {
    if (shadow) {
        GameObject& s = Stretch(Object(parent, "Shadow"));
        ScreenBuilder::Rect(s).SetAnchoredPosition({0, -5});
        Fitting(s, key, size, kShadow);
        s.AddComponent<LocalizationText>().key = std::string(key);
    }
    GameObject& o = Stretch(Object(parent, name));
    auto& t = Fitting(o, key, size, color);
    o.AddComponent<LocalizationText>().key = std::string(key);
    return t;
}

Korvo::Entities::Text& ScreenStyle::TextNode(GameObject& parent, const char* name, std::string_view parameter,
                                             int size, Color color) {
    GameObject& o = Stretch(Object(parent, name));
    Fitting(o, parameter, size, color);
    auto& text = o.AddComponent<Korvo::Entities::Text>();
    text.parameter = std::string(parameter);
    return text;
}

void ScreenStyle::Outline(Korvo::Entities::Text& text, float width) {
    if (auto* label = text.GetGameObject().GetComponent<Engine::UIText>()) {
        label->outline = kOutline;
        label->outlineWidth = width;
    }
}

Korvo::Node& ScreenStyle::Group(GameObject& o) {
    o.AddComponent<Engine::CanvasGroup>();
    return o.AddComponent<Korvo::Node>();
}

Korvo::Entities::Button& ScreenStyle::Button(GameObject& parent, const char* name, std::string_view face,
                                             Vector2 size, Engine::AudioSource* click) {
    GameObject& o = Place(Object(parent, name), {0.5f, 0.5f}, {0, 0}, size);
    o.AddComponent<Engine::CanvasGroup>();
    auto& image = Picture(o, face);
    image.raycastTarget = true;
    image.type = Engine::Image::Type::Simple;
    auto& button = o.AddComponent<Korvo::Entities::Button>();
    // A face swap sizes the button to the picture: a face drawn at another size than the
    // picture's own keeps it, and the squash alone shows the press.
    if (image.sprite && image.sprite->Size().x == size.x && image.sprite->Size().y == size.y)
        button.buttonSprites.onPointerDown =
            Engine::AssetCache::Sprite(std::string("UI/") + std::string(face) + "_pressed");
    else
        button.buttonSprites = {};
    button.buttonScale.onPointerDown = {0.92, 0.08};
    button.buttonScale.onPointerUp = {1.0, 0.12};
    button.buttonAudio.onPointerClick = click;
    return button;
}

GameObject& ScreenStyle::Icon(GameObject& parent, std::string_view name, float size, Vector2 offset,
                              Color tint) {
    GameObject& o = Place(Object(parent, "Icon"), {0.5f, 0.5f}, offset, {size, size});
    Picture(o, std::string("icon_") + std::string(name), tint);
    return o;
}

}  // namespace Korvo::Application::Scene
