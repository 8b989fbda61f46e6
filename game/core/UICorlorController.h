#pragma once
// Recolours the interface materials and swaps the title and wheel sprites to the colour scheme.
#include <memory>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Behaviour.h"

namespace Korvo {
class Node;
}

namespace Korvo::Application {

class Controller;

class UICorlorController : public Engine::Behaviour {
public:
    using SpriteRef = std::shared_ptr<Engine::Sprite>;

    Controller* controller = nullptr;
    Engine::Material* menuMaterial = nullptr;
    Engine::Material* fontMaterial = nullptr;
    std::vector<Engine::Color> colors;  // one per colour scheme
    Korvo::Node* imgTitle = nullptr;
    Korvo::Node* imgWheelBg = nullptr;
    Korvo::Node* imgWheel = nullptr;
    std::vector<SpriteRef> spTitles;
    std::vector<SpriteRef> spWheelBg;
    std::vector<SpriteRef> spWheel;

    void UpdateUIColor();
};

}  // namespace Korvo::Application
