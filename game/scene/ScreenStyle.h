#pragma once
// The one look of the play screens: placing, pictures from data/UI, localised labels that shrink
// to fit, text nodes, and pressable buttons with a face, a pressed face, a squash and a click.
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace Engine {
class AudioSource;
class GameObject;
class Image;
class UIText;
}  // namespace Engine

namespace Korvo {
class Node;
}
namespace Korvo::Entities {
class Button;
class Text;
}  // namespace Korvo::Entities

namespace Korvo::Application {
class Controller;
}

namespace Korvo::Application::Scene {

class ScreenStyle {
public:
    // Ink for text on light faces, and the accents.
    static constexpr Engine::Color kInk{0.227f, 0.208f, 0.314f, 1};
    static constexpr Engine::Color kGold{1, 0.725f, 0, 1};
    static constexpr Engine::Color kShadow{0.08f, 0.06f, 0.16f, 0.55f};
    static constexpr Engine::Color kOutline{0.08f, 0.06f, 0.16f, 0.85f};
    static constexpr float kFit = 0.45f;  // best fit never goes below this share of the size

    // A UI child of `parent`.
    static Engine::GameObject& Object(Engine::GameObject& parent, const char* name);
    // Anchored at the fractions `anchor` of the parent (pivot in the middle).
    static Engine::GameObject& Place(Engine::GameObject& o, Engine::Vector2 anchor, Engine::Vector2 position,
                                     Engine::Vector2 size);
    static Engine::GameObject& Stretch(Engine::GameObject& o);
    // A page `name` over the whole canvas carrying its screen or popup, which knows the controller.
    template <class T>
    static T& Page(Engine::GameObject& canvas, const char* name, Controller* controller) {
        auto& page = Stretch(Object(canvas, name)).AddComponent<T>();
        page.controller = controller;
        return page;
    }
    // A child `name` over the whole page in the shared backdrop colour at `alpha`; as an image
    // it takes the pointer, so what lies under it gets none.
    static Engine::Image& Veil(Engine::GameObject& page, const char* name, float alpha);
    // The sprite "UI/<stem>" on the object; none when the file is missing.
    static Engine::Image& Picture(Engine::GameObject& o, std::string_view stem,
                                  Engine::Color tint = Engine::Color::White());
    static Engine::GameObject& Sprite(Engine::GameObject& parent, const char* name, std::string_view stem,
                                      Engine::Vector2 size, Engine::Color tint = Engine::Color::White());
    // A label filling `parent`, translated from its English key when it starts, shrinking to
    // fit long translations; with a soft drop shadow when `shadow`.
    static Engine::UIText& Label(Engine::GameObject& parent, const char* name, std::string_view key, int size,
                                 Engine::Color color = Engine::Color::White(), bool shadow = false);
    // A text node filling `parent` with template `parameter`, shrinking to fit.
    static Korvo::Entities::Text& TextNode(Engine::GameObject& parent, const char* name,
                                           std::string_view parameter, int size,
                                           Engine::Color color = Engine::Color::White());
    // A node that fades as one (a canvas group) with its children.
    // A dark edge round a text's glyphs, `width` canvas units wide, for texts over the course.
    static void Outline(Korvo::Entities::Text& text, float width);
    static Korvo::Node& Group(Engine::GameObject& o);
    // A button whose face is "UI/<face>" (and "UI/<face>_pressed" while held), fading as one.
    static Korvo::Entities::Button& Button(Engine::GameObject& parent, const char* name,
                                           std::string_view face, Engine::Vector2 size,
                                           Engine::AudioSource* click);
    // An icon "UI/icon_<name>" centred on `parent` at `offset`.
    static Engine::GameObject& Icon(Engine::GameObject& parent, std::string_view name, float size,
                                    Engine::Vector2 offset = {0, 0},
                                    Engine::Color tint = Engine::Color::White());
};

}  // namespace Korvo::Application::Scene
