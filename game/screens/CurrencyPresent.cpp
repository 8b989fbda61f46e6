#include "game/screens/CurrencyPresent.h"

#include <utility>

#include "engine/core/Transform.h"
#include "engine/tween/Types.h"
#include "framework/helpers/NodeColor.h"
#include "framework/helpers/NodeTransform.h"
#include "framework/helpers/TweenColor.h"
#include "framework/helpers/TweenMisc.h"
#include "framework/helpers/TweenTransform.h"
#include "framework/pages/Button.h"
#include "framework/pages/Text.h"
#include "game/core/Controller.h"
#include "game/screens/CoinBurst.h"
#include "game/screens/Process.h"
#include "game/screens/ScreenMotion.h"

namespace Korvo::Application::Popups {

namespace {
using M = Screens::ScreenMotion;
using Korvo::Entities::Button;
constexpr double kGrow = 0.6;

void Poise(Button* b, double y, bool interactive) {
    M::Ready(b, 0, 1);
    Node_Position::SetPosition(b, 0, y);
    b->SetInteractions(interactive);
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
    M::CoinIn(this, currency, decoration1, decoration2, [this] { Grant(); });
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
    CoinBurst::Pay(controller, background, kCoins, audio.action);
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
    for (auto [b, delay] : {std::pair{buttons.close, 0.0}, std::pair{buttons.action, 0.1}})
        if (b && b->states.create) M::Sink(b, delay);
    Tweener_Delay::Delay(this, 0.5);
    Tweener_Misc::Finish(this, [this] {
        OnHide();
        Destroy(true);
    });
    Sequence();
    return true;
}

void CurrencyPresent::OnShow() {
    Popup::OnShow();
}

void CurrencyPresent::OnHide() {
    for (Button* b : {buttons.action, buttons.close})
        if (b) b->Destroy(true);
    Popup::OnHide();
}

}  // namespace Korvo::Application::Popups
