#pragma once
// The mission-reward popup, shown before the finish screen whenever the current mission is
// complete: it pays the mission's coins with a burst of coins, and its close leads to FINISH.
#include "game/screens/Popup.h"

namespace Engine {
class AudioSource;
}

namespace Korvo::Entities {
class Button;
class Text;
}  // namespace Korvo::Entities

namespace Korvo::Application::Popups {

class CurrencyMission : public Popup {
public:
    struct Buttons {
        Korvo::Entities::Button* close = nullptr;
    };
    struct Audio {
        Engine::AudioSource* action = nullptr;  // played as the coins are paid
    };

    Buttons buttons;
    Audio audio;
    Korvo::Entities::Text* text = nullptr;  // the reward
    Korvo::Node* mission = nullptr;         // the banner
    Korvo::Node* currency = nullptr;        // the coin picture
    Korvo::Node* background = nullptr;
    Korvo::Node* decoration1 = nullptr;  // rays
    Korvo::Node* decoration2 = nullptr;  // glow

    virtual void OnClose();

    bool CustomShow() override;
    bool CustomHide() override;
    void OnShow() override;
    void OnHide() override;

    // The coins this show pays (the current mission's reward when it opened).
    int Reward() const { return reward; }
    bool Paid() const { return paid; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void Centred();
    void Pay();
    void Down();
    int reward = 0;
    bool paid = true;
    bool closing = false;
};

}  // namespace Korvo::Application::Popups
