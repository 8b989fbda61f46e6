#include "game/store/DisplayStoreElement.h"

#include <string>

#include "engine/tween/Types.h"
#include "framework/audio/Sound.h"
#include "framework/helpers/NodeColor.h"
#include "framework/helpers/NodeMisc.h"
#include "framework/helpers/NodeTransform.h"
#include "framework/helpers/TweenColor.h"
#include "framework/helpers/TweenMisc.h"
#include "framework/helpers/TweenTransform.h"
#include "framework/pages/Text.h"
#include "game/core/BcData.h"
#include "game/core/ConMissions.h"
#include "game/core/Controller.h"
#include "game/screens/Process.h"
#include "game/screens/ScreenMotion.h"
#include "game/store/DisplayStoreElementState.h"
#include "game/store/StoreScreen.h"
#include "game/store/StoreScroll.h"
#include "game/store/StoreStudio.h"
#include "game/store/UnlockIndex.h"
#include "platform/ads/AdsManager.h"

namespace Korvo::Application::Entities {

namespace {

using M = Screens::ScreenMotion;
using Engine::Tween::Ease;
using State = Item::State;
using Category = Item::Category;
using Action = Item::Action;

constexpr double kPop = 0.6, kShrink = 0.2, kSocialDelay = 0.2;

bool Shown(const Korvo::Node* n) {
    return n && n->Node::states.create;
}

void Remove(Korvo::Node* n) {
    if (Shown(n)) n->Destroy(true);
}

}  // namespace

int DisplayStoreElement::CompletedMissions(const Controller* c) {
    return c && c->controllers.mission ? c->controllers.mission->GetCompleteMissions() : 0;
}

void DisplayStoreElement::SetItem(Item* value) {
    item = value;
    // The layout's own content: the prices on the coin badges, the still pictures.
    if (item && currencyPrice) currencyPrice->SetData({item->price});
    if (item && flagPrice) flagPrice->SetData({item->price});
    if (item && preview && item->type == Item::Type::BALL)
        StoreStudio::Paint(preview, "UI/ball_" + std::to_string(item->index));
    if (item && plate) {
        if (item->type == Item::Type::PLATE) {
            StoreStudio::Paint(plate, "UI/plate_" + std::to_string(item->index));
            plate->Create(true);
        } else {
            plate->Destroy(true);
        }
    }
    OnUpdateData();
}

void DisplayStoreElement::ChangeState(State state) {
    if (!item) return;
    item->ChangeState(controller, state, false);
    if (controller && controller->screens.store) controller->screens.store->OnUpdateData(false);
}

void DisplayStoreElement::PopIn(Korvo::Node* node, Engine::Vector2 at) {
    if (!node) return;
    node->StopTweens(false);
    node->Create(true);
    Node_Position::SetPosition(node, at);
    Node_Scale::SetScale(node, 0);
    Node_Color::SetFade(node, 0);
    M::OutElastic(Tweener_Scale::Scale(node, kPop, 1));
    node->Sequence();
    M::OutElastic(Tweener_Color::Fade(node, kPop, 1));
    node->Sequence();
}

void DisplayStoreElement::PopOut(Korvo::Node* node) {
    if (!Shown(node)) return;
    node->StopTweens(false);
    M::InElastic(Tweener_Color::Fade(node, kPop, 0));
    node->Sequence();
    M::InElastic(Tweener_Move::MoveBy(node, kPop, 0, 100));
    Tweener_Misc::Finish(node, [node] { node->Destroy(true); });
    node->Sequence();
}

void DisplayStoreElement::ShrinkAway(Korvo::Node* node) {
    if (!Shown(node)) return;
    node->StopTweens(false);
    Tweener_Scale::Scale(node, kShrink, 0).SetEase(Ease::InSine);
    Tweener_Misc::Finish(node, [node] { node->Destroy(true); });
    node->Sequence();
}

void DisplayStoreElement::ShowBall(Korvo::Node* picture, bool spin) {
    if (!picture || !item) return;
    picture->Create(true);
    if (!studio || slot < 0) return;
    studio->SetBall(slot, item->index);
    if (spin) studio->Spin(slot, true);
}

void DisplayStoreElement::HideBall(Korvo::Node* picture) {
    Remove(picture);
    if (studio && slot >= 0 && !Shown(elements.ball) && !Shown(elements.random)) studio->Spin(slot, false);
}

void DisplayStoreElement::OnUpdateData() {
    if (!item) return;
    ShowFrames();
    // 3. The badges of the state.
    if (item->state == State::LOCKED) {
        ShowLockedBadge();
    } else if (item->state == State::SELECTED) {
        if (states.select && (!Shown(states.select) || Node_Scale::GetScale(states.select) < 1))
            PopIn(states.select, {0, 0});
    } else if (item->state == State::NORMAL) {
        PopOut(states.currency);
    }
    ShowPictures();
}

void DisplayStoreElement::ShowFrames() {
    // 1. The frame that does not apply goes.
    ShrinkAway(item->state == State::SELECTED ? states.normal : states.select);

    // 2. The plain frame, and the dice of the random ball.
    if (item->state != State::SELECTED) {
        if (states.normal && (!Shown(states.normal) || Node_Scale::GetScale(states.normal) < 1))
            PopIn(states.normal, {0, 0});
        if (item->action == Action::RANDOM && states.random &&
            (!Shown(states.random) || Node_Scale::GetScale(states.random) < 1))
            PopIn(states.random, {0, -100});
    }
}

// What unlocks the item: a social page, a price, a flag, a video or a number of missions.
void DisplayStoreElement::ShowLockedBadge() {
    switch (item->category) {
        case Category::SOCIAL: {
            DisplayStoreElementState* badge = item->action == Action::FACEBOOK    ? states.facebook
                                              : item->action == Action::INSTAGRAM ? states.instagram
                                              : item->action == Action::TWITTER   ? states.twitter
                                              : item->action == Action::YOUTUBE   ? states.youtube
                                                                                  : nullptr;
            if (badge) badge->Create(*item);
            break;
        }
        case Category::CURRENCY:
            if (states.currency) states.currency->Create(*item);
            break;
        case Category::FLAG:
            if (states.flag) states.flag->Create(*item);
            break;
        case Category::VIDEO:
            if (item->video >= 1) {
                if (states.video) states.video->Create(*item);
            } else {
                Unlock();
            }
            break;
        case Category::MISSION:
            ShowMissionBadge();
            break;
        default:
            break;
    }
}

// Missions still to complete show their count; once they are done the price drops in instead.
void DisplayStoreElement::ShowMissionBadge() {
    if (CompletedMissions(controller) < item->missions) {
        if (states.mission) states.mission->Create(*item);
        return;
    }
    if (DisplayStoreElementState* coin = states.currency; coin && !Shown(coin)) {
        coin->Node::Create(true);
        Node_Position::SetPosition(coin, 0, 40);
        Node_Color::SetFade(coin, 0);
        Tweener_Delay::Delay(coin, 0.5);
        M::OutElastic(Tweener_Color::Fade(coin, kPop, 1));
        coin->Sequence();
        Tweener_Delay::Delay(coin, 0.5);
        M::OutElastic(Tweener_Move::MoveBy(coin, kPop, 0, -100));
        coin->Sequence();
    }
    if (states.currency) states.currency->Create(*item);
    PopOut(states.mission);
}

void DisplayStoreElement::ShowPictures() {
    const bool ball = item->type == Item::Type::BALL;
    const bool random = item->action == Action::RANDOM;

    // 4. The random ball's dice goes once it is in use; an owned ball in reserve stands still.
    if (item->state == State::SELECTED) Remove(states.random);
    if (item->state == State::NORMAL && studio && slot >= 0) studio->Spin(slot, false);

    // 5. Owned: no price or unlock badge, and the picture.
    if (item->Owned()) {
        for (Korvo::Node* badge :
             {static_cast<Korvo::Node*>(states.video), static_cast<Korvo::Node*>(states.flag),
              static_cast<Korvo::Node*>(states.currency), static_cast<Korvo::Node*>(states.facebook),
              static_cast<Korvo::Node*>(states.instagram), static_cast<Korvo::Node*>(states.twitter),
              static_cast<Korvo::Node*>(states.youtube)})
            Remove(badge);
        if (random)
            ShowBall(elements.random, true);
        else if (ball)
            ShowBall(elements.ball, false);
    }

    // 6. Locked: no picture; in use: the ball turns.
    if (item->state == State::LOCKED) HideBall(elements.ball);
    if (item->state == State::SELECTED && !random && ball) ShowBall(elements.ball, true);

    // The still picture of a ball still to win.
    if (preview) {
        if (item->state == State::LOCKED && ball)
            preview->Create(true);
        else
            Remove(preview);
    }
}

void DisplayStoreElement::OnPointerDown(const Engine::PointerEventData& e) {
    pressedAt = e.canvasPosition;
    pressed = true;
    if (scroll) scroll->Press(e.canvasPosition);
    Button::OnPointerDown(e);
}

void DisplayStoreElement::OnPointerClick(const Engine::PointerEventData& e) {
    // A finger that dragged the list released over a card: no tap.
    const bool moved = pressed && (e.canvasPosition - pressedAt).Length() > kTapSlop;
    pressed = false;
    if (moved || (scroll && scroll->Dragged())) return;
    Button::OnPointerClick(e);
}

void DisplayStoreElement::OnPointerClick() {
    Button::OnPointerClick();
    last = Press();
}

void DisplayStoreElement::OnPointerClickAudio() {
    if (item && item->state == State::SELECTED) Button::OnPointerClickAudio();
}

void DisplayStoreElement::Unlock() {
    if (!item) return;
    Popups::UnlockIndex* popup = controller ? controller->popups.unlock.index : nullptr;
    if (!popup) {
        ChangeState(State::SELECTED);
        return;
    }
    popup->Show(item->index, item->type, [this] { ChangeState(State::SELECTED); });
}

void DisplayStoreElement::Shake() {
    M::Shake(this);
    if (Korvo::Node* coins = controller && controller->counter ? controller->counter->currency : nullptr) {
        Tweener_Delay::Delay(coins, 0.4);
        M::Shake(coins);
    }
    if (controller && controller->screens.store) controller->screens.store->CallOutVideo();
    Korvo::Audio::Sound::Play(audio.error);
    if (Engine::AudioSource* cancel = audio.cancel) {
        Tweener_Delay::Delay(this, 0.5);
        Tweener_Misc::Finish(this, [cancel] { Korvo::Audio::Sound::Play(cancel); });
        Sequence();
    }
}

DisplayStoreElement::Tap DisplayStoreElement::Press() {
    if (!item || !controller) return Tap::NONE;
    switch (item->state) {
        case State::NORMAL:
            ChangeState(State::SELECTED);
            Korvo::Audio::Sound::Play(audio.selected);
            return Tap::SELECT;
        case State::SELECTED: {
            Controller* c = controller;
            if (c->screens.store)
                c->screens.store->Hide([c] { c->ChangeState(Controller::NONE, 0); });
            else
                c->ChangeState(Controller::NONE, 0);
            return Tap::LEAVE;
        }
        case State::LOCKED:
            break;
        default:
            return Tap::NONE;
    }
    if (item->category == Category::SOCIAL) {
        if (item->action == Action::FACEBOOK) AdsManager::Instance().OpenFacebook();
        Tweener_Delay::Delay(controller, kSocialDelay);
        Tweener_Misc::Finish(controller, [this] { Unlock(); });
        controller->Sequence();
        return Tap::SOCIAL;
    }
    if (item->video > 0) {
        Popups::Process* process = controller->popups.process;
        if (!process) return Tap::VIDEO;
        process->Show(
            Popups::Process::INCENTIVIZED,
            [this](bool watched) {
                if (!watched || !item) return;
                item->video -= 1;
                item->Save(false);
                AdsManager::Instance().AfEvent(AdsManager::STORE_VIDEO_BALL, std::to_string(item->index));
                OnUpdateData();
            },
            "");
        return Tap::VIDEO;
    }
    if (CompletedMissions(controller) < item->missions) return Tap::WAITING;
    BcData* counter = controller->counter;
    if (counter && counter->values.currency >= item->price) {
        counter->OnCurrency(-item->price);
        counter->Save();
        AdsManager::Instance().AfEvent(AdsManager::STORE_COIN_BALL, std::to_string(item->index));
        Unlock();
        return Tap::BUY;
    }
    Shake();
    return Tap::SHORT;
}

}  // namespace Korvo::Application::Entities
