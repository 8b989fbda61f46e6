#include "game/rewards/PresentButton.h"

#include <algorithm>

#include "engine/tween/Types.h"
#include "framework/audio/Sound.h"
#include "framework/audio/Vibration.h"
#include "framework/helpers/NodeColor.h"
#include "framework/helpers/NodeTransform.h"
#include "framework/helpers/TweenColor.h"
#include "framework/helpers/TweenMisc.h"
#include "framework/helpers/TweenTransform.h"
#include "framework/pages/Text.h"
#include "framework/utils/Storage.h"
#include "framework/utils/Times.h"
#include "game/core/Controller.h"
#include "game/screens/CurrencyPresent.h"

namespace Korvo::Application::Entities {

namespace {
using Engine::Tween::Ease;
using Engine::Tween::LoopType;
// The button's own loops; a stop by this name leaves the screen's moves of the button alone.
constexpr std::string_view kLoop = "animation.present";
constexpr int kLongestWait = 60 * 60;

void Enter(Korvo::Node* text) {
    text->StopTweens(false);
    text->Create(true);
    Node_Scale::SetScale(text, 0);
    Node_Color::SetFade(text, 0);
}
}  // namespace

int PresentButton::GetTime() {
    int now = Times::Now();
    int current = Storage::GetInt(kCurrentKey, 0);
    int elapsed = Storage::GetInt(kElapsedKey, 0);
    // A wait that began in the future (the clock went back) or longer than any in the cycle
    // (a damaged store) is started again now, so it never locks the present longer than one
    // whole wait.
    int wait = std::clamp(elapsed, 0, kLongestWait);
    if (current > now || wait != elapsed) {
        current = std::min(current, now);
        Storage::SetInt(kCurrentKey, current);
        Storage::SetInt(kElapsedKey, wait);
        Storage::Save();
    }
    return int(std::min<int64_t>(int64_t(current) + wait, INT32_MAX));
}

void PresentButton::ChangeTime() {
    int i = Storage::GetInt(kIndexKey, 0);
    int wait = 0;
    if (i >= 0 && i < int(kWaits.size())) {
        wait = Times::Minutes(kWaits[size_t(i)]);
        i = kNext[size_t(i)];
    }
    Storage::SetInt(kCurrentKey, Times::Now());
    Storage::SetInt(kElapsedKey, wait);
    Storage::SetInt(kIndexKey, i);
    Storage::Save();
}

void PresentButton::ChangeState(State next) {
    if (next == state) return;
    state = next;
    if (state == ACTIVE)
        OnActive();
    else if (state == NORMAL)
        OnNormal();
}

void PresentButton::OnCreate() {
    Button::OnCreate();
    if (state == ACTIVE) {
        OnActive();
        return;
    }
    if (state == NORMAL) {
        OnNormal();
        return;
    }
    int t = GetTime();
    if (t == 0) {
        // Nothing stored yet: the first wait starts now.
        ChangeTime();
        ChangeState(NORMAL);
    } else {
        ChangeState(int64_t(t) - Times::Now() < 0 ? ACTIVE : NORMAL);
    }
}

void PresentButton::OnDestroy() {
    Button::OnDestroy();
}

void PresentButton::Update() {
    Button::Update();
    if (!states.create) return;
    if (state == NORMAL)
        UpdateNormal();
    else if (state == ACTIVE)
        UpdateActive();
}

void PresentButton::UpdateNormal() {
    int t = GetTime();
    // Ready once the time has passed (a jump over the last second still counts).
    if (int64_t(t) - Times::Now() < 0) {
        ChangeState(ACTIVE);
        return;
    }
    // Whole minutes, so a full hour reads 60:00 rather than 00:00.
    int minutes = Times::HoursLeft(t) * 60 + Times::MinutesLeft(t);
    if (text1)
        text1->SetData({std::string_view(Times::Decorate(minutes)),
                        std::string_view(Times::Decorate(Times::SecondsLeft(t)))});
}

void PresentButton::UpdateActive() {}

void PresentButton::OnNormal() {
    StopTween(kLoop);
    Tweener_Scale::Scale(this, 0.2, 1);
    Sequence();
    Tweener_Color::Color(this, 0.2, Engine::Color::White());
    Sequence();
    Tweener_Color::Fade(this, 0.2, 1);
    Sequence();
    if (text1) {
        Enter(text1);
        UpdateNormal();
        Tweener_Delay::Delay(text1, 0.2);
        Tweener_Scale::Scale(text1, 0.2, 1).SetEase(Ease::InOutSine);
        text1->Sequence();
        Tweener_Delay::Delay(text1, 0.2);
        Tweener_Color::Fade(text1, 0.2, 1).SetEase(Ease::InOutSine);
        text1->Sequence();
    }
    Leave(text2);
}

void PresentButton::OnActive() {
    StopTween(kLoop);
    Node_Scale::SetScale(this, 1);
    Node_Color::SetColor(this, Engine::Color::White());
    for (int k = 1; k <= 3; ++k) {
        Tweener_Scale::Scale(this, 0.1, 1.3);
        Tweener_Misc::Finish(this, [this, k] { Signal(k); });
        Tweener_Scale::Scale(this, 0.1, 1);
    }
    Tweener_Delay::Delay(this, 2);
    Tweener_Misc::Loops(this, -1, LoopType::Restart);
    Tweener_Misc::Name(this, kLoop);
    Sequence();
    for (int k = 0; k < 3; ++k) {
        Tweener_Color::Fade(this, 0.1, 0.5);
        Tweener_Color::Fade(this, 0.1, 1);
    }
    Tweener_Delay::Delay(this, 2);
    Tweener_Misc::Loops(this, -1, LoopType::Restart);
    Tweener_Misc::Name(this, kLoop);
    Sequence();
    if (Korvo::Entities::Text* text = text2) {
        Enter(text);
        Tweener_Delay::Delay(text, 0.2);
        Tweener_Scale::Scale(text, 0.2, 0.95).SetEase(Ease::InOutSine);
        Tweener_Misc::Finish(text, [text] {
            Tweener_Scale::Scale(text, 0.5, 1.05).SetEase(Ease::InOutSine);
            Tweener_Scale::Scale(text, 0.5, 0.95).SetEase(Ease::InOutSine);
            Tweener_Misc::Loops(text, -1, LoopType::Restart);
            text->Sequence();
        });
        text->Sequence();
        Tweener_Delay::Delay(text, 0.2);
        Tweener_Color::Fade(text, 0.2, 1);
        text->Sequence();
    }
    Leave(text1);
}

void PresentButton::Leave(Korvo::Node* text) {
    if (!text || !text->states.create) return;
    text->StopTweens(false);
    Tweener_Scale::Scale(text, 0.2, 0).SetEase(Ease::InOutSine);
    Tweener_Misc::Finish(text, [text] { text->Destroy(true); });
    text->Sequence();
    Tweener_Color::Fade(text, 0.2, 0).SetEase(Ease::InOutSine);
    text->Sequence();
}

void PresentButton::Signal(int beat) {
    // The animation runs anywhere; it buzzes and sounds only over the finish screen.
    if (!controller || controller->state != Controller::FINISH) return;
    static constexpr Korvo::Vibration::Style kStyles[] = {
        Korvo::Vibration::Style::LIGHT, Korvo::Vibration::Style::MEDIUM, Korvo::Vibration::Style::HEAVY};
    Engine::AudioSource* sounds[] = {audio.active1, audio.active2, audio.active3};
    Korvo::Vibration::Vibrate(kStyles[beat - 1]);
    Korvo::Audio::Sound::Play(sounds[beat - 1]);
}

void PresentButton::OnPointerClick() {
    Button::OnPointerClick();
    if (state == NORMAL) {
        for (double dx : {10.0, -20.0, 20.0, -10.0})
            Tweener_Move::MoveBy(this, 0.1, dx, 0).SetEase(Ease::InSine);
        Sequence();
    } else if (state == ACTIVE) {
        ChangeTime();
        ChangeState(NORMAL);
        if (controller && controller->popups.currency.present)
            controller->popups.currency.present->Show(Popups::CurrencyPresent::FIRST);
    }
}

void PresentButton::OnPointerClickAudio() {
    if (state == NORMAL)
        Korvo::Audio::Sound::Play(audio.normal);
    else
        Button::OnPointerClickAudio();
}

}  // namespace Korvo::Application::Entities
