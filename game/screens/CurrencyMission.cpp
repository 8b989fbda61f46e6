#include "game/screens/CurrencyMission.h"

#include "engine/core/Transform.h"
#include "engine/tween/Types.h"
#include "framework/helpers/NodeColor.h"
#include "framework/helpers/NodeTransform.h"
#include "framework/helpers/TweenColor.h"
#include "framework/helpers/TweenMisc.h"
#include "framework/helpers/TweenTransform.h"
#include "framework/pages/Button.h"
#include "framework/pages/Text.h"
#include "game/core/ConMissions.h"
#include "game/core/Controller.h"
#include "game/screens/CoinBurst.h"
#include "game/screens/ScreenMotion.h"

namespace Korvo::Application::Popups {

namespace {
using M = Screens::ScreenMotion;
constexpr double kGrow = 0.6;
constexpr double kBanner = 1;
constexpr double kOut = 0.2;

// Stops, fades and shrinks a node over the hide's 0.2 s, in-elastic.
void Leave(Korvo::Node* node, bool shrink) {
    if (!node) return;
    node->StopTweens(false);
    M::InElastic(Tweener_Color::Fade(node, kOut, 0));
    node->Sequence();
    if (!shrink) return;
    M::InElastic(Tweener_Scale::Scale(node, kOut, 0));
    node->Sequence();
}
}  // namespace

void CurrencyMission::OnCreate() {
    Popup::OnCreate();
    closing = false;
}

bool CurrencyMission::CustomShow() {
    const ConMissions* missions = controller ? controller->controllers.mission : nullptr;
    const Mission* m = missions ? missions->GetCurrentMission() : nullptr;
    reward = m ? m->values.currency : 0;
    paid = false;
    Create(true);
    OnShow();
    M::Flash(background);
    if (text) {
        text->Create(true);
        text->SetData({reward});
    }
    if (Korvo::Entities::Button* close = buttons.close) {
        close->SetInteractions(false);
        close->Destroy(true);
    }
    for (Korvo::Node* n : {currency, decoration1, decoration2})
        if (n) n->Destroy(true);
    // The banner leads: in, centred (the coins), down (the close button).
    Korvo::Node* banner = mission ? mission : this;
    if (mission) {
        M::Ready(mission, 0, 1);
        Node_Position::SetPosition(mission, 0, -200);
        Tweener_Delay::Delay(mission, 0.4);
        M::OutElastic(Tweener_Color::Fade(mission, kBanner, 1));
        mission->Sequence();
    }
    Tweener_Delay::Delay(banner, 0.4);
    if (mission)
        M::OutElastic(Tweener_Move::Move(mission, kBanner, 0, 0, 0));
    else
        Tweener_Delay::Delay(banner, kBanner);
    Tweener_Misc::Finish(banner, [this] { Centred(); });
    if (mission)
        M::OutElastic(Tweener_Move::Move(mission, kBanner, 0, -400, 0));
    else
        Tweener_Delay::Delay(banner, kBanner);
    Tweener_Misc::Finish(banner, [this] { Down(); });
    banner->Sequence();
    return true;
}

void CurrencyMission::Centred() {
    M::CoinIn(this, currency, decoration1, decoration2, [this] { Pay(); });
}

void CurrencyMission::Pay() {
    if (paid) return;
    paid = true;
    // Above the banner the mission's text stands on.
    CoinBurst::Pay(controller, background, reward, audio.action, -500);
}

void CurrencyMission::Down() {
    Korvo::Entities::Button* close = buttons.close;
    if (!close) return;
    close->StopTweens(false);
    close->Create(true);
    Node_Color::SetFade(close, 0);
    Node_Scale::SetScale(close, 1);
    Node_Position::SetPosition(close, 0, 300);
    close->SetInteractions(false);
    M::OutElastic(Tweener_Color::Fade(close, kGrow, 1));
    Tweener_Misc::Finish(close, [close] { close->SetInteractions(true); });
    close->Sequence();
}

void CurrencyMission::OnClose() {
    if (closing) return;
    closing = true;
    Controller* c = controller;
    Hide([c] {
        if (c) c->ChangeState(Controller::FINISH, 0);
    });
}

bool CurrencyMission::CustomHide() {
    // Whatever cut the show short, the reward of this show is the player's.
    Pay();
    StopTweens(false);
    if (background) {
        background->StopTweens(false);
        Tweener_Delay::Delay(background, 0.3);
        M::InElastic(Tweener_Color::Fade(background, kOut, 0));
        background->Sequence();
    }
    Leave(decoration1, false);
    Leave(decoration2, true);
    Leave(currency, true);
    Leave(mission, false);
    if (Korvo::Entities::Button* close = buttons.close) {
        close->SetInteractions(false);
        close->StopTweens(false);
        M::Sink(close, 0);
    }
    Tweener_Delay::Delay(this, 0.5);
    Tweener_Misc::Finish(this, [this] {
        OnHide();
        Destroy(true);
    });
    Sequence();
    return true;
}

void CurrencyMission::OnShow() {
    Popup::OnShow();
}
void CurrencyMission::OnHide() {
    Popup::OnHide();
}

void CurrencyMission::OnDestroy() {
    Popup::OnDestroy();
    for (Korvo::Node* n : {mission, currency, decoration1, decoration2})
        if (n) n->Destroy(true);
    if (buttons.close) buttons.close->Destroy(true);
}

}  // namespace Korvo::Application::Popups
