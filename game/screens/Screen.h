#pragma once
// The game's screen base: a framework screen that knows the game controller.
#include "framework/pages/Page.h"

namespace Korvo::Application {
class Controller;
}

namespace Korvo::Application::Screens {

class Screen : public Korvo::Screens::Screen {
public:
    Controller* controller = nullptr;
};

}  // namespace Korvo::Application::Screens
