#pragma once
// The popup that presents a known item as it is unlocked: Show selects it at once and the
// action runs when the popup has closed.
#include <cstdint>

#include "game/screens/Popup.h"
#include "game/store/Item.h"

namespace Engine {
class AudioSource;
}

namespace Korvo::Entities {
class Button;
class Text;
}  // namespace Korvo::Entities

namespace Korvo::Application::Popups {

class UnlockIndex : public Popup {
public:
    struct Buttons {
        Korvo::Entities::Button* close = nullptr;
    };
    struct Texts {
        Korvo::Entities::Text* title1 = nullptr;  // for a ball
        Korvo::Entities::Text* title2 = nullptr;  // for a plate
    };
    struct Audio {
        Engine::AudioSource* action = nullptr;
    };

    Buttons buttons;
    Texts texts;
    Korvo::Node* background = nullptr;
    Korvo::Node* decoration = nullptr;
    Korvo::Node* element1 = nullptr;  // the ball picture
    Korvo::Node* element2 = nullptr;  // the plate picture
    Audio audio;
    Item::Type type = Item::Type::NONE;
    int32_t index = 0;

    using Popup::Show;
    virtual void Show(int index, Item::Type type, Action action) = 0;
    virtual void OnClose() = 0;
};

}  // namespace Korvo::Application::Popups
