#pragma once
// The settings screen: sound, music and vibration switches, the social links and the
// interstitial button. Closing it goes back to where it was opened from.
#include "game/screens/Screen.h"

namespace Korvo::Entities {
class Button;
class Text;
}  // namespace Korvo::Entities

namespace Korvo::Application::Entities {
class SwitchButton;
}

namespace Korvo::Application::Screens {

class More : public Screen {
public:
    struct Buttons {
        Korvo::Entities::Button* close = nullptr;
        Entities::SwitchButton* sound = nullptr;
        Entities::SwitchButton* music = nullptr;
        Entities::SwitchButton* vibration = nullptr;
    };
    struct Texts {
        Korvo::Entities::Text* title = nullptr;
        Korvo::Entities::Text* sound = nullptr;
        Korvo::Entities::Text* music = nullptr;
        Korvo::Entities::Text* vibration = nullptr;
    };

    Buttons buttons;
    Texts texts;
    Korvo::Node* decoration1 = nullptr;
    Korvo::Node* background = nullptr;

    bool CustomShow() override;
    bool CustomHide() override;

    virtual void OnClose();
    virtual void OnSound();
    virtual void OnMusic();
    virtual void OnVibration();
    virtual void OnFacebook();
    virtual void OnTwitter();
    virtual void OnInstagram();
    virtual void OnMediations();

    // The switches as the stored settings say, without animation; the vibration row only
    // where the device can vibrate.
    void UpdateButtons();
    void UpdateSound();
    void UpdateMusic();
    void UpdateVibration();
};

}  // namespace Korvo::Application::Screens
