#pragma once
// The pause popup over the in-game screen: resume, restart, menu or the settings screen.
#include "game/screens/Popup.h"

namespace Korvo::Entities {
class Button;
class Text;
}  // namespace Korvo::Entities

namespace Korvo::Application::Popups {

class Pause : public Popup {
public:
    struct Buttons {
        Korvo::Entities::Button* resume = nullptr;
    };
    struct Texts {
        Korvo::Entities::Text* title = nullptr;
    };

    Buttons buttons;
    Texts texts;

    // Drawn and removed with the in-game screen; takes its pause button away while up.
    bool CustomShow() override;
    bool CustomHide() override;
    void OnShow() override;
    void OnHide() override;

    virtual void OnClose();
    // A fresh run of the same level, not counted as lost.
    virtual void OnRestart();
    virtual void OnMenu();
    // The settings screen over the paused run.
    virtual void OnMore();

private:
    // Covers the screen with the environment's foreground, runs `atCover`, then uncovers.
    void Flash(Action atCover);
};

}  // namespace Korvo::Application::Popups
