#include "game/screens/SwitchButton.h"

#include "framework/helpers/NodeColor.h"
#include "framework/helpers/NodeTransform.h"
#include "framework/helpers/TweenColor.h"
#include "framework/helpers/TweenMisc.h"
#include "framework/helpers/TweenTransform.h"
#include "framework/pages/Text.h"

namespace Korvo::Application::Entities {

namespace {
constexpr double kTime = 0.1;
const Engine::Color kOnTint = Engine::Color::White();
const Engine::Color kOffTint{124 / 255.0f, 124 / 255.0f, 124 / 255.0f, 1};

// One look or the other: the tint, the knob's place and which label shows.
void Turn(SwitchButton& s, Engine::Color tint, float knob, Korvo::Node* in, Korvo::Node* out,
          bool animation) {
    if (!animation) {
        if (s.element) Node_Position::SetPosition(s.element, knob, 0);
        if (in) {
            in->Create(true);
            Node_Color::SetFade(in, 1);
        }
        if (out) out->Destroy(true);
        Node_Color::SetColor(&s, tint);
        return;
    }
    s.StopTweens(false);
    Tweener_Color::Color(&s, kTime, tint);
    s.Sequence();
    if (s.element) {
        s.element->StopTweens(false);
        Tweener_Move::Move(s.element, kTime, knob, 0, 0);
        s.element->Sequence();
    }
    if (in) {
        in->StopTweens(false);
        in->Create(true);
        Node_Color::SetFade(in, 0);
        Tweener_Color::Fade(in, kTime, 1);
        in->Sequence();
    }
    if (out) {
        out->StopTweens(false);
        Tweener_Color::Fade(out, kTime, 0);
        Tweener_Misc::Finish(out, [out] { out->Destroy(true); });
        out->Sequence();
    }
}
}  // namespace

void SwitchButton::OnEnabled(bool animation) {
    Turn(*this, kOnTint, kKnobOn, text1, text2, animation);
}

void SwitchButton::OnDisabled(bool animation) {
    Turn(*this, kOffTint, kKnobOff, text2, text1, animation);
}

void SwitchButton::ChangeState(State next, bool animation) {
    if (next == state) return;
    state = next;
    if (state == ENABLE)
        OnEnabled(animation);
    else if (state == DISABLE)
        OnDisabled(animation);
}

void SwitchButton::ChangeState(bool animation) {
    if (state == ENABLE)
        ChangeState(DISABLE, animation);
    else if (state == DISABLE)
        ChangeState(ENABLE, animation);
}

void SwitchButton::OnPointerClick() {
    // The look turns before the wired handler changes the setting.
    ChangeState(true);
    Button::OnPointerClick();
}

}  // namespace Korvo::Application::Entities
