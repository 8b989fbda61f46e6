#pragma once
// The menu page; a tap on the course starts the run. Its content comes with the menu screen.
#include "game/screens/Screen.h"

namespace Korvo::Application::Screens {

class Menu : public Screen {
public:
    // Hides the menu, then changes to GAME.
    virtual void OnStartTap();
};

}  // namespace Korvo::Application::Screens
