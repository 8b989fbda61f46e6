#include "game/screens/Revive.h"

#include "framework/audio/Sound.h"
#include "framework/helpers/NodeColor.h"
#include "framework/helpers/NodeProgress.h"
#include "framework/helpers/NodeTransform.h"
#include "framework/helpers/TweenColor.h"
#include "framework/helpers/TweenMisc.h"
#include "framework/helpers/TweenTransform.h"
#include "framework/pages/Button.h"
#include "framework/pages/Text.h"
#include "game/ball/Character.h"
#include "game/core/BcData.h"
#include "game/core/ConMissions.h"
#include "game/core/Controller.h"
#include "game/core/Environment.h"
#include "game/screens/CurrencyMission.h"
#include "game/screens/Process.h"
#include "game/screens/ScreenMotion.h"
#include "platform/ads/AdsManager.h"

namespace Korvo::Application::Screens {

namespace {
using M = ScreenMotion;
using Korvo::Entities::Button;
}  // namespace

bool Revive::CustomShow() {
    leaving = false;
    FadeBackground(0.25, 0.8);
    Create(true);
    OnShow();
    Korvo::Audio::Sound::Play(audio.revive);
    if (Korvo::Entities::Text* text = texts.score) {
        text->Create(true);
        text->SetData({controller && controller->counter ? controller->counter->values.score.current : 0});
        Node_Color::SetFade(text, 1);
        Node_Position::SetPosition(text, 0, -300);
        M::OutElastic(Tweener_Move::MoveBy(text, 0.6, 0, -200));
        text->Sequence();
    }
    for (Korvo::Entities::Text* caption : {texts.decoration, texts.desc2}) {
        if (!caption) continue;
        caption->Create(true);
        Node_Color::SetFade(caption, 1);
        Node_Scale::SetScale(caption, 0);
        Tweener_Delay::Delay(caption, 0.7);
        M::OutElastic(Tweener_Scale::Scale(caption, 0.6, 1));
        caption->Sequence();
    }
    M::RiseFrom(score, 0, -700, 0.5, 100);
    M::FadeInAt(buttons.action, 0, 550, 1.5, true);  // answers at once, before it has faded in
    M::FadeInAt(buttons.close, 0, 400, 2, false);
    if (Korvo::Node* halo = decoration1) {
        halo->Create(true);
        Node_Color::SetFade(halo, 0);
        Node_Rotation::SetRotation(halo, 0, 0, 0);
        Tweener_Delay::Delay(halo, 0.5);
        M::OutElastic(Tweener_Color::Fade(halo, 0.6, 0.3));
        halo->Sequence();
        Tweener_Rotate::RotateBy(halo, 1, 0, 0, 10).SetEase(Engine::Tween::Ease::Linear);
        Tweener_Misc::Loops(halo, -1, Engine::Tween::LoopType::Incremental);
        halo->Sequence();
    }
    if (Korvo::Node* ring = decoration2) {
        ring->Create(true);
        Node_Color::SetFade(ring, 0);
        Node_Progress::SetProgress(ring, 1);
        M::OutElastic(Tweener_Color::Fade(ring, 0.6, 1));
        Tweener_Progress::Progress(ring, kCountdown, 0).SetEase(Engine::Tween::Ease::Linear);
        Tweener_Misc::Finish(ring, [this] { OnClose(); });
        ring->Sequence();
    }
    return true;
}

bool Revive::CustomHide() {
    leaving = true;
    for (Korvo::Node* node : {static_cast<Korvo::Node*>(texts.decoration),
                              static_cast<Korvo::Node*>(texts.desc2), decoration1, decoration2}) {
        if (!node) continue;
        node->StopTweens(false);
        Tweener_Color::Fade(node, 0.2, 0);
        node->Sequence();
    }
    if (Button* close = buttons.close) {
        close->SetInteractions(false);
        close->StopTweens(false);
        M::Sink(close, 0);
    }
    if (Button* action = buttons.action) {
        action->SetInteractions(false);
        action->StopTweens(false);
        M::Sink(action, 0.1);
    }
    Korvo::Audio::Sound::Stop(audio.revive);
    Tweener_Delay::Delay(this, 0.3);
    Tweener_Misc::Finish(this, [this] {
        OnHide();
        Destroy(true);
    });
    Sequence();
    return true;
}

void Revive::OnHide() {
    Screen::OnHide();
    for (Korvo::Node* node :
         {score, static_cast<Korvo::Node*>(buttons.action), static_cast<Korvo::Node*>(buttons.close)})
        if (node) node->Destroy(true);
}

void Revive::OnAction() {
    if (leaving) return;
    if (decoration2) decoration2->StopTweens(false);  // the countdown freezes while the video plays
    if (buttons.action) buttons.action->SetInteractions(false);
    if (buttons.close) buttons.close->SetInteractions(false);
    Popups::Process* process = controller ? controller->popups.process : nullptr;
    if (!process) {
        AfterVideo(false);
        return;
    }
    process->Show(
        Popups::Process::INCENTIVIZED, [this](bool watched) { AfterVideo(watched); }, "");
}

void Revive::AfterVideo(bool watched) {
    if (watched) {
        Hide([this] { Continue(); });
        return;
    }
    if (Button* action = buttons.action)
        M::Shake(action, [this] { OnClose(); });
    else
        OnClose();
}

void Revive::Continue() {
    Controller* c = controller;
    if (!c) return;
    BcData* counter = c->counter;
    if (counter) {
        float z = c->character ? float(Node_Position::GetPositionZ(c->character)) : 0.0f;
        counter->addCharactorReviveDistance(z);
    }
    if (c->environment) c->environment->Reset();
    if (counter)
        AdsManager::Instance().AfRevive(counter->values.level, counter->values.levelTryCount,
                                        counter->resetTime, counter->values.levelReviveCount);
    c->ChangeState(Controller::GAME, 0);
}

void Revive::OnClose() {
    if (leaving) return;
    Hide([this] {
        if (!controller) return;
        // A mission just completed is paid first; its popup leads on to the finish.
        ConMissions* missions = controller->controllers.mission;
        Popups::CurrencyMission* reward = controller->popups.currency.mission;
        if (missions && missions->IsComplete() && reward)
            reward->Show();
        else
            controller->ChangeState(Controller::FINISH, 0);
    });
}

}  // namespace Korvo::Application::Screens
