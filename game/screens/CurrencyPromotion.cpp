#include "game/screens/CurrencyPromotion.h"

#include <utility>

#include "engine/tween/Types.h"
#include "framework/helpers/NodeColor.h"
#include "framework/helpers/NodeTransform.h"
#include "framework/helpers/TweenColor.h"
#include "framework/helpers/TweenMisc.h"
#include "framework/helpers/TweenTransform.h"
#include "framework/pages/Text.h"
#include "game/core/Controller.h"
#include "game/screens/CoinBurst.h"
#include "game/screens/ScreenMotion.h"

namespace Korvo::Application::Popups {

namespace {
using M = Screens::ScreenMotion;

constexpr double kStay = 2;

}  // namespace

void CurrencyPromotion::Show(int coins, Action action) {
    if (states.create) {
        pending.push_back({coins, std::move(action)});
        return;
    }
    value = coins;
    done = std::move(action);
    granted = false;
    Popup::Show();
}

bool CurrencyPromotion::CustomShow() {
    Create(true);
    OnShow();
    M::Flash(background);
    if (text) {
        text->Create(true);
        text->SetData({value});
    }
    M::CoinIn(this, currency, decoration1, decoration2, [this] { Grant(); });
    Tweener_Delay::Delay(this, kStay);
    Tweener_Misc::Finish(this, [this] { Hide(); });
    Sequence();
    return true;
}

void CurrencyPromotion::Grant() {
    if (granted) return;
    granted = true;
    CoinBurst::Pay(controller, background, value, audio.action);
}

bool CurrencyPromotion::CustomHide() {
    // Whatever cut the show short, the coins of this show are the player's.
    Grant();
    StopTweens(false);
    M::HaloOut(background, decoration1, {decoration2, currency});
    Tweener_Delay::Delay(this, 0.5);
    Tweener_Misc::Finish(this, [this] {
        Destroy(true);
        OnHide();
    });
    Sequence();
    return true;
}

void CurrencyPromotion::OnShow() {
    Popup::OnShow();
}

void CurrencyPromotion::OnHide() {
    Popup::OnHide();
    Action finished = std::move(done);
    done = nullptr;
    if (finished) finished();
    // The next queued reward, unless the finished action already opened the popup again.
    if (!pending.empty() && !states.create) {
        Pending next = std::move(pending.front());
        pending.erase(pending.begin());
        Show(next.value, std::move(next.action));
    }
}

}  // namespace Korvo::Application::Popups
