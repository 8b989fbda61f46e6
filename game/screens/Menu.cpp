#include "game/screens/Menu.h"

#include "game/core/Controller.h"

namespace Korvo::Application::Screens {

void Menu::OnStartTap() {
    Hide([this] {
        if (controller) controller->ChangeState(Controller::GAME, 0);
    });
}

}  // namespace Korvo::Application::Screens
