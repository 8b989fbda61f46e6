#pragma once
// The game's popup base: a framework popup that knows the game controller.
#include "framework/pages/Page.h"

namespace Korvo::Application {
class Controller;
}

namespace Korvo::Application::Popups {

class Popup : public Korvo::Popups::Popup {
public:
    Controller* controller = nullptr;
};

}  // namespace Korvo::Application::Popups
