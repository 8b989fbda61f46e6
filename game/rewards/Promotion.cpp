#include "game/rewards/Promotion.h"

#include <algorithm>
#include <string>

#include "framework/helpers/NodeColor.h"
#include "framework/helpers/NodeTransform.h"
#include "framework/helpers/TweenColor.h"
#include "framework/helpers/TweenMisc.h"
#include "framework/helpers/TweenTransform.h"
#include "framework/pages/Button.h"
#include "framework/utils/Math.h"
#include "framework/utils/Storage.h"
#include "framework/utils/Times.h"
#include "game/core/BcData.h"
#include "game/core/Controller.h"
#include "game/rewards/DisplayPromotionElement.h"
#include "game/screens/CurrencyPromotion.h"
#include "game/screens/ScreenMotion.h"
#include "game/store/ConStore.h"
#include "game/store/UnlockIndex.h"
#include "platform/ads/AdsManager.h"

namespace Korvo::Application::Screens {

namespace {
using M = ScreenMotion;
using Korvo::Entities::Button;

constexpr int kRewards[Promotion::kDays] = {50, 100, 150, 200, 250, 300, 500};

// A stored day ahead of the clock (set back, or a zone further west) would lock the calendar
// until the clock catches up; from now it waits one full day at most.
void Heal() {
    if (Storage::GetInt(Promotion::kTime) > Times::Now()) {
        Storage::SetInt(Promotion::kTime, Times::Now());
        Storage::Save();
    }
}

void Arrive(Korvo::Node* node, double x, double y) {
    node->StopTweens(false);
    node->Create(true);
    Node_Color::SetFade(node, 0);
    Node_Position::SetPosition(node, x, y);
}
}  // namespace

int Promotion::Reward(int day) {
    return day >= 1 && day <= kDays ? kRewards[day - 1] : 0;
}

bool Promotion::State() {
    Heal();
    return Times::HoursElapsedSince(kTime, 24);
}

int Promotion::Peek(bool& moved, int* kept) {
    Heal();
    int stored = Storage::GetInt(kIndex);
    moved = Times::HoursElapsedSince(kTime, 24);
    if (!moved) {
        if (kept) *kept = stored;
        return std::clamp(stored, 1, kDays);
    }
    const bool broken = Times::HoursElapsedSince(kTime, 48);
    const bool weekDone = !broken && stored >= kDays;
    const int day = broken || weekDone ? 1 : std::max(stored, 0) + 1;
    // A finished week keeps 0, not 1: the visit after it offers day 1 once more.
    if (kept) *kept = weekDone ? 0 : day;
    return day;
}

void Promotion::Commit(int kept) {
    Storage::SetInt(kTime, Times::DayFirstSecond());
    Storage::SetInt(kIndex, kept);
    Storage::Save();
}

int Promotion::Advance(bool& moved) {
    int kept = 0;
    const int day = Peek(moved, &kept);
    if (moved) Commit(kept);
    return day;
}

int Promotion::GetIndex() {
    return index;
}

void Promotion::OnCreate() {
    Screen::OnCreate();
}
void Promotion::OnDestroy() {
    Screen::OnDestroy();
}

bool Promotion::CustomShow() {
    leaving = false;
    FadeBackground(0.5, 1);
    Create(true);
    OnShow();
    if (background) {
        background->StopTweens(false);
        background->Create(true);
        Node_Color::SetFade(background, 1);
        Node_Position::SetPosition(background, controller ? controller->GetWidth() : 1080, 0, 0);
        M::OutElastic(Tweener_Move::Move(background, 1, 0, 0, 0));
        background->Sequence();
    }
    return true;
}

void Promotion::OnShow() {
    Screen::OnShow();
    index = Peek(claimable, &kept);
    unclaimed = claimable;
    for (DisplayPromotionElement* card : elements)
        if (card) card->Create(true);
    if (counter) {
        if (claimable)
            counter->Destroy(true);
        else
            counter->Create(true);
    }
    if (Button* b = buttons.btnDouble) {
        if (claimable) {
            Arrive(b, 0, 100);
            b->SetInteractions(true);
            Tweener_Delay::Delay(b, 0.25);
            M::OutElastic(Tweener_Move::MoveBy(b, 0.6, 0, 160));
            b->Sequence();
            Tweener_Delay::Delay(b, 0.25);
            M::OutElastic(Tweener_Color::Fade(b, 0.6, 1));
            b->Sequence();
        } else {
            b->Destroy(true);
        }
    }
    if (Button* close = buttons.close) {
        if (claimable) {
            close->Destroy(true);
        } else {
            // Nothing to claim today: the way out is there at once.
            Arrive(close, 0, 100);
            close->SetInteractions(true);
            M::Rise(close, 0.25);
        }
    }
}

void Promotion::OnHide() {
    Screen::OnHide();
    for (DisplayPromotionElement* card : elements)
        if (card) card->Destroy(true);
}

bool Promotion::CustomHide() {
    OnHide();
    if (background) {
        background->StopTweens(false);
        M::InElastic(Tweener_Color::Fade(background, 0.5, 0));
        background->Sequence();
        M::OutElastic(Tweener_Move::Move(background, 1, 0, controller ? controller->GetHeight() : 1920, 0));
        Tweener_Misc::Finish(background, [this] { Destroy(true); });
        background->Sequence();
    } else {
        Destroy(true);
    }
    if (Button* close = buttons.close) M::Retire(close);
    if (Button* b = buttons.btnDouble) M::Retire(b);
    if (counter) counter->Destroy(true);
    return true;
}

void Promotion::OnComplete() {
    claimable = false;
    if (background) {
        Tweener_Delay::Delay(background, 3);
        M::OutElastic(Tweener_Move::Move(background, 1, 0, 100, 0));
        background->Sequence();
    }
    if (Button* b = buttons.btnDouble) M::Retire(b, M::DestroyAfter(b));
    if (counter) counter->Create(true);
    if (Button* close = buttons.close) {
        Arrive(close, 0, 100);
        close->SetInteractions(true);
        Tweener_Delay::Delay(close, 3.25);
        M::OutElastic(Tweener_Move::MoveBy(close, 0.6, 0, 200));
        close->Sequence();
        Tweener_Delay::Delay(close, 3.25);
        M::OutElastic(Tweener_Color::Fade(close, 0.6, 1));
        close->Sequence();
    }
}

void Promotion::OnClick() {
    for (int d = 0; d < kDays; ++d) {
        DisplayPromotionElement* card = elements[size_t(d)];
        if (!card || card->GetState() != DisplayPromotionElement::CURRENT) continue;
        card->Click();
        AdsManager::Instance().AfContinuePromotion(d);
    }
}

void Promotion::OnDouble() {
    // Straight to the video: the progress popup would only add a spinner here.
    AdsManager::Instance().ShowRewardedVideo([this](bool watched) {
        if (!watched || !states.create) return;
        int day = 0;
        for (int d = 0; d < kDays; ++d) {
            DisplayPromotionElement* card = elements[size_t(d)];
            if (!card || card->GetState() != DisplayPromotionElement::CURRENT) continue;
            day = d;
            card->SetDouble(true);
            card->Click();
        }
        AdsManager::Instance().AfEvent(AdsManager::PROMOTION_VIDEO, std::to_string(day));
        AdsManager::Instance().AfContinuePromotion(day);
    });
}

void Promotion::OnClose() {
    if (leaving) return;
    leaving = true;
    Controller* c = controller;
    Hide([c] {
        if (!c) return;
        if (c->p == Controller::GAME || c->p == Controller::REVIVE)
            c->ChangeState(Controller::FINISH, 0);
        else if (c->p == Controller::NONE)
            c->ChangeState(Controller::MENU, 0);
        else
            c->ChangeState(Controller::NONE, 0);
    });
}

void Promotion::Pay(int day, int coins) {
    if (unclaimed) {
        Commit(kept);
        unclaimed = false;
    }
    if (day == kDays) {
        OnClose();
        if (GrantItem()) return;
    }
    Popups::CurrencyPromotion* popup = controller ? controller->popups.currency.promotion : nullptr;
    if (popup) {
        popup->Show(coins);
    } else if (controller && controller->counter) {
        controller->counter->OnCurrency(coins);
        controller->counter->Save();
    }
}

namespace {
// The week's prize is an item still sold for coins and worth at least the coins it replaces.
bool WeekPrize(const Item& item) {
    return item.state == Item::State::LOCKED && item.action == Item::Action::NONE &&
           item.category == Item::Category::CURRENCY && item.price >= Promotion::Reward(Promotion::kDays);
}
}  // namespace

int Promotion::WeekPrizes() const {
    ConStore* store = controller ? controller->controllers.store : nullptr;
    if (!store || store->GetCurrencyItemsCount(Item::Type::NONE, false) < 1) return 0;
    int count = 0;
    store->ForEach([&](Item& item) { count += WeekPrize(item); });
    return count;
}

bool Promotion::GrantItem() {
    // Any prize equally likely, unlocked and put to use at once; with none left the player
    // gets the coins.
    const int count = WeekPrizes();
    if (count == 0) return false;
    ConStore* store = controller->controllers.store;
    int position = Math::Random(0, count - 1);
    Item* prize = nullptr;
    store->ForEach([&](Item& item) {
        if (!prize && WeekPrize(item) && position-- == 0) prize = &item;
    });
    prize->ChangeState(controller, Item::State::SELECTED, false);
    if (Popups::UnlockIndex* popup = controller->popups.unlock.index)
        popup->Show(prize->index, prize->type, [] {});
    return true;
}

}  // namespace Korvo::Application::Screens
