#include "game/screens/ScreenMotion.h"

#include "framework/helpers/TweenColor.h"
#include "framework/helpers/TweenMisc.h"
#include "framework/helpers/TweenTransform.h"
#include "framework/node/Node.h"
#include "framework/pages/Button.h"

namespace Korvo::Application::Screens {

using Engine::Tween::Ease;
using Engine::Tween::Tween;

Tween ScreenMotion::OutElastic(Tween t) { return t.SetEase(Ease::OutElastic, 0, kPeriod); }
Tween ScreenMotion::InElastic(Tween t) { return t.SetEase(Ease::InElastic, 0, kPeriod); }

void ScreenMotion::Rise(Korvo::Node* node, double delay) {
    if (!node) return;
    if (delay > 0) Tweener_Delay::Delay(node, delay);
    OutElastic(Tweener_Move::MoveBy(node, 0.6, 0, 200));
    node->Sequence();
    if (delay > 0) Tweener_Delay::Delay(node, delay);
    OutElastic(Tweener_Color::Fade(node, 0.6, 1));
    node->Sequence();
}

void ScreenMotion::Sink(Korvo::Node* node, double delay, std::function<void()> then) {
    if (!node) return;
    if (delay > 0) Tweener_Delay::Delay(node, delay);
    InElastic(Tweener_Move::MoveBy(node, 0.2, 0, -100));
    if (then) Tweener_Misc::Finish(node, [then = std::move(then)] { then(); });
    node->Sequence();
    if (delay > 0) Tweener_Delay::Delay(node, delay);
    InElastic(Tweener_Color::Fade(node, 0.2, 0));
    node->Sequence();
}

void ScreenMotion::Retire(Korvo::Node* node, std::function<void()> then) {
    if (!node || !node->states.create) return;
    if (auto* button = dynamic_cast<Korvo::Entities::Button*>(node)) button->SetInteractions(false);
    node->StopTweens(false);
    Sink(node, 0, std::move(then));
}

void ScreenMotion::Shake(Korvo::Node* node, std::function<void()> then) {
    if (!node) return;
    for (double dx : {10.0, -20.0, 20.0, -10.0}) Tweener_Move::MoveBy(node, 0.1, dx, 0).SetEase(Ease::InSine);
    if (then) Tweener_Misc::Finish(node, [then = std::move(then)] { then(); });
    node->Sequence();
}

std::function<void()> ScreenMotion::DestroyAfter(Korvo::Node* node) {
    return [node] { node->Destroy(true); };
}

}  // namespace Korvo::Application::Screens
