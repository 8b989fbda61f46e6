#include "game/screens/CurrencyPresent.h"

#include "engine/core/Transform.h"
#include "engine/tween/Types.h"
#include "framework/audio/Sound.h"
#include "framework/helpers/NodeColor.h"
#include "framework/helpers/NodeMisc.h"
#include "framework/helpers/NodeTransform.h"
#include "framework/helpers/TweenColor.h"
#include "framework/helpers/TweenMisc.h"
#include "framework/helpers/TweenTransform.h"
#include "framework/node/Pool.h"
#include "framework/pages/Button.h"
#include "framework/pages/Text.h"
#include "framework/utils/Math.h"
#include "game/core/BcData.h"
#include "game/core/Controller.h"
#include "game/core/Elements.h"
#include "game/screens/Process.h"
#include "game/screens/ScreenMotion.h"

namespace Korvo::Application::Popups {

namespace {
using M = Screens::ScreenMotion;
using Engine::Tween::Ease;
using Korvo::Entities::Button;
constexpr int kBurst = 100;
constexpr double kGrow = 0.6;
constexpr double kOut = 0.2;

void Poise(Button* b, double y, bool interactive) {
    M::Ready(b, 0, 1);
    Node_Position::SetPosition(b, 0, y);
    b->SetInteractions(interactive);
}

// Fades a coin of the burst as it drops, then hands it back to its pool.
void Fall(Korvo::Node* coin) {
    Tweener_Color::Fade(coin, kOut, 0).SetEase(Ease::InSine);
    coin->Sequence();
    Tweener_Move::MoveBy(coin, kOut, 0, -Math::Random(200, 400)).SetEase(Ease::InSine);
    Tweener_Misc::Finish(coin, [coin] {
        // Back where the pool keeps its coins, for the other coin popup.
        if (coin->pool) coin->GetTransform().SetParent(coin->pool->container, false);
        coin->Destroy(true);
    });
    coin->Sequence();
}

// Down by 100 and out after `delay`, in-elastic.
void Drop(Korvo::Node* node, double delay) {
    if (!node || !node->states.create) return;
    if (delay > 0) Tweener_Delay::Delay(node, delay);
    M::InElastic(Tweener_Move::MoveBy(node, kOut, 0, -100));
    node->Sequence();
    if (delay > 0) Tweener_Delay::Delay(node, delay);
    M::InElastic(Tweener_Color::Fade(node, kOut, 0));
    node->Sequence();
}
}  // namespace

void CurrencyPresent::Show(Type t) {
    if (states.create) return;
    type = t;
    granted = false;
    closing = false;
    Popup::Show();
}

bool CurrencyPresent::CustomShow() {
    Create(true);
    OnShow();
    M::Flash(background);
    if (texts.currency) {
        texts.currency->Create(true);
        texts.currency->SetData({kCoins});
    }
    // The grant rides on the coin icon's entrance, or on the popup itself without one.
    Korvo::Node* carrier = currency ? currency : this;
    if (currency) M::Ready(currency, 0, 0);
    Tweener_Delay::Delay(carrier, 0.5);
    Tweener_Misc::Finish(carrier, [this] { Grant(); });
    if (currency) M::OutElastic(Tweener_Scale::Scale(currency, kGrow, 1));
    carrier->Sequence();
    if (currency) {
        Tweener_Delay::Delay(currency, 0.5);
        M::OutElastic(Tweener_Color::Fade(currency, kGrow, 1));
        currency->Sequence();
    }
    M::Halo(decoration1, decoration2);
    if (type == SECOND) {
        // The bonus closes by itself; no second video.
        if (buttons.action) buttons.action->Destroy(true);
        if (buttons.close) buttons.close->Destroy(true);
        Tweener_Delay::Delay(this, 2);
        Tweener_Misc::Finish(this, [this] { Hide(); });
        Sequence();
        return true;
    }
    if (Button* action = buttons.action) {
        Poise(action, 250, true);
        Tweener_Delay::Delay(action, 1.5);
        M::OutElastic(Tweener_Move::MoveBy(action, kGrow, 0, 200));
        action->Sequence();
        Tweener_Delay::Delay(action, 1.5);
        M::OutElastic(Tweener_Color::Fade(action, kGrow, 1));
        action->Sequence();
    }
    if (Button* close = buttons.close) {
        Poise(close, 300, false);
        Tweener_Delay::Delay(close, 2);
        M::OutElastic(Tweener_Color::Fade(close, kGrow, 1));
        Tweener_Misc::Finish(close, [close] { close->SetInteractions(true); });
        close->Sequence();
    }
    return true;
}

void CurrencyPresent::Grant() {
    if (granted) return;
    granted = true;
    Korvo::Pool* coins = controller && controller->elements ? controller->elements->currency : nullptr;
    if (coins && coins->reference && background) {
        for (int i = 0; i < kBurst; ++i) {
            Korvo::Node* coin = coins->Create();
            coin->StopTweens(false);
            Node_Misc::SetParent(coin, background, false);
            Node_Color::SetFade(coin, 1);
            Node_Scale::SetScale(coin, 0);
            Node_Rotation::SetRotation(coin, 0);
            Node_Position::SetPosition(coin, Math::Random(-400, 400), Math::Random(-600, 600), 0);
            Tweener_Delay::Delay(coin, 0.0, 0.1);
            Tweener_Scale::Scale(coin, kGrow, 1).SetEase(Ease::OutElastic, 3, 0);
            Tweener_Delay::Delay(coin, 0.0, 0.2);
            Tweener_Misc::Finish(coin, [coin] { Fall(coin); });
            coin->Sequence();
        }
    }
    if (controller && controller->counter) {
        controller->counter->OnCurrency(kCoins);
        controller->counter->Save();
    }
    Korvo::Audio::Sound::Play(audio.action);
}

void CurrencyPresent::OnAction() {
    if (closing) return;
    Process* process = controller ? controller->popups.process : nullptr;
    auto after = [this](bool watched) {
        if (!watched || !states.create || closing) return;
        // The first coins are the player's even when the video came before they landed.
        Grant();
        Destroy(true);
        OnHide();
        Show(SECOND);
    };
    if (process)
        process->Show(Process::INCENTIVIZED, after, "");
    else
        after(false);
}

void CurrencyPresent::OnClose() {
    if (!closing) Hide();
}

bool CurrencyPresent::CustomHide() {
    closing = true;
    Grant();
    StopTweens(false);
    for (Button* b : {buttons.action, buttons.close}) {
        if (!b) continue;
        b->SetInteractions(false);
        b->StopTweens(false);
    }
    M::HaloOut(background, decoration1, {decoration2, currency});
    Drop(buttons.close, 0);
    Drop(buttons.action, 0.1);
    Tweener_Delay::Delay(this, 0.5);
    Tweener_Misc::Finish(this, [this] {
        OnHide();
        Destroy(true);
    });
    Sequence();
    return true;
}

void CurrencyPresent::OnShow() { Popup::OnShow(); }

void CurrencyPresent::OnHide() {
    for (Button* b : {buttons.action, buttons.close})
        if (b) b->Destroy(true);
    Popup::OnHide();
}

}  // namespace Korvo::Application::Popups
