#pragma once
// The in-game page. Its score, level and progress displays come with the in-game screen.
#include "game/screens/Screen.h"

namespace Korvo::Application::Screens {

class Game : public Screen {
public:
    virtual void OnLose() {}
    virtual void OnWin() {}
    virtual void UpdateData() {}
};

}  // namespace Korvo::Application::Screens
