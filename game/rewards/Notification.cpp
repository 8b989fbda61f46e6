#include "game/rewards/Notification.h"

#include "framework/helpers/NodeTransform.h"
#include "framework/helpers/TweenMisc.h"
#include "framework/helpers/TweenTransform.h"

namespace Korvo::Application::Popups {

using Engine::Tween::Ease;

namespace {
constexpr float kPeriod = 0.6f;
constexpr double kDrop = 0.6, kStay = 1, kRise = 0.4;
}  // namespace

bool Notification::CustomShow() {
    Create(true);
    Node_Position::SetPosition(this, 0, kUp);
    Tweener_Move::Move(this, kDrop, 0, kDown, Node_Position::GetPositionZ(this))
        .SetEase(Ease::OutElastic, 0, kPeriod);
    Tweener_Delay::Delay(this, kStay);
    // It goes back up by itself.
    Tweener_Misc::Finish(this, [this] {
        OnShow();
        Hide();
    });
    Sequence();
    return true;
}

bool Notification::CustomHide() {
    StopTweens(false);
    Tweener_Move::Move(this, kRise, 0, kUp, Node_Position::GetPositionZ(this))
        .SetEase(Ease::InElastic, 0, kPeriod);
    Tweener_Misc::Finish(this, [this] {
        // The callback first, while still live: a request for this very banner is dropped.
        OnHide();
        Destroy(true);
    });
    Sequence();
    return true;
}

}  // namespace Korvo::Application::Popups
