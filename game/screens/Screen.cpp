#include "game/screens/Screen.h"

#include "framework/helpers/TweenColor.h"
#include "game/core/Controller.h"
#include "game/core/Environment.h"

namespace Korvo::Application::Screens {

void Screen::FadeBackground(double time, double fade) {
    Korvo::Node* background =
        controller && controller->environment ? controller->environment->background : nullptr;
    if (!background) return;
    // Screens hand the backdrop on to each other; the latest fade wins.
    background->StopTweens(false);
    background->Create(true);
    Tweener_Color::Fade(background, time, fade);
    background->Sequence();
}

Engine::AudioSource* Screen::Music() const {
    return controller && controller->environment ? controller->environment->audio.menu : nullptr;
}

int Screen::PreviousState() const {
    return controller ? int(controller->p) : 0;
}

}  // namespace Korvo::Application::Screens
