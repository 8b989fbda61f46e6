#include "game/rewards/DisplayPromotionElement.h"

#include "engine/core/GameObject.h"
#include "framework/helpers/NodeColor.h"
#include "framework/helpers/NodeMisc.h"
#include "framework/helpers/NodeTransform.h"
#include "framework/helpers/TweenColor.h"
#include "framework/helpers/TweenMisc.h"
#include "framework/helpers/TweenTransform.h"
#include "framework/pages/Text.h"
#include "game/core/Controller.h"
#include "game/rewards/Promotion.h"
#include "platform/ads/AdsManager.h"

namespace Korvo::Application {

namespace {
using Engine::Tween::Ease;

Screens::Promotion* Screen(Controller* c) {
    return c ? c->screens.promotion : nullptr;
}

void Show(Korvo::Entities::Text* shown, Korvo::Entities::Text* hidden) {
    if (hidden) hidden->Destroy(true);
    if (shown) shown->Create(true);
}
}  // namespace

void DisplayPromotionElement::OnStart() {
    Button::OnStart();
    buttonSprites = {};
}

void DisplayPromotionElement::OnCreate() {
    Button::OnCreate();
    Node_Scale::SetScale(this, 1);
    isDouble = false;
    Screens::Promotion* screen = Screen(controller);
    const int today = screen ? screen->GetIndex() : 1;
    // The card says what the day gives as it stands now.
    if (itemPrize && coinPrize) {
        const bool item = screen && screen->WeekPrizes() > 0;
        itemPrize->SetActive(item);
        coinPrize->SetActive(!item);
    }
    if (index == today)
        // A day already claimed stays claimed however often the screen opens.
        ChangeState(screen && screen->Claimable() ? CURRENT : COMPLETE);
    else
        ChangeState(index < today ? COMPLETE : NORMAL);
}

Engine::Color DisplayPromotionElement::Base() const {
    return index == Screens::Promotion::kDays ? kWeek : kDay;
}

bool DisplayPromotionElement::Sprites() const {
    return index != Screens::Promotion::kDays && GetGameObject().CompareTag(kTag);
}

void DisplayPromotionElement::Look(Engine::Color color, const char* sprite) {
    Korvo::Node* target = face ? face : this;
    if (Sprites())
        Node_Misc::SetSprite(target, sprite);
    else if (!(index == Screens::Promotion::kDays && GetGameObject().CompareTag(kTag)))
        Node_Color::SetColor(target, color);
}

void DisplayPromotionElement::OnStateChanged() {
    StopTweens(false);
    if (face) face->StopTweens(false);
    if (text1) text1->Destroy(true);
}

void DisplayPromotionElement::ChangeState(State next) {
    OnStateChanged();
    p = state;
    state = next;
    if (state == CURRENT)
        OnCurrent();
    else if (state == COMPLETE)
        OnComplete();
    else if (state == NORMAL)
        OnNormal();
}

void DisplayPromotionElement::OnNormal() {
    SetInteractions(false);
    Look(Base(), "Plates/7t002");
    Show(text1, text2);
}

void DisplayPromotionElement::OnCurrent() {
    SetInteractions(true);
    Look(Base(), "Plates/7t007");
    Show(text2, text1);
    if (GetGameObject().CompareTag(kTag)) return;
    Tweener_Delay::Delay(this, 0.6);
    for (double s : {1.02, 1.0, 1.02, 1.0}) Tweener_Scale::Scale(this, 0.1, s).SetEase(Ease::InOutSine);
    Tweener_Delay::Delay(this, 0.6);
    Tweener_Misc::Loops(this);
    Sequence();
    Korvo::Node* target = face ? face : this;
    const Engine::Color base = Base();
    // A flash towards white that leaves the card's white texts readable.
    const Engine::Color flash = Engine::Color::Lerp(base, Engine::Color::White(), 0.45f);
    Tweener_Color::Color(target, 0.2, flash).SetEase(Ease::InOutSine);
    Tweener_Color::Color(target, 0.1, base).SetEase(Ease::InOutSine);
    Tweener_Color::Color(target, 0.2, flash).SetEase(Ease::InOutSine);
    Tweener_Color::Color(target, 0.1, base).SetEase(Ease::InOutSine);
    Tweener_Delay::Delay(target, 1);
    Tweener_Misc::Loops(target);
    target->Sequence();
}

void DisplayPromotionElement::OnComplete() {
    SetInteractions(false);
    Node_Scale::SetScale(this, 1);
    Look(kClaimed, "Plates/7t003");
    if (p == CURRENT)
        if (Screens::Promotion* screen = Screen(controller)) screen->OnComplete();
    Show(text1, text2);
}

void DisplayPromotionElement::OnPointerClick() {
    Button::OnPointerClick();
    if (state != CURRENT) return;
    const int coins = Screens::Promotion::Reward(index) * (isDouble ? 2 : 1);
    // Claimed before paying: whatever the payment opens, this card cannot pay twice.
    ChangeState(COMPLETE);
    if (Screens::Promotion* screen = Screen(controller)) screen->Pay(index, coins);
    AdsManager::Instance().AfContinuePromotion(index);
}

}  // namespace Korvo::Application
