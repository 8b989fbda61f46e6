#include "tools/soak/SoakDriver.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/time/Clock.h"
#include "framework/pages/Button.h"
#include "game/core/BcData.h"
#include "game/core/Controller.h"
#include "game/rewards/DisplayPromotionElement.h"
#include "game/rewards/Promotion.h"
#include "game/rewards/Wheel.h"
#include "game/screens/CurrencyMission.h"
#include "game/screens/CurrencyPresent.h"
#include "game/screens/Finish.h"
#include "game/screens/Revive.h"
#include "game/store/DisplayStoreElement.h"
#include "game/store/Item.h"
#include "game/store/StoreScreen.h"
#include "game/store/UnlockIndex.h"
#include "game/store/UnlockNewBall.h"
#include "game/store/UnlockRandom.h"

namespace Tools {

namespace {
using Korvo::Application::Controller;
using Korvo::Application::Item;
using Korvo::Application::Entities::DisplayStoreElement;
using Korvo::Entities::Button;

constexpr int kSettleFrames = 20;     // after a click, before looking again
constexpr int kTimeoutFrames = 1800;  // a screen that has not come by then never will
constexpr int kSpinFrames = 600;      // the wheel turns and shows its prize
constexpr int64_t kHourLater = 3700;
constexpr int kLongRunFrames = 4800;  // 80 seconds, longer than any level
constexpr int kStuckFrames = 18000;

bool Ready(const Button* b) {
    return b && b->GetGameObject().ActiveInHierarchy() && b->IsInteractable();
}

std::vector<DisplayStoreElement*> Cards(const Controller& c) {
    std::vector<DisplayStoreElement*> cards;
    if (c.screens.store) c.screens.store->GetGameObject().GetComponentsInChildren(cards);
    return cards;
}
}  // namespace

void SoakDriver::Setup(Controller& controller, Engine::GameObject& autopilot, Engine::Clock& wall,
                       int64_t at) {
    c = &controller;
    autoplay = &autopilot;
    clock = &wall;
    now = at;
}

bool SoakDriver::Stuck() const {
    return gameFrames >= kStuckFrames;
}

void SoakDriver::Go(Phase next) {
    phase = next;
    frames = 0;
}

bool SoakDriver::AtFinish() const {
    // As the autopilot sees it: it restarts once the screen is there, before its buttons have come in.
    return c->state == Controller::FINISH && c->screens.finish &&
           c->screens.finish->GetGameObject().ActiveInHierarchy();
}

bool SoakDriver::CloseTopmost(bool includeStore) {
    const Controller::Popups& p = c->popups;
    Button* candidates[] = {
        p.unlock.index ? p.unlock.index->buttons.close : nullptr,
        p.unlock.newBall ? p.unlock.newBall->buttons.close : nullptr,
        p.unlock.random ? p.unlock.random->buttons.close : nullptr,
        p.currency.mission ? p.currency.mission->buttons.close : nullptr,
        p.currency.present ? p.currency.present->buttons.close : nullptr,
        c->screens.promotion ? c->screens.promotion->buttons.close : nullptr,
        c->screens.wheel ? c->screens.wheel->buttons.close : nullptr,
        includeStore && c->screens.store ? c->screens.store->buttons.close : nullptr,
    };
    for (Button* b : candidates)
        if (Ready(b)) {
            b->Click();
            return true;
        }
    return false;
}

// The first locked coin ball the balance pays for.
bool SoakDriver::Buy() {
    const int coins = c->counter ? c->counter->values.currency : 0;
    for (DisplayStoreElement* card : Cards(*c)) {
        const Item* item = card->item;
        if (!item || item->type != Item::Type::BALL || item->category != Item::Category::CURRENCY ||
            item->state != Item::State::LOCKED || item->price > coins ||
            !card->GetGameObject().ActiveInHierarchy())
            continue;
        card->Click();
        return true;
    }
    return false;
}

// An owned ball that is not the one in use.
bool SoakDriver::Select() {
    for (DisplayStoreElement* card : Cards(*c)) {
        const Item* item = card->item;
        if (!item || item->type != Item::Type::BALL || item->state != Item::State::NORMAL ||
            !card->GetGameObject().ActiveInHierarchy())
            continue;
        card->Click();
        return true;
    }
    return false;
}

void SoakDriver::Update() {
    if (!c) return;
    ++frames;
    const bool waited = frames > kSettleFrames;
    const bool late = frames > kTimeoutFrames;
    if (late && phase != Phase::Watch && phase != Phase::Settle) {
        ++counts.timeouts;
        Go(Phase::Settle);
        return;
    }
    switch (phase) {
        case Phase::Watch:
            // A long endless run: the player lets go of the ball, which soon falls.
            gameFrames = c->state == Controller::GAME ? gameFrames + 1 : 0;
            if (gameFrames == kLongRunFrames) {
                autoplay->SetActive(false);
                ++counts.letGo;
            } else if (gameFrames == 0 && !autoplay->ActiveSelf()) {
                autoplay->SetActive(true);
            }
            if (c->state != Controller::FINISH) visited = false;
            if (c->state != Controller::REVIVE) {
                // The video's answer: back in the run, or on to the finish.
                if (asked && c->state == Controller::GAME) ++counts.revivesTaken;
                offered = asked = false;
            }
            if (c->state == Controller::REVIVE && !offered && c->screens.revive &&
                Ready(c->screens.revive->buttons.action)) {
                offered = true;
                if (++counts.reviveOffers % 2 == 1) {
                    c->screens.revive->buttons.action->Click();
                    ++counts.reviveVideos;
                    asked = true;
                }
            }
            promotionFrames = c->state == Controller::PROMOTION ? promotionFrames + 1 : 0;
            if (promotionFrames > 3 * kSettleFrames && c->screens.promotion &&
                !Ready(c->screens.promotion->buttons.close)) {
                // The day's reward waits to be claimed; the way out comes after.
                autoplay->SetActive(false);
                Go(Phase::Promotion);
                break;
            }
            if (AtFinish() && !visited) {
                visited = true;
                ++counts.finishes;
                autoplay->SetActive(false);
                now += kHourLater;
                clock->FixWall(now);
                Go(Phase::Present);
            }
            break;
        case Phase::Promotion: {
            if (!waited) break;
            Korvo::Application::Screens::Promotion& screen = *c->screens.promotion;
            for (auto* card : screen.elements)
                if (card && card->GetState() == Korvo::Application::DisplayPromotionElement::CURRENT) {
                    card->Click();
                    ++counts.promotions;
                    break;
                }
            Go(Phase::Settle);
            break;
        }
        case Phase::Present:
            if (!waited) break;
            if (Ready(c->screens.finish->buttons.present)) {
                c->screens.finish->buttons.present->Click();
                Go(Phase::PresentClose);
            } else if (frames > 3 * kSettleFrames) {
                Go(Phase::Wheel);  // not due yet, or not offered on this finish
            }
            break;
        case Phase::PresentClose:
            if (waited && c->popups.currency.present && Ready(c->popups.currency.present->buttons.close)) {
                c->popups.currency.present->buttons.close->Click();
                ++counts.presents;
                Go(Phase::Wheel);
            }
            break;
        case Phase::Wheel:
            if (!waited || !AtFinish()) break;
            if (c->screens.wheel && Ready(c->screens.finish->buttons.wheel)) {
                c->screens.finish->buttons.wheel->Click();
                spun = false;
                Go(Phase::WheelSpin);
            } else {
                Go(Phase::Store);
            }
            break;
        case Phase::WheelSpin:
            if (!waited || c->state != Controller::WHEEL) {
                if (spun && AtFinish()) Go(Phase::Store);
                break;
            }
            if (!spun && Korvo::Application::Screens::Wheel::IsFree() &&
                Ready(c->screens.wheel->buttons.action1)) {
                c->screens.wheel->buttons.action1->Click();
                ++counts.spins;
                spun = true;
                spunAt = frames;
            } else if ((spun && frames - spunAt > kSpinFrames) || (!spun && frames > 3 * kSettleFrames)) {
                // The prize shown (or no free spin): close what is open until the finish is back.
                spun = true;
                spunAt = frames - kSpinFrames;
                if (frames % kSettleFrames == 0) CloseTopmost(false);
            }
            break;
        case Phase::Store:
            if (!waited || !AtFinish()) break;
            if (c->screens.store && Ready(c->screens.finish->buttons.store)) {
                c->screens.finish->buttons.store->Click();
                ++counts.storeVisits;
                Go(Phase::StoreBuy);
            } else {
                Go(Phase::Settle);
            }
            break;
        case Phase::StoreBuy:
            if (!waited || c->state != Controller::STORE || !Ready(c->screens.store->buttons.close)) break;
            if (Buy()) ++counts.purchases;
            Go(Phase::StoreSelect);
            break;
        case Phase::StoreSelect:
            if (!waited) break;
            if (CloseTopmost(false)) {  // the unlock popup of a purchase
                frames = 0;
                break;
            }
            if (frames < 3 * kSettleFrames) break;
            if (Select()) ++counts.selections;
            Go(Phase::StoreLeave);
            break;
        case Phase::StoreLeave:
            if (!waited) break;
            if (c->state == Controller::STORE && Ready(c->screens.store->buttons.close)) {
                c->screens.store->buttons.close->Click();
                Go(Phase::Settle);
            }
            break;
        case Phase::Settle:
            // Back to the finish screen, whatever is left open, then the autopilot goes on.
            if (!waited) break;
            if (AtFinish() || c->state == Controller::MENU || c->state == Controller::GAME) {
                autoplay->SetActive(true);
                Go(Phase::Watch);
            } else if (CloseTopmost(true)) {
                frames = 0;
            } else if (frames > kTimeoutFrames) {
                ++counts.timeouts;
                autoplay->SetActive(true);  // the autopilot finds its own way on
                Go(Phase::Watch);
            }
            break;
    }
}

}  // namespace Tools
