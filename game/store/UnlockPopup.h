#pragma once
// What the popups that present an unlocked ball or plate share: the layout, the entrance and
// exit, and the action that runs once the popup has closed.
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

class UnlockPopup : public Popup {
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
    virtual void OnClose();

    bool CustomShow() override;
    bool CustomHide() override;
    void OnShow() override;
    void OnHide() override;

protected:
    // Selects the item of `type` at `index` and shows the popup; `action` runs once it has closed.
    void Present(Action action);

private:
    Action closeAction;
    bool studioHeld = false;  // the studio draws the ball while this shows
};

}  // namespace Korvo::Application::Popups
