#pragma once
// The offer of a ball for 200 coins or a rewarded video; taking it opens the unlock popup for
// the ball. Nothing is selected by the offer itself; the action runs when it has closed.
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

class UnlockNewBall : public Popup {
public:
    struct Buttons {
        Korvo::Entities::Button* close = nullptr;
        Korvo::Entities::Button* btnVideo = nullptr;
        Korvo::Entities::Button* btnCoin = nullptr;
    };
    struct Texts {
        Korvo::Entities::Text* title1 = nullptr;
    };
    struct Audio {
        Engine::AudioSource* action = nullptr;
    };

    static constexpr int kPrice = 200;

    Buttons buttons;
    Texts texts;
    Korvo::Node* background = nullptr;
    Korvo::Node* decoration = nullptr;
    Korvo::Node* element1 = nullptr;  // the ball picture
    Audio audio;
    Item::Type type = Item::Type::NONE;
    int32_t index = 0;
    bool checkCoin = false;  // the coin option may be offered

    StoreStudio* studio = nullptr;
    int slot = -1;

    using Popup::Show;
    // A random ball still to be won.
    virtual void Show(Item::Type type, Action action);
    // Ball `index`, for coins or a video.
    virtual void Show(Item::Type type, int index, Action action);
    virtual void OnClose();
    virtual void OnVideo();
    virtual void OnCoin();

    bool CustomShow() override;
    bool CustomHide() override;
    void OnShow() override;
    void OnHide() override;

private:
    // The coins or the video paid: the unlock popup presents the ball, then this one closes.
    void Take();
    void Open();
    Action closeAction;
    bool studioHeld = false;  // the studio draws the ball while this shows
};

}  // namespace Korvo::Application::Popups
