#include "game/screens/Pause.h"

#include <utility>

#include "framework/audio/Music.h"
#include "framework/helpers/NodeColor.h"
#include "framework/helpers/NodeMisc.h"
#include "framework/helpers/NodeTransform.h"
#include "framework/helpers/TweenColor.h"
#include "framework/helpers/TweenMisc.h"
#include "framework/helpers/TweenTransform.h"
#include "framework/pages/Button.h"
#include "game/ball/Character.h"
#include "game/core/Controller.h"
#include "game/core/Environment.h"
#include "game/screens/Game.h"
#include "game/screens/More.h"

namespace Korvo::Application::Popups {

namespace {
constexpr double kButtonTime = 0.1;
constexpr double kMusicTime = 1;
constexpr double kFlashTime = 0.2;

Engine::AudioSource* MusicOf(Controller* c) {
    return c && c->environment ? c->environment->audio.menu : nullptr;
}

Korvo::Entities::Button* PauseButton(Controller* c) {
    return c && c->screens.game ? c->screens.game->buttons.pause : nullptr;
}
}  // namespace

bool Pause::CustomShow() {
    if (controller && controller->screens.game) Node_Misc::SetParent(this, controller->screens.game, false);
    if (Korvo::Entities::Button* button = PauseButton(controller)) {
        Tweener_Scale::Scale(button, kButtonTime, 0);
        Tweener_Misc::Finish(button, [button] { button->Destroy(true); });
        button->Sequence();
    }
    return false;
}

void Pause::OnShow() {
    Popup::OnShow();
    Korvo::Audio::Music::Fade(MusicOf(controller), kMusicTime, 1, 0);
}

bool Pause::CustomHide() {
    if (Korvo::Entities::Button* button = PauseButton(controller)) {
        button->StopTweens(false);
        button->Create(true);
        Node_Scale::SetScale(button, 0);
        Tweener_Scale::Scale(button, kButtonTime, 1);
        button->Sequence();
    }
    return false;
}

void Pause::OnHide() {
    Popup::OnHide();
    Korvo::Audio::Music::Fade(MusicOf(controller), kMusicTime, 0, 1);
}

void Pause::OnClose() {
    Hide([this] {
        if (controller) controller->Resume();
    });
}

void Pause::Flash(Action atCover) {
    Korvo::Node* cover =
        controller && controller->environment ? controller->environment->foreground : nullptr;
    if (!cover) {
        if (atCover) atCover();
        return;
    }
    cover->Create(true);
    cover->StopTweens(false);
    Tweener_Color::Fade(cover, kFlashTime, 1);
    Tweener_Misc::Finish(cover, [atCover = std::move(atCover)] {
        if (atCover) atCover();
    });
    Tweener_Color::Fade(cover, kFlashTime, 0);
    Tweener_Misc::Finish(cover, [cover] { cover->Destroy(true); });
    cover->Sequence();
}

void Pause::OnRestart() {
    Flash([this] {
        Hide([] {});
        if (!controller) return;
        if (controller->character) controller->character->Destroy(true);
        controller->Resume();
        // Coming "from FINISH" makes the run start afresh without counting as lost.
        controller->state = Controller::FINISH;
        controller->ChangeState(Controller::GAME, 0);
    });
}

void Pause::OnMenu() {
    Flash([this] {
        Hide([] {});
        if (!controller) return;
        if (controller->character) controller->character->Destroy(true);
        controller->Resume();
        Controller* c = controller;
        if (c->screens.game)
            c->screens.game->Hide([c] { c->ChangeState(Controller::MENU, 0); });
        else
            c->ChangeState(Controller::MENU, 0);
    });
}

void Pause::OnMore() {
    if (controller) controller->ChangeState(Controller::MORE, 0);
}

}  // namespace Korvo::Application::Popups
