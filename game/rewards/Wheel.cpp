#include "game/rewards/Wheel.h"

#include "framework/helpers/NodeColor.h"
#include "framework/helpers/NodeTransform.h"
#include "framework/helpers/TweenColor.h"
#include "framework/helpers/TweenMisc.h"
#include "framework/helpers/TweenTransform.h"
#include "framework/pages/Button.h"
#include "framework/pages/Text.h"
#include "framework/utils/Storage.h"
#include "framework/utils/Times.h"
#include "game/core/BcData.h"
#include "game/core/Controller.h"
#include "game/screens/CurrencyPromotion.h"
#include "game/screens/Process.h"
#include "game/screens/ScreenMotion.h"
#include "game/store/UnlockRandom.h"
#include "platform/ads/AdsManager.h"

namespace Korvo::Application::Screens {

namespace {
using M = ScreenMotion;
using Korvo::Entities::Button;
constexpr double kReadyY = 50, kWaitingY = 100;
constexpr double kCounterY = 430;
constexpr double kButtonY = 150;
constexpr double kLandedStay = 2.5;

void Disable(Button* b) {
    if (b) b->SetInteractions(false);
}
}  // namespace

int Wheel::GetTime() {
    int now = Times::Now();
    int next = Storage::GetInt(kTimeKey, 0);
    if (int64_t(next) - now > Times::Hours(1)) {
        next = now + Times::Hours(1);
        Storage::SetInt(kTimeKey, next);
        Storage::Save();
    }
    return next;
}

bool Wheel::IsFree() {
    return int64_t(GetTime()) - Times::Now() <= 0;
}

// Created at fade 0 at (0, y), then after `delay` up by 200 and in, out-elastic.
void Wheel::Appear(Korvo::Node* node, double y, double delay) {
    if (!node) return;
    node->StopTweens(false);
    node->Create(true);
    Node_Color::SetFade(node, 0);
    Node_Position::SetPosition(node, 0, y);
    if (auto* b = dynamic_cast<Button*>(node)) b->SetInteractions(true);
    M::Rise(node, delay);
}

// Down by 100 and out, in-elastic, 0.2 s; the move removes it. `named` marks both as the
// counter's "animation", which keeps its countdown from resetting the screen meanwhile.
void Wheel::Leave(Korvo::Node* node, bool named) {
    if (!node || !node->states.create) return;
    node->StopTweens(false);
    M::InElastic(Tweener_Move::MoveBy(node, 0.2, 0, -100));
    Tweener_Misc::Finish(node, [node] { node->Destroy(true); });
    if (named) Tweener_Misc::Name(node, "animation");
    node->Sequence();
    M::InElastic(Tweener_Color::Fade(node, 0.2, 0));
    if (named) Tweener_Misc::Name(node, "animation");
    node->Sequence();
}

bool Wheel::CustomShow() {
    bool free = IsFree();
    Create(true);
    if (background) {
        background->StopTweens(false);
        background->Create(true);
        Node_Color::SetFade(background, 0);
        Tweener_Color::Fade(background, 0.2, 1);
        Tweener_Misc::Finish(this->background, [this] { OnShow(); });
        background->Sequence();
    }
    if (decoration) {
        decoration->Create(true);
        Node_Position::SetPosition(decoration, 0, 400);
        M::OutElastic(Tweener_Move::Move(decoration, 0.6, 0, 90, 0));
        decoration->Sequence();
    }
    if (texts.title) {
        Korvo::Node* title = texts.title;
        title->Create(true);
        Node_Position::SetPosition(title, 0, 90);
        M::OutElastic(Tweener_Move::MoveBy(title, 0.6, 0, -245));
        title->Sequence();
    }
    if (Button* close = buttons.close) {
        close->StopTweens(false);
        close->Create(true);
        close->SetInteractions(false);
        Node_Position::SetPosition(close, 110, 90);
        M::OutElastic(Tweener_Move::MoveBy(close, 0.6, 0, -245));
        Tweener_Misc::Finish(close, [close] { close->SetInteractions(true); });
        close->Sequence();
    }
    if (free) {
        Appear(buttons.action1, kButtonY, 0);
    } else {
        Appear(buttons.action2, kButtonY, 0);
        if (counter) {
            counter->StopTweens(false);
            counter->Create(true);
            Node_Color::SetFade(counter, 0);
            Node_Position::SetPosition(counter, 0, kCounterY);
            M::OutElastic(Tweener_Move::MoveBy(counter, 0.6, 0, 100));
            counter->Sequence();
            M::OutElastic(Tweener_Color::Fade(counter, 0.6, 1));
            counter->Sequence();
        }
    }
    if (wheel) {
        wheel->Create(true);
        Node_Position::SetPosition(wheel, 0, free ? kReadyY : kWaitingY);
        Node_Scale::SetScale(wheel, 0);
        Tweener_Scale::Scale(wheel, 0.1, 1);
        wheel->Sequence();
    }
    if (!background) OnShow();
    return true;
}

bool Wheel::CustomHide() {
    return false;
}

void Wheel::OnShow() {
    Screen::OnShow();
}

void Wheel::OnHide() {
    for (Korvo::Node* n :
         {counter, static_cast<Korvo::Node*>(wheel), static_cast<Korvo::Node*>(buttons.action1),
          static_cast<Korvo::Node*>(buttons.action2)})
        if (n) n->Destroy(true);
    Screen::OnHide();
}

void Wheel::OnClose() {
    Hide([this] {
        if (controller) controller->ChangeState(Controller::NONE, 0);
    });
}

void Wheel::OnAction1() {
    if (!wheel || (wheel->background && wheel->background->GetTween("animation"))) return;
    OnWheelStart();
    wheel->OnAction([this](DisplayWheel::Type type, int parameter) { OnWheelFinish(type, parameter); });
}

void Wheel::OnAction2() {
    Popups::Process* process = controller ? controller->popups.process : nullptr;
    auto after = [this](bool watched) {
        if (!states.create) return;
        if (!watched) {
            if (buttons.action2 && buttons.action2->states.create) M::Shake(buttons.action2);
            return;
        }
        AdsManager::Instance().AfEvent(AdsManager::WHEEL_VIDEO, "1");
        OnWheelStart();
        if (wheel)
            wheel->OnAction(
                [this](DisplayWheel::Type type, int parameter) { OnWheelFinish(type, parameter); });
    };
    if (process)
        process->Show(Popups::Process::INCENTIVIZED, after, "");
    else
        after(false);
}

void Wheel::OnWheelStart() {
    Disable(buttons.close);
    for (Button* b : {buttons.action1, buttons.action2}) {
        if (!b) continue;
        b->SetInteractions(false);
        if (b->states.create) Leave(b, false);
    }
    // Every spin, free or for a video, restarts the hour.
    Storage::SetInt(kTimeKey, Times::Now() + Times::Hours(1));
    Storage::Save();
    Leave(counter, true);
}

void Wheel::OnWheelFinish(DisplayWheel::Type type, int parameter) {
    Popups::CurrencyPromotion* coins = controller ? controller->popups.currency.promotion : nullptr;
    Popups::UnlockRandom* unlock = controller ? controller->popups.unlock.random : nullptr;
    if ((type == DisplayWheel::BALL || type == DisplayWheel::PLATE) && unlock) {
        // Won for free: nothing is charged.
        unlock->Show(
            type == DisplayWheel::BALL ? Item::Type::BALL : Item::Type::PLATE, [] {}, false);
    } else if (type != DisplayWheel::NONE) {
        // Without an unlock popup an item segment pays its coins.
        if (coins) {
            coins->Show(parameter);
        } else if (controller && controller->counter) {
            controller->counter->OnCurrency(parameter);
            controller->counter->Save();
        }
    }
    if (buttons.close) buttons.close->SetInteractions(true);
    if (!wheel) return;
    Tweener_Delay::Delay(wheel, kLandedStay);
    M::OutElastic(Tweener_Move::Move(wheel, 0.6, 0, kWaitingY, 0));
    Tweener_Misc::Finish(wheel, [this] {
        if (counter && !counter->states.create) {
            counter->StopTweens(false);
            counter->Create(true);
            Node_Color::SetFade(counter, 0);
            Node_Position::SetPosition(counter, 0, kCounterY);
            M::OutElastic(Tweener_Move::MoveBy(counter, 0.6, 0, 100));
            counter->Sequence();
            M::OutElastic(Tweener_Color::Fade(counter, 0.6, 1));
            counter->Sequence();
        }
        Appear(buttons.action2, kButtonY, 0.5);
    });
    wheel->Sequence();
}

void Wheel::OnReset() {
    if (wheel) {
        M::OutElastic(Tweener_Move::Move(wheel, 0.6, 0, kReadyY, 0));
        wheel->Sequence();
    }
    Leave(counter, true);
    if (Button* b = buttons.action2) {
        b->SetInteractions(false);
        Leave(b, false);
    }
    Appear(buttons.action1, kButtonY, 0.5);
}

}  // namespace Korvo::Application::Screens
