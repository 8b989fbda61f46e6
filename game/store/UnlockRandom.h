#pragma once
// The popup that picks a random item still to be won (or an owned one once all are), selects it,
// charges its price when asked, and presents it; the action runs when the popup has closed.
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

namespace Korvo::Application {
class StoreStudio;
}

namespace Korvo::Application::Popups {

class UnlockRandom : public Popup {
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

    StoreStudio* studio = nullptr;  // draws the ball picture
    int slot = -1;

    using Popup::Show;
    // With `currency`, the item's price is spent; the balance is the caller's concern.
    virtual void Show(Item::Type type, Action action, bool currency);
    virtual void OnClose();

    bool CustomShow() override;
    bool CustomHide() override;
    void OnShow() override;
    void OnHide() override;

private:
    Action closeAction;  // the action given to Show, run once the popup has closed
};

}  // namespace Korvo::Application::Popups
