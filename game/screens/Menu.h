#pragma once
// The menu: the title, the choice of levels or endless, the button row and the hint. A tap on
// its start area begins a run of the chosen type.
#include "engine/core/Math.h"
#include "game/screens/Screen.h"

namespace Korvo::Entities {
class Button;
class Text;
}  // namespace Korvo::Entities

namespace Korvo::Application::Screens {

class Menu : public Screen {
public:
    struct Buttons {
        Korvo::Entities::Button* btnShop = nullptr;
        Korvo::Entities::Button* btnFacebook = nullptr;
        Korvo::Entities::Button* btnPraise = nullptr;
        Korvo::Entities::Button* btnSound = nullptr;
    };
    struct Texts {};

    Buttons buttons;
    Texts texts;
    Korvo::Node* title = nullptr;
    Korvo::Node* nameShade = nullptr;
    Korvo::Node* score = nullptr;
    Korvo::Node* currency = nullptr;
    Korvo::Node* buttom = nullptr;
    Korvo::Node* normalLine = nullptr;
    Korvo::Node* endlessLine = nullptr;
    Korvo::Entities::Text* txtNormal = nullptr;
    Korvo::Entities::Text* txtEndless = nullptr;
    Engine::Color selColor = Engine::Color::White();
    Engine::Color unSelColor{1, 1, 1, 0.5f};
    Korvo::Node* tutorial = nullptr;

    // The start handler (the framework's own OnStart is the wake hook): hides the menu, then GAME.
    virtual void OnStartTap();
    virtual void OnPlay();
    virtual void OnEndless();
    virtual void OnStore();
    virtual void OnMore();
    virtual void OnWheel();
    virtual void OnRate();
    virtual void OnRank();
    virtual void OnFacebook();
    virtual void OnTwitter();
    virtual void OnInstagram();
    virtual void UpdateGameType();

    bool CustomShow() override;
    bool CustomHide() override;
    void OnShow() override;

private:
    // Hides the menu, then changes to `state`.
    void HideTo(int state);
    bool leaving = false;
};

}  // namespace Korvo::Application::Screens
