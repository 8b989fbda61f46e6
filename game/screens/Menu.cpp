#include "game/screens/Menu.h"

#include "engine/audio/AudioSource.h"
#include "framework/audio/Music.h"
#include "framework/helpers/NodeColor.h"
#include "framework/helpers/NodeTransform.h"
#include "framework/helpers/TweenColor.h"
#include "framework/helpers/TweenMisc.h"
#include "framework/helpers/TweenTransform.h"
#include "framework/pages/Button.h"
#include "framework/pages/Text.h"
#include "game/core/BcData.h"
#include "game/core/Controller.h"
#include "game/screens/ScreenMotion.h"
#include "platform/ads/AdsManager.h"

namespace Korvo::Application::Screens {

namespace {
constexpr double kHideTime = 0.5;  // a handler that hides the menu changes state this late
using M = ScreenMotion;
}  // namespace

void Menu::HideTo(int state) {
    // One way out: a second tap while the menu leaves must not change where it goes.
    if (leaving) return;
    Hide([this, state] {
        if (controller) controller->ChangeState(Controller::State(state), 0);
    });
}

void Menu::OnStartTap() {
    HideTo(Controller::GAME);
}

void Menu::OnPlay() {
    if (controller) controller->ChangeGameType(BcData::NORMAL);
    UpdateGameType();
}

void Menu::OnEndless() {
    if (controller) controller->ChangeGameType(BcData::ENDLESS);
    UpdateGameType();
}

void Menu::OnStore() {
    HideTo(Controller::STORE);
}
void Menu::OnMore() {
    HideTo(Controller::MORE);
}

void Menu::OnWheel() {
    if (controller) controller->ChangeState(Controller::WHEEL, 0);
}

void Menu::OnRate() {
    AdsManager::Instance().Rate();
}
void Menu::OnRank() {
    AdsManager::Instance().ShowLeaderboard();
}
// All three open the one social page.
void Menu::OnFacebook() {
    AdsManager::Instance().OpenFacebook();
}
void Menu::OnTwitter() {
    AdsManager::Instance().OpenFacebook();
}
void Menu::OnInstagram() {
    AdsManager::Instance().OpenFacebook();
}

void Menu::UpdateGameType() {
    bool endless = controller && controller->counter && controller->counter->gameType == BcData::ENDLESS;
    Korvo::Node* on = endless ? endlessLine : normalLine;
    Korvo::Node* off = endless ? normalLine : endlessLine;
    if (off) off->Destroy(true);
    if (on) on->Create(true);
    if (txtNormal) Node_Color::SetColor(txtNormal, endless ? unSelColor : selColor);
    if (txtEndless) Node_Color::SetColor(txtEndless, endless ? selColor : unSelColor);
}

bool Menu::CustomShow() {
    leaving = false;
    FadeBackground(0.5, 0.4);
    Create(true);
    OnShow();
    for (auto [node, y, by] : {std::tuple{title, -340.0, -200.0}, std::tuple{nameShade, -350.0, -210.0}}) {
        if (!node) continue;
        node->Create(true);
        Node_Color::SetFade(node, 0);
        Node_Position::SetPosition(node, 0, y);
        Tweener_Delay::Delay(node, 0.1);
        M::OutElastic(Tweener_Move::MoveBy(node, 0.6, 0, by));
        node->Sequence();
        Tweener_Delay::Delay(node, 0.1);
        M::OutElastic(Tweener_Color::Fade(node, 0.6, 1));
        node->Sequence();
    }
    UpdateGameType();
    if (buttom) {
        Node_Position::SetPosition(buttom, 0, -350);
        Tweener_Delay::Delay(buttom, 0.5);
        Tweener_Move::Move(buttom, 0.3, 0, 0, 0);
        buttom->Sequence();
    }
    double delay = 0.5 + 0.3;
    for (Korvo::Entities::Button* b :
         {buttons.btnShop, buttons.btnFacebook, buttons.btnPraise, buttons.btnSound}) {
        if (b) {
            Tweener_Delay::Delay(b, delay);
            Tweener_Scale::Scale(b, 0.2, 1);
            b->Sequence();
        }
        delay += 0.1;
    }
    if (tutorial) {
        tutorial->Create(true);
        Node_Color::SetFade(tutorial, 0);
        Tweener_Color::Fade(tutorial, 0.1, 1);
        tutorial->Sequence();
    }
    return true;
}

void Menu::OnShow() {
    Screen::OnShow();
    int p = PreviousState();
    bool afterRun = p == Controller::NONE || p == Controller::GAME || p == Controller::FINISH ||
                    p == Controller::PROMOTION;
    Engine::AudioSource* music = Music();
    if (!afterRun || !music) return;
    // On the next tween step, so the state change that showed the menu has settled.
    Tweener_Delay::Delay(this, 0);
    Tweener_Misc::Finish(this, [music] {
        music->SetTime(0);
        Korvo::Audio::Music::Fade(music, 1, 0, 1, nullptr, true);
    });
    Sequence();
}

bool Menu::CustomHide() {
    leaving = true;
    if (tutorial) {
        Tweener_Color::Fade(tutorial, 0.1, 0);
        tutorial->Sequence();
    }
    for (Korvo::Node* node : {title, nameShade}) {
        if (!node) continue;
        node->StopTweens(false);
        M::InElastic(Tweener_Move::MoveBy(node, 0.2, 0, 100));
        node->Sequence();
        M::InElastic(Tweener_Color::Fade(node, 0.2, 0));
        node->Sequence();
    }
    if (score) {
        Korvo::Node* panel = score;
        panel->StopTweens(false);
        Tweener_Delay::Delay(panel, 0.1);
        M::InElastic(Tweener_Move::MoveBy(panel, 0.2, 0, 100));
        Tweener_Misc::Finish(panel, [panel] { panel->Destroy(true); });
        panel->Sequence();
        Tweener_Delay::Delay(panel, 0.1);
        M::InElastic(Tweener_Color::Fade(panel, 0.2, 0));
        panel->Sequence();
    }
    Tweener_Delay::Delay(this, kHideTime);
    Tweener_Misc::Finish(this, [this] {
        OnHide();
        Destroy(true);
    });
    Sequence();
    return true;
}

}  // namespace Korvo::Application::Screens
