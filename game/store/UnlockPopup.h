#pragma once
// What the popups that present a ball or plate as it is won share: the layout, the entrance and
// exit, and the action that runs once the popup has closed. The new-ball offer adds its two
// buttons and the choice between them.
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
        Korvo::Entities::Button* btnVideo = nullptr;  // the new-ball offer's only
        Korvo::Entities::Button* btnCoin = nullptr;   // the new-ball offer's only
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
    // Shows the popup as it stands; `action` runs once it has closed.
    void Open(Action action);
    // The button that rises beside close (from `offerFrom`), the other offers removed; none here.
    virtual Korvo::Node* Offer() { return nullptr; }

    double closeFrom = 300;
    double offerFrom = 0;

private:
    Action closeAction;
    bool studioHeld = false;  // the studio draws the ball while this shows
};

}  // namespace Korvo::Application::Popups
