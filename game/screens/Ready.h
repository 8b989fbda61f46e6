#pragma once
// The ready prompt: a dimmed course and a hint that a touch starts the run.
#include "game/screens/Screen.h"

namespace Korvo::Application::Screens {

class Ready : public Screen {
public:
    Korvo::Node* tutorial = nullptr;

    bool CustomShow() override;
    bool CustomHide() override;
    // A touch on the play area while READY: hide, then GAME.
    virtual void OnTouch();
};

}  // namespace Korvo::Application::Screens
