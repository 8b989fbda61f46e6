#pragma once
// The game's screen base: a framework screen that knows the game controller.
#include "framework/pages/Page.h"

namespace Engine {
class AudioSource;
}

namespace Korvo::Application {
class Controller;
}

namespace Korvo::Application::Screens {

class Screen : public Korvo::Screens::Screen {
public:
    Controller* controller = nullptr;

protected:
    // The environment's shared backdrop, faded from where it is now.
    void FadeBackground(double time, double fade);
    // The environment's music source; null without one.
    Engine::AudioSource* Music() const;
    int PreviousState() const;
};

}  // namespace Korvo::Application::Screens
