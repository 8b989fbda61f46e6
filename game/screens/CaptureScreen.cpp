#include "game/screens/CaptureScreen.h"

#include "framework/audio/Sound.h"
#include "framework/helpers/NodeColor.h"
#include "framework/helpers/NodeMisc.h"
#include "framework/helpers/NodeTransform.h"
#include "framework/helpers/TweenColor.h"
#include "framework/helpers/TweenMisc.h"
#include "framework/helpers/TweenTransform.h"
#include "framework/pages/Button.h"
#include "game/core/Controller.h"
#include "game/core/Environment.h"
#include "game/screens/Finish.h"
#include "game/screens/Process.h"
#include "game/screens/ScreenMotion.h"

namespace Korvo::Application::Screens {

using Engine::Tween::Ease;

namespace {
constexpr double kEntry = 0.6, kFlashWait = 0.05, kFlash = 0.3, kFly = 0.4, kPulse = 0.3, kGone = 0.3;
constexpr double kThumb = 0.15, kThumbPulse = 0.18;
}  // namespace

bool Capture::CustomShow() {
    FadeBackground(0.25, 0.8);
    Create(true);
    OnShow();

    if (background) {
        background->StopTweens(false);
        background->Create(true);
        Node_Color::SetFade(background, 1);
        Tweener_Delay::Delay(background, kFlashWait);
        Tweener_Color::Fade(background, kFlash, 0);
        background->Sequence();
    }
    Korvo::Audio::Sound::Play(audio.capture);

    if (Korvo::Node* card = element) {
        // It may still sit in the finish screen's share button from the last time.
        card->StopTweens(false);
        Node_Misc::SetParent(card, this, false);
        card->Create(true);
        Node_Scale::SetScale(card, 1);
        Node_Color::SetFade(card, 0);
        Node_Position::SetPosition(card, 0, 400);
        Node_Rotation::SetRotation(card, 0);
        ScreenMotion::OutElastic(Tweener_Move::Move(card, kEntry, 0, 200, 0));
        card->Sequence();
        ScreenMotion::OutElastic(Tweener_Color::Fade(card, kEntry, 1));
        card->Sequence();
        ScreenMotion::OutElastic(Tweener_Rotate::Rotate(card, kEntry, 4));
        card->Sequence();
    }

    if (Korvo::Entities::Button* action = buttons.action) {
        action->StopTweens(false);
        action->Create(true);
        Node_Color::SetFade(action, 0);
        Node_Position::SetPosition(action, 0, 350);
        action->EnableInteractions();
        ScreenMotion::Rise(action, 0);
    }
    if (Korvo::Entities::Button* close = buttons.close) {
        close->StopTweens(false);
        close->Create(true);
        Node_Color::SetFade(close, 0);
        Node_Position::SetPosition(close, 0, 400);
        close->DisableInteractions();
        Tweener_Delay::Delay(close, 0.5);
        ScreenMotion::OutElastic(Tweener_Color::Fade(close, kEntry, 1));
        Tweener_Misc::Finish(close, [close] { close->EnableInteractions(); });
        close->Sequence();
    }
    return true;
}

bool Capture::CustomHide() {
    if (Korvo::Node* card = element) {
        Korvo::Node* backdrop =
            controller && controller->environment ? controller->environment->background : nullptr;
        card->StopTweens(false);
        if (backdrop) Node_Misc::SetParent(card, backdrop, true);
        Korvo::Node* share =
            controller && controller->screens.finish ? controller->screens.finish->buttons.share : nullptr;
        ScreenMotion::InElastic(Tweener_Move::Move(card, kFly, -220, 10, 0));
        Tweener_Misc::Finish(card, [card, share] {
            if (!share) return;
            // The card stays in the share button as its thumbnail, beating softly.
            Node_Misc::SetParent(card, share, true);
            for (int i = 0; i < 3; ++i) {
                Tweener_Scale::Scale(card, kPulse, kThumbPulse).SetEase(Ease::InOutSine);
                Tweener_Scale::Scale(card, kPulse, kThumb).SetEase(Ease::InOutSine);
            }
            Tweener_Misc::Loops(card);
            card->Sequence();
        });
        card->Sequence();
        ScreenMotion::InElastic(Tweener_Scale::Scale(card, kFly, kThumb));
        card->Sequence();
    }
    if (buttons.close) ScreenMotion::Retire(buttons.close);
    if (Korvo::Entities::Button* action = buttons.action) {
        action->SetInteractions(false);
        action->StopTweens(false);
        ScreenMotion::Sink(action, 0.1);
    }
    Tweener_Delay::Delay(this, kGone);
    Tweener_Misc::Finish(this, [this] {
        OnHide();
        Destroy(true);
    });
    Sequence();
    return true;
}

void Capture::OnAction() {
    Popups::Process* process = controller ? controller->popups.process : nullptr;
    Korvo::Entities::Button* action = buttons.action;
    auto shake = [action](bool shared) {
        if (!shared && action) ScreenMotion::Shake(action);
    };
    if (process)
        process->Show(Popups::Process::SHARE, shake, "");
    else
        shake(false);
}

void Capture::OnClose() {
    Hide([this] {
        if (controller) controller->ChangeState(Controller::FINISH, 0);
    });
}

}  // namespace Korvo::Application::Screens
