#pragma once
// Recolours the interface to the colour scheme: the menu material tints the interface images
// and the font material the texts that take the scheme, and the title and wheel show the
// scheme's own pictures.
#include <memory>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Behaviour.h"

namespace Engine {
class GameObject;
class Image;
class UIText;
}  // namespace Engine

namespace Korvo {
class Node;
}

namespace Korvo::Application {

class Controller;

class UICorlorController : public Engine::Behaviour {
public:
    using SpriteRef = std::shared_ptr<Engine::Sprite>;
    using MaterialRef = std::shared_ptr<Engine::Material>;

    Controller* controller = nullptr;
    MaterialRef menuMaterial = std::make_shared<Engine::Material>();
    MaterialRef fontMaterial = std::make_shared<Engine::Material>();
    std::vector<Engine::Color> colors;  // one per colour scheme
    Korvo::Node* imgTitle = nullptr;
    Korvo::Node* imgWheelBg = nullptr;
    Korvo::Node* imgWheel = nullptr;
    std::vector<SpriteRef> spTitles;
    std::vector<SpriteRef> spWheelBg;
    std::vector<SpriteRef> spWheel;

    void UpdateUIColor();

    // The controller's colours, or null when it has none.
    static UICorlorController* Of(Controller* controller);
    // An image that takes the scheme: its own colour is multiplied by the menu material's.
    void Take(Engine::Image& image) const;
    // A text that takes the scheme: its own colour is multiplied by the font material's.
    void Take(Engine::UIText& text) const;
    // The object's image and text, whichever it has.
    void Take(Engine::GameObject& object) const;
};

}  // namespace Korvo::Application
