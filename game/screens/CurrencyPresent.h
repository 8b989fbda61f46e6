#pragma once
// The present popup: 50 coins as it opens and, for a rewarded video, a second opening with 50
// more.
#include <cstdint>

#include "game/screens/Popup.h"

namespace Engine {
class AudioSource;
}

namespace Korvo::Entities {
class Button;
class Text;
}  // namespace Korvo::Entities

namespace Korvo::Application::Popups {

class CurrencyPresent : public Popup {
public:
    enum Type : int32_t { NONE = 0, FIRST = 1, SECOND = 2 };
    struct Buttons {
        Korvo::Entities::Button* action = nullptr;  // watch a video for more
        Korvo::Entities::Button* close = nullptr;
    };
    struct Texts {
        Korvo::Entities::Text* currency = nullptr;
    };
    struct Audio {
        Engine::AudioSource* action = nullptr;  // the coins are granted
    };
    static constexpr int kCoins = 50;

    Buttons buttons;
    Texts texts;
    Korvo::Node* currency = nullptr;     // the coin icon
    Korvo::Node* background = nullptr;   // the dimmed backdrop the burst flies over
    Korvo::Node* decoration1 = nullptr;  // rays
    Korvo::Node* decoration2 = nullptr;  // glow
    Audio audio;
    Type type = NONE;

    virtual void Show(Type type);
    using Popup::Show;
    virtual void OnAction();
    virtual void OnClose();

    bool CustomShow() override;
    bool CustomHide() override;
    void OnShow() override;
    void OnHide() override;

private:
    void Grant();
    bool granted = true;
    bool closing = false;
};

}  // namespace Korvo::Application::Popups
