#include "game/screens/Finish.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "framework/audio/Music.h"
#include "framework/helpers/NodeColor.h"
#include "framework/helpers/NodeTransform.h"
#include "framework/helpers/TweenColor.h"
#include "framework/helpers/TweenMisc.h"
#include "framework/helpers/TweenTransform.h"
#include "framework/pages/Button.h"
#include "framework/pages/Text.h"
#include "framework/utils/Math.h"
#include "framework/utils/Storage.h"
#include "framework/utils/Times.h"
#include "game/ball/Character.h"
#include "game/core/BcData.h"
#include "game/core/Controller.h"
#include "game/core/Environment.h"
#include "game/screens/CurrencyPromotion.h"
#include "game/screens/Process.h"
#include "game/screens/ScreenMotion.h"
#include "platform/ads/AdsManager.h"
#include "platform/i18n/I18NManager.h"

namespace Korvo::Application::Screens {

namespace {

using M = ScreenMotion;
using Korvo::Entities::Button;

// Faded out at a place, switched on, about to rise.
void Poise(Button* b, double x, double y) {
    b->Create(true);
    Node_Color::SetFade(b, 0);
    Node_Position::SetPosition(b, x, y);
    b->SetInteractions(true);
}

void Off(Button* b) {
    if (!b) return;
    b->SetInteractions(false);
    b->StopTweens(false);
}

}  // namespace

bool Finish::AfterRun() const {
    int p = PreviousState();
    return p == Controller::LOSE || p == Controller::GAME || p == Controller::REVIVE ||
           p == Controller::GAMEWIN;
}

int Finish::AffordableBalls() const {
    return offers.affordableBalls ? offers.affordableBalls() : 0;
}

bool Finish::WheelReady() const {
    return controller && offers.freeSpin && offers.freeSpin();
}

Button* Finish::ChooseOffer() {
    if (counterVideoButtonElapsed >= counterVideoButton) {
        counterVideoButtonElapsed = 0;
        return buttons.video;
    }
    offeredPrice = -1;
    // Drawn first, whatever the store holds, as the coin flip of the offer.
    if (Math::Probably(50) && AffordableBalls() > 0) {
        // The price is settled now, one the balance pays for, so the button shows it and the
        // tap charges it and no more; nothing is drawn until the offer is taken.
        offeredPrice = offers.ballPrice ? offers.ballPrice(ballOffers++) : -1;
        if (texts.unlockPrice) texts.unlockPrice->SetData({std::max(offeredPrice, 0)});
        return buttons.unlock1;
    }
    if (WheelReady()) return buttons.wheel;
    return nullptr;
}

bool Finish::CustomShow() {
    leaving = false;
    AdsManager::Instance().ShowDlVideo();
    FadeBackground(0.25, 0.8);
    bool revived = PreviousState() == Controller::REVIVE;
    if (AfterRun()) ++counterVideoButtonElapsed;
    Create(true);
    OnShow();

    if (missions) {
        missions->Create(true);
        Node_Position::SetPosition(missions, 0, -550);
        Tweener_Delay::Delay(missions, 0.5);
        M::OutElastic(Tweener_Move::Move(missions, 0.6, 0, -60, 0));
        missions->Sequence();
    }
    if (Korvo::Entities::Text* text = texts.score) {
        text->Create(true);
        text->SetData({controller && controller->counter ? controller->counter->values.score.current : 0});
        Node_Color::SetFade(text, 1);
        if (revived) {
            Node_Position::SetPosition(text, 0, -500);
        } else {
            Node_Position::SetPosition(text, 0, -300);
            M::OutElastic(Tweener_Move::MoveBy(text, 0.6, 0, -200));
            text->Sequence();
        }
    }
    if (score) {
        score->Create(true);
        if (revived) {
            Node_Color::SetFade(score, 1);
            Node_Position::SetPosition(score, 0, -600);
        } else {
            M::RiseFrom(score, 0, -700, 0.5, 100);
        }
    }
    if (Button* present = buttons.present) {
        present->Create(true);
        Node_Position::SetPosition(present, 120, 180);
        present->SetInteractions(true);
        Tweener_Delay::Delay(present, 1);
        M::OutElastic(Tweener_Move::MoveBy(present, 0.8, 0, -300));
        present->Sequence();
    }
    if (Button* restart = buttons.restart) {
        Poise(restart, 0, -170);
        M::Rise(restart, 0);
    }
    if (texts.btnRestart && controller && controller->counter) {
        const BcData& c = *controller->counter;
        bool next = c.gameType == BcData::NORMAL && c.isGameWin;
        texts.btnRestart->SetValue(I18NManager::Instance().GetValue(next ? "NEXT" : "RESTART"));
    }
    if (texts.videoCoins) texts.videoCoins->SetData({"+" + std::to_string(kVideoCoins)});
    if (Button* offer = ChooseOffer()) {
        Poise(offer, 0, -350);
        M::Rise(offer, 0.1);
    }
    // The bottom row keeps its places: without the Facebook button (half the time) its place
    // stays empty rather than the others spreading out.
    if (Button* facebook = buttons.facebook) {
        if (Math::Probably(50)) {
            Poise(facebook, -170, -530);
            M::Rise(facebook, 0.2);
        } else {
            facebook->Destroy(true);
        }
    }
    if (Button* store = buttons.store; store && controller && controller->screens.store) {
        Poise(store, 0, -530);
        M::Rise(store, 0.3);
    }
    if (Button* home = buttons.more) {
        Poise(home, 170, -530);
        M::Rise(home, 0.4);
    }
    return true;
}

void Finish::OnShow() {
    Screen::OnShow();
    int p = PreviousState();
    // After a won level the music stays where the in-game display left it.
    if (p != Controller::LOSE && p != Controller::GAME && p != Controller::REVIVE) return;
    Engine::AudioSource* music = Music();
    if (!music) return;
    Tweener_Delay::Delay(this, 0);
    Tweener_Misc::Finish(this, [music] { Korvo::Audio::Music::Fade(music, 1, 0, 1, nullptr, true); });
    Sequence();
}

bool Finish::CustomHide() {
    leaving = true;
    for (Button* b : {buttons.restart, buttons.store, buttons.more, buttons.facebook, buttons.rate,
                      buttons.video, buttons.share, buttons.present, buttons.unlock1, buttons.wheel})
        Off(b);
    AdsManager::Instance().HideDlVideo();
    if (missions) {
        M::InElastic(Tweener_Move::Move(missions, 0.3, 0, -550, 0));
        missions->Sequence();
    }
    if (Korvo::Entities::Text* text = texts.score) {
        text->StopTweens(false);
        M::InElastic(Tweener_Move::MoveBy(text, 0.2, 0, 100));
        text->Sequence();
        M::InElastic(Tweener_Color::Fade(text, 0.2, 0));
        text->Sequence();
    }
    if (Korvo::Node* panel = score) {
        panel->StopTweens(false);
        Tweener_Delay::Delay(panel, 0.1);
        M::InElastic(Tweener_Move::MoveBy(panel, 0.2, 0, 100));
        Tweener_Misc::Finish(panel, [panel] { panel->Destroy(true); });
        panel->Sequence();
        Tweener_Delay::Delay(panel, 0.1);
        M::InElastic(Tweener_Color::Fade(panel, 0.2, 0));
        panel->Sequence();
    }
    if (Button* present = buttons.present) {
        M::InElastic(Tweener_Move::MoveBy(present, 0.3, 0, 300));
        present->Sequence();
    }
    auto sink = [](Button* b, double delay) {
        if (b && b->states.create) M::Sink(b, delay);
    };
    sink(buttons.restart, 0.2);
    for (Button* b : {buttons.rate, buttons.video, buttons.unlock1, buttons.wheel}) sink(b, 0.1);
    for (Button* b : {buttons.facebook, buttons.store, buttons.more}) sink(b, 0);
    Tweener_Delay::Delay(this, 0.3);
    Tweener_Misc::Finish(this, [this] {
        OnHide();
        Destroy(true);
    });
    Sequence();
    return true;
}

void Finish::OnHide() {
    Screen::OnHide();
    if (missions) missions->Destroy(true);
    if (score) score->Destroy(true);
    for (Button* b : {buttons.restart, buttons.store, buttons.more, buttons.facebook, buttons.rate,
                      buttons.video, buttons.share, buttons.present, buttons.unlock1, buttons.wheel})
        if (b) b->Destroy(true);
}

void Finish::Flash(int state) {
    Controller* c = controller;
    Korvo::Node* cover = c && c->environment ? c->environment->foreground : nullptr;
    auto afresh = [c, state] {
        if (c->character) c->character->Destroy(true);
        // Recorded as the state left, so the counters and the track start afresh.
        c->state = Controller::FINISH;
        if (state == Controller::GAME && c->environment) c->environment->ChangeBgm();
        c->ChangeState(Controller::State(state), 0);
    };
    if (!c) return;
    if (!cover) {
        afresh();
        return;
    }
    cover->Create(true);
    cover->StopTweens(false);
    Tweener_Color::Fade(cover, 0.2, 1);
    Tweener_Misc::Finish(cover, afresh);
    Tweener_Color::Fade(cover, 0.2, 0);
    Tweener_Misc::Finish(cover, [cover] { cover->Destroy(true); });
    cover->Sequence();
}

void Finish::OnRestart() {
    if (leaving) return;
    Hide([this] { Flash(Controller::GAME); });
}

void Finish::OnMore() {
    if (leaving) return;
    Hide([this] { Flash(Controller::MENU); });
}

void Finish::OnStore() {
    if (leaving || !controller || !controller->screens.store) return;
    Hide([this] { controller->ChangeState(Controller::STORE, 0); });
}

void Finish::OnWheel() {
    if (controller && controller->screens.wheel) controller->ChangeState(Controller::WHEEL, 0);
}

void Finish::OnRate() {
    AdsManager::Instance().Rate();
}
void Finish::OnFacebook() {
    AdsManager::Instance().OpenFacebook();
}

void Finish::OnUnlock1() {
    // A random ball of the price shown; none is left at it (or none was shown): nothing sold.
    if (!controller || offeredPrice < 0 || !offers.unlockBallAt || !offers.unlockBallAt(offeredPrice)) return;
    offeredPrice = -1;
    AdsManager::Instance().AfEvent(AdsManager::FINISH_BALL, "n");
}

void Finish::OnUnlock2() {
    if (controller && offers.unlock) offers.unlock(false);
}

void Finish::OnVideo() {
    Popups::Process* process = controller ? controller->popups.process : nullptr;
    if (!process) {
        AfterVideo(false);
        return;
    }
    process->Show(
        Popups::Process::INCENTIVIZED, [this](bool watched) { AfterVideo(watched); }, "");
}

void Finish::AfterVideo(bool watched) {
    Button* video = buttons.video;
    if (!watched) {
        if (video && video->states.create) M::Shake(video);
        return;
    }
    // The coin reward popup credits and saves; a scene without one pays straight in.
    if (Popups::CurrencyPromotion* coins = controller ? controller->popups.currency.promotion : nullptr) {
        coins->Show(kVideoCoins);
    } else if (controller && controller->counter) {
        controller->counter->OnCurrency(kVideoCoins);
        controller->counter->Save();
    }
    AdsManager::Instance().AfEvent(AdsManager::FINISH_COIN, "n");
    double y = video ? Node_Position::GetPositionY(video) : -150;
    if (video) M::Retire(video, M::DestroyAfter(video));
    if (Button* rate = buttons.rate) {
        Poise(rate, 0, y - 200);
        M::Rise(rate, 0.5);
    }
}

void Finish::OnShare() {
    Popups::Process* process = controller ? controller->popups.process : nullptr;
    auto shake = [this](bool) {
        if (buttons.share && buttons.share->states.create) M::Shake(buttons.share);
    };
    if (process)
        process->Show(Popups::Process::SHARE, shake, "");
    else
        shake(false);
}

void Finish::OnUpdateData() {
    Button* unlock = buttons.unlock1;
    if (!unlock || !unlock->states.create) return;
    M::Retire(unlock, M::DestroyAfter(unlock));
}

}  // namespace Korvo::Application::Screens
