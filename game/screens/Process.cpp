#include "game/screens/Process.h"

#include <utility>

#include "framework/helpers/NodeColor.h"
#include "framework/helpers/NodeTransform.h"
#include "framework/helpers/TweenColor.h"
#include "framework/helpers/TweenMisc.h"
#include "framework/helpers/TweenTransform.h"
#include "platform/ads/AdsManager.h"

namespace Korvo::Application::Popups {

using Engine::Tween::Ease;

void Process::Show(Type type, Result action, std::string_view) {
    if (type != PROMOTION && type != SERVICES && type != INCENTIVIZED && type != SHARE) return;
    AdsManager& ads = AdsManager::Instance();
    if (type == INCENTIVIZED && ads.IsReadyRewardedVideo()) {
        ads.ShowRewardedVideo([this, action = std::move(action)](bool watched) {
            Hide();
            if (action) action(watched);
        });
        return;
    }
    if (action) action(false);
}

void Process::Hide(double wait, Action action) {
    Tweener_Delay::Delay(this, wait);
    Tweener_Misc::Finish(this, [this, action = std::move(action)]() mutable { Hide(std::move(action)); });
    Sequence();
}

bool Process::CustomShow() {
    if (background) {
        background->Create(true);
        Node_Color::SetFade(background, 0);
        Tweener_Color::Fade(background, 0.2, 1);
        background->Sequence();
    }
    if (Korvo::Node* d = decoration) {
        d->Create(true);
        Node_Color::SetFade(d, 1);
        Node_Scale::SetScale(d, 0);
        Node_Rotation::SetRotation(d, 0);
        Tweener_Scale::Scale(d, 0.2, 1).SetEase(Ease::InOutSine);
        d->Sequence();
        // A steady spin of 100 degrees a second.
        Tweener_Rotate::RotateBy(d, 1, -100);
        Tweener_Misc::Loops(d, Engine::Tween::LoopType::Incremental);
        d->Sequence();
    }
    return false;
}

bool Process::CustomHide() {
    if (background) {
        Tweener_Color::Fade(background, 0.2, 0);
        background->Sequence();
    }
    if (decoration) {
        decoration->StopTweens(false);
        Tweener_Scale::Scale(decoration, 0.2, 0);
        decoration->Sequence();
    }
    Tweener_Delay::Delay(this, 0.3);
    Tweener_Misc::Finish(this, [this] {
        OnHide();
        Destroy(true);
    });
    Sequence();
    return true;
}

}  // namespace Korvo::Application::Popups
