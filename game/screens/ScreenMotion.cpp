#include "game/screens/ScreenMotion.h"

#include <utility>

#include "framework/helpers/NodeColor.h"
#include "framework/helpers/NodeTransform.h"
#include "framework/helpers/TweenColor.h"
#include "framework/helpers/TweenMisc.h"
#include "framework/helpers/TweenTransform.h"
#include "framework/node/Node.h"
#include "framework/pages/Button.h"

namespace Korvo::Application::Screens {

using Engine::Tween::Ease;
using Engine::Tween::Tween;

Tween ScreenMotion::OutElastic(Tween t) {
    return t.SetEase(Ease::OutElastic, 0, kPeriod);
}
Tween ScreenMotion::InElastic(Tween t) {
    return t.SetEase(Ease::InElastic, 0, kPeriod);
}

void ScreenMotion::Ready(Korvo::Node* node, double fade, double scale) {
    node->StopTweens(false);
    node->Create(true);
    Node_Color::SetFade(node, fade);
    Node_Scale::SetScale(node, scale);
}

void ScreenMotion::Halo(Korvo::Node* rays, Korvo::Node* glow) {
    constexpr double kGrow = 0.6;
    if (rays) {
        Ready(rays, 0, 0);
        Node_Rotation::SetRotation(rays, 0);
        Tweener_Delay::Delay(rays, 0.3);
        OutElastic(Tweener_Color::Fade(rays, kGrow, 0.4));
        rays->Sequence();
        Tweener_Delay::Delay(rays, 0.3);
        OutElastic(Tweener_Scale::Scale(rays, kGrow, 1));
        rays->Sequence();
        Tweener_Rotate::RotateBy(rays, 1, 10).SetEase(Ease::Linear);
        Tweener_Misc::Loops(rays, -1, Engine::Tween::LoopType::Incremental);
        rays->Sequence();
    }
    if (glow) {
        Ready(glow, 0, 0);
        Tweener_Delay::Delay(glow, 0.2);
        OutElastic(Tweener_Scale::Scale(glow, kGrow, 1));
        glow->Sequence();
        Tweener_Delay::Delay(glow, 0.2);
        OutElastic(Tweener_Color::Fade(glow, kGrow, 1));
        glow->Sequence();
    }
}

void ScreenMotion::CoinIn(Korvo::Node* page, Korvo::Node* coin, Korvo::Node* rays, Korvo::Node* glow,
                          std::function<void()> pay) {
    constexpr double kGrow = 0.6, kAfter = 0.5;
    Korvo::Node* carrier = coin ? coin : page;
    if (coin) Ready(coin, 0, 0);
    Tweener_Delay::Delay(carrier, kAfter);
    Tweener_Misc::Finish(carrier, std::move(pay));
    if (coin) OutElastic(Tweener_Scale::Scale(coin, kGrow, 1));
    carrier->Sequence();
    if (coin) {
        Tweener_Delay::Delay(coin, kAfter);
        OutElastic(Tweener_Color::Fade(coin, kGrow, 1));
        coin->Sequence();
    }
    Halo(rays, glow);
}

void ScreenMotion::RiseFrom(Korvo::Node* node, float x, float y, double delay, float by) {
    if (!node) return;
    node->Create(true);
    Node_Color::SetFade(node, 0);
    Node_Position::SetPosition(node, x, y);
    Tweener_Delay::Delay(node, delay);
    OutElastic(Tweener_Move::MoveBy(node, 0.6, 0, by));
    node->Sequence();
    Tweener_Delay::Delay(node, delay);
    OutElastic(Tweener_Color::Fade(node, 0.6, 1));
    node->Sequence();
}

void ScreenMotion::FadeInAt(Korvo::Entities::Button* b, float x, float y, double delay, bool answersAtOnce) {
    if (!b) return;
    b->Create(true);
    Node_Color::SetFade(b, 0);
    Node_Position::SetPosition(b, x, y);
    b->SetInteractions(answersAtOnce);
    Tweener_Delay::Delay(b, delay);
    OutElastic(Tweener_Color::Fade(b, 0.6, 1));
    if (!answersAtOnce) Tweener_Misc::Finish(b, [b] { b->SetInteractions(true); });
    b->Sequence();
}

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

void ScreenMotion::Flash(Korvo::Node* backdrop) {
    if (!backdrop) return;
    Ready(backdrop, 1, 1);
    Node_Color::SetColor(backdrop, Engine::Color::White());
    Tweener_Delay::Delay(backdrop, 0.05);
    Tweener_Color::Color(backdrop, 0.3, 0.12, 0.12, 0.12, 1);
    backdrop->Sequence();
}

void ScreenMotion::HaloOut(Korvo::Node* backdrop, Korvo::Node* rays,
                           std::initializer_list<Korvo::Node*> shrink) {
    constexpr double kOut = 0.2;
    if (backdrop) {
        backdrop->StopTweens(false);
        Tweener_Delay::Delay(backdrop, 0.3);
        InElastic(Tweener_Color::Fade(backdrop, kOut, 0));
        backdrop->Sequence();
    }
    if (rays) {
        rays->StopTweens(false);
        InElastic(Tweener_Color::Fade(rays, kOut, 0));
        rays->Sequence();
    }
    for (Korvo::Node* n : shrink) {
        if (!n) continue;
        n->StopTweens(false);
        Tweener_Delay::Delay(n, 0.2);
        InElastic(Tweener_Color::Fade(n, kOut, 0));
        n->Sequence();
        Tweener_Delay::Delay(n, 0.2);
        InElastic(Tweener_Scale::Scale(n, kOut, 0));
        n->Sequence();
    }
}

std::function<void()> ScreenMotion::DestroyAfter(Korvo::Node* node) {
    return [node] { node->Destroy(true); };
}

}  // namespace Korvo::Application::Screens
