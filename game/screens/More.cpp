#include "game/screens/More.h"

#include "framework/audio/Music.h"
#include "framework/audio/Sound.h"
#include "framework/audio/Vibration.h"
#include "framework/helpers/NodeColor.h"
#include "framework/helpers/NodeTransform.h"
#include "framework/helpers/TweenColor.h"
#include "framework/helpers/TweenMisc.h"
#include "framework/helpers/TweenTransform.h"
#include "framework/pages/Button.h"
#include "framework/pages/Text.h"
#include "game/core/Controller.h"
#include "game/screens/SwitchButton.h"
#include "platform/ads/AdsManager.h"

namespace Korvo::Application::Screens {

using Engine::Tween::Ease;
using Entities::SwitchButton;

namespace {
constexpr float kPeriod = 0.6f;
constexpr double kEntry = 0.6, kFade = 0.2, kLeave = 0.1, kHeavyAfter = 0.1;
constexpr double kHeaderY = 90, kHeaderDrop = -245, kCloseX = 110, kDecorationFrom = 400;

// Switch state for an on/off setting; a stored value outside 0..1 leaves the switch as it is.
void Mirror(SwitchButton* s, int value, int onValue) {
    if (!s || (value != 0 && value != 1)) return;
    s->ChangeState(value == onValue ? SwitchButton::ENABLE : SwitchButton::DISABLE, false);
}

void Drop(Korvo::Node* node, double x, double y) {
    if (!node) return;
    node->Create(true);
    Node_Position::SetPosition(node, x, y);
    Tweener_Move::MoveBy(node, kEntry, 0, kHeaderDrop).SetEase(Ease::OutElastic, 0, kPeriod);
}
}  // namespace

bool More::CustomShow() {
    Create(true);
    AdsManager::Instance().AfEvent(AdsManager::UI_MORE_SHOW, "1");
    if (background) {
        background->Create(true);
        Node_Color::SetFade(background, 0);
        Tweener_Color::Fade(background, kFade, 1);
        Tweener_Misc::Finish(background, [this] { OnShow(); });
        background->Sequence();
    } else {
        OnShow();
    }
    if (decoration1) {
        decoration1->Create(true);
        Node_Position::SetPosition(decoration1, 0, kDecorationFrom);
        Tweener_Move::Move(decoration1, kEntry, 0, kHeaderY, 0).SetEase(Ease::OutElastic, 0, kPeriod);
        decoration1->Sequence();
    }
    if (texts.title) {
        Drop(texts.title, 0, kHeaderY);
        texts.title->Sequence();
    }
    if (Korvo::Entities::Button* close = buttons.close) {
        close->SetInteractions(false);
        Drop(close, kCloseX, kHeaderY);
        Tweener_Misc::Finish(close, [close] { close->EnableInteractions(); });
        close->Sequence();
    }
    UpdateButtons();
    return true;
}

bool More::CustomHide() {
    if (buttons.close) buttons.close->SetInteractions(false);
    auto done = [this] {
        OnHide();
        Destroy(true);
    };
    if (!background) {
        done();
        return true;
    }
    Tweener_Color::Fade(background, kLeave, 0);
    Tweener_Misc::Finish(background, done);
    background->Sequence();
    return true;
}

void More::OnClose() {
    Hide([this] {
        if (controller) controller->ChangeState(Controller::NONE, 0);
    });
}

void More::OnSound() {
    Korvo::Audio::Sound::ChangeState();
}

void More::OnMusic() {
    Korvo::Audio::Music::ChangeState();
}

void More::OnVibration() {
    if (Vibration::ChangeState() != Vibration::State::ENABLE) return;
    Vibration::Vibrate(Vibration::Style::LIGHT);
    if (!controller) return;
    Tweener_Delay::Delay(controller, kHeavyAfter);
    Tweener_Misc::Finish(controller, [] { Vibration::Vibrate(Vibration::Style::HEAVY); });
    controller->Sequence();
}

// All three lead to the one social page.
void More::OnFacebook() {
    AdsManager::Instance().OpenFacebook();
}
void More::OnTwitter() {
    AdsManager::Instance().OpenFacebook();
}
void More::OnInstagram() {
    AdsManager::Instance().OpenFacebook();
}

void More::OnMediations() {
    AdsManager::Instance().ShowInterstitial(nullptr);
}

void More::UpdateButtons() {
    UpdateSound();
    UpdateMusic();
    UpdateVibration();
    bool supported = Vibration::Support();
    for (Korvo::Node* node :
         {static_cast<Korvo::Node*>(texts.vibration), static_cast<Korvo::Node*>(buttons.vibration)}) {
        if (!node) continue;
        if (supported)
            node->Create(true);
        else
            node->Destroy(true);
    }
}

void More::UpdateSound() {
    Mirror(buttons.sound, int(Korvo::Audio::Sound::GetState()), int(Korvo::Audio::Sound::State::ENABLE));
}

void More::UpdateMusic() {
    Mirror(buttons.music, int(Korvo::Audio::Music::GetState()), int(Korvo::Audio::Music::State::ENABLE));
}

void More::UpdateVibration() {
    Mirror(buttons.vibration, int(Vibration::GetState()), int(Vibration::State::ENABLE));
}

}  // namespace Korvo::Application::Screens
