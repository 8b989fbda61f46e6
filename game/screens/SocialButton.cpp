#include "game/screens/SocialButton.h"

#include "framework/helpers/NodeColor.h"
#include "framework/helpers/NodeTransform.h"
#include "framework/helpers/TweenColor.h"
#include "framework/helpers/TweenMisc.h"
#include "framework/helpers/TweenTransform.h"
#include "framework/utils/Storage.h"
#include "game/core/BcData.h"
#include "game/core/Controller.h"
#include "game/screens/CurrencyPromotion.h"

namespace Korvo::Application::Entities {

using Engine::Tween::Ease;

namespace {
constexpr float kPeriod = 0.6f;
constexpr double kBubbleDelay = 1, kBubbleTime = 0.6, kRewardDelay = 0.5;
}  // namespace

void SocialButton::OnCreate() {
    Button::OnCreate();
    if (!background || Storage::GetBool(index)) return;
    background->StopTweens(false);
    background->Create(true);
    Node_Position::SetPosition(background, 0, 35);
    Node_Color::SetFade(background, 0);
    Tweener_Delay::Delay(background, kBubbleDelay);
    Tweener_Color::Fade(background, kBubbleTime, 1).SetEase(Ease::OutElastic, 0, kPeriod);
    background->Sequence();
    Tweener_Delay::Delay(background, kBubbleDelay);
    Tweener_Move::MoveBy(background, kBubbleTime, 0, -100).SetEase(Ease::OutElastic, 0, kPeriod);
    background->Sequence();
}

void SocialButton::OnPointerClick() {
    Button::OnPointerClick();
    if (!background || !background->states.create) return;
    Korvo::Node* bubble = background;
    bubble->StopTweens(false);
    Tweener_Color::Fade(bubble, kBubbleTime, 0).SetEase(Ease::InElastic, 0, kPeriod);
    bubble->Sequence();
    Tweener_Move::MoveBy(bubble, kBubbleTime, 0, 100).SetEase(Ease::InElastic, 0, kPeriod);
    Tweener_Misc::Finish(bubble, [bubble] { bubble->Destroy(true); });
    bubble->Sequence();
    // On the controller, which lives as long as the scene: the reward still comes when the
    // screen closes within the half second.
    if (!controller) return;
    Tweener_Delay::Delay(controller, kRewardDelay);
    Tweener_Misc::Finish(controller, [this] { Reward(); });
    controller->Sequence();
}

void SocialButton::Reward() {
    // Marked before paying: two taps within the half second pay once.
    if (!controller || Storage::GetBool(index)) return;
    Storage::SetBool(index, true);
    Storage::Save();
    if (Popups::CurrencyPromotion* popup = controller->popups.currency.promotion) {
        popup->Show(kReward);
    } else if (controller->counter) {
        controller->counter->OnCurrency(kReward);
        controller->counter->Save();
    }
}

void SocialButton::OnDestroy() {
    if (background) background->Destroy(true);
    Button::OnDestroy();
}

}  // namespace Korvo::Application::Entities
