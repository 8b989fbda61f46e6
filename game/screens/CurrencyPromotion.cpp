#include "game/screens/CurrencyPromotion.h"

#include <utility>

#include "engine/tween/Types.h"
#include "framework/audio/Sound.h"
#include "framework/helpers/NodeColor.h"
#include "framework/helpers/NodeTransform.h"
#include "framework/helpers/TweenColor.h"
#include "framework/helpers/TweenMisc.h"
#include "framework/helpers/TweenTransform.h"
#include "framework/node/Pool.h"
#include "framework/pages/Text.h"
#include "framework/utils/Math.h"
#include "game/core/BcData.h"
#include "game/core/Controller.h"
#include "game/core/Elements.h"
#include "game/screens/ScreenMotion.h"

namespace Korvo::Application::Popups {

namespace {
using M = Screens::ScreenMotion;
using Engine::Tween::Ease;

constexpr double kGrantDelay = 0.5;
constexpr double kStay = 2;
constexpr double kGrow = 0.6;
constexpr double kOut = 0.2;

// Fades and drops a coin of the burst, then hands it back to its pool.
void Fall(Korvo::Node* coin) {
    Tweener_Color::Fade(coin, kOut, 0).SetEase(Ease::InSine);
    coin->Sequence();
    Tweener_Move::MoveBy(coin, kOut, 0, -Math::Random(200, 400)).SetEase(Ease::InSine);
    Tweener_Misc::Finish(coin, [coin] { coin->Destroy(true); });
    coin->Sequence();
}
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
    // The grant rides on the icon's entrance, or on the popup itself without one.
    Korvo::Node* carrier = currency ? currency : this;
    if (currency) M::Ready(currency, 0, 0);
    Tweener_Delay::Delay(carrier, kGrantDelay);
    Tweener_Misc::Finish(carrier, [this] { Grant(); });
    if (currency) M::OutElastic(Tweener_Scale::Scale(currency, kGrow, 1));
    carrier->Sequence();
    if (currency) {
        Tweener_Delay::Delay(currency, kGrantDelay);
        M::OutElastic(Tweener_Color::Fade(currency, kGrow, 1));
        currency->Sequence();
    }
    M::Halo(decoration1, decoration2);
    Tweener_Delay::Delay(this, kStay);
    Tweener_Misc::Finish(this, [this] { Hide(); });
    Sequence();
    return true;
}

void CurrencyPromotion::Grant() {
    if (granted) return;
    granted = true;
    Korvo::Pool* coins = controller && controller->elements ? controller->elements->currency : nullptr;
    if (coins && coins->reference) {
        for (int i = 0; i < kBurst; ++i) {
            Korvo::Node* coin = coins->Create();
            coin->StopTweens(false);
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
        controller->counter->OnCurrency(value);
        controller->counter->Save();
    }
    Korvo::Audio::Sound::Play(audio.action);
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
