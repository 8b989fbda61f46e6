#include "game/screens/Ready.h"

#include "framework/helpers/NodeColor.h"
#include "framework/helpers/TweenColor.h"
#include "framework/helpers/TweenMisc.h"
#include "game/core/Controller.h"

namespace Korvo::Application::Screens {

bool Ready::CustomShow() {
    Create(true);  // its parts wake with it before they are placed
    FadeBackground(0.5, 0.4);
    if (tutorial) {
        tutorial->Create(true);
        Node_Color::SetFade(tutorial, 0);
        Tweener_Color::Fade(tutorial, 0.1, 1);
        tutorial->Sequence();
    }
    return false;
}

bool Ready::CustomHide() {
    if (tutorial) {
        Tweener_Color::Fade(tutorial, 0.1, 0);
        tutorial->Sequence();
    }
    Tweener_Delay::Delay(this, 0.1);
    Tweener_Misc::Finish(this, [this] {
        OnHide();
        Destroy(true);
    });
    Sequence();
    return true;
}

void Ready::OnTouch() {
    if (!controller || controller->state != Controller::READY) return;
    Hide([this] { controller->ChangeState(Controller::GAME, 0); });
}

}  // namespace Korvo::Application::Screens
