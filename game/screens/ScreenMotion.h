#pragma once
// The moves the play screens share: the elastic rise and sink of their buttons and the shake of
// a button whose request failed. Elastic eases here use amplitude 0 and period 0.6.
#include <functional>
#include <initializer_list>

#include "engine/tween/Tween.h"

namespace Korvo {
class Node;
}
namespace Korvo::Entities {
class Button;
}

namespace Korvo::Application::Screens {

class ScreenMotion {
public:
    static constexpr float kPeriod = 0.6f;

    static Engine::Tween::Tween OutElastic(Engine::Tween::Tween t);
    static Engine::Tween::Tween InElastic(Engine::Tween::Tween t);
    // After `delay`, in parallel: move by (0, 200) and fade to 1, 0.6 s each, out-elastic.
    static void Rise(Korvo::Node* node, double delay);
    // After `delay`, in parallel: move by (0, -100) and fade to 0, 0.2 s each, in-elastic;
    // `then` runs when the move ends.
    static void Sink(Korvo::Node* node, double delay, std::function<void()> then = nullptr);
    // Disables a button-like node, stops its tweens and sinks it now.
    static void Retire(Korvo::Node* node, std::function<void()> then = nullptr);
    // Right, left, right, back: 0.1 s each, in-sine; `then` runs at the end.
    static void Shake(Korvo::Node* node, std::function<void()> then = nullptr);
    // Stops the node's tweens, creates it and sets its fade and scale: the start of an entrance.
    static void Ready(Korvo::Node* node, double fade, double scale);
    // The reward popups' backdrop entrance: `rays` fade to 0.4, grow and turn for ever after
    // 0.3 s; `glow` grows and fades in after 0.2 s. Either may be null.
    static void Halo(Korvo::Node* rays, Korvo::Node* glow);
    // The reward popups' backdrop flash: white, then dark grey over 0.3 s.
    static void Flash(Korvo::Node* backdrop);
    // The reward popups' exit in 0.2 s: the backdrop fades after 0.3 s, the rays at once, and
    // each of `shrink` fades and shrinks after 0.2 s. Any may be null.
    static void HaloOut(Korvo::Node* backdrop, Korvo::Node* rays, std::initializer_list<Korvo::Node*> shrink);
    // The reward popups' coin: it grows from nothing and fades in, 0.6 s each after 0.5 s, and
    // `pay` runs 0.5 s in (on `page` without a coin); then the backdrop's halo (Halo).
    static void CoinIn(Korvo::Node* page, Korvo::Node* coin, Korvo::Node* rays, Korvo::Node* glow,
                       std::function<void()> pay);
    // Creates the node faded out at (x, y); after `delay`, moves by (0, by) and fades in, 0.6 s
    // each, out-elastic.
    static void RiseFrom(Korvo::Node* node, float x, float y, double delay, float by);
    // Creates the button faded out at (x, y) and fades it in after `delay` over 0.6 s,
    // out-elastic; it answers at once, or only once it has faded in.
    static void FadeInAt(Korvo::Entities::Button* button, float x, float y, double delay, bool answersAtOnce);
    // Destroys the node when `then` is wanted at the end of a sink.
    static std::function<void()> DestroyAfter(Korvo::Node* node);
};

}  // namespace Korvo::Application::Screens
