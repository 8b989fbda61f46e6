#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/UI.h"
#include "framework/helpers/NodeTransform.h"
#include "framework/pages/Button.h"
#include "framework/pages/Text.h"
#include "game/core/BcData.h"
#include "game/rewards/DisplayWheel.h"
#include "game/rewards/DisplayWheelCounter.h"
#include "game/rewards/DisplayWheelElement.h"
#include "game/rewards/Wheel.h"
#include "game/store/ConStore.h"
#include "game/store/Item.h"
#include "game/store/UnlockRandom.h"
#include "tests/game/rewards/TimedWorld.h"

namespace {

using namespace TimedTest;
using Screens::Wheel;
constexpr int kHour = 3600;
constexpr std::string_view kKey = Wheel::kTimeKey;

Wheel& Open(TimedWorld& w) {
    w.c->ChangeState(Controller::WHEEL, 0);
    w.Run(0.8);
    return *w.c->screens.wheel;
}

bool Shown(Korvo::Node* n) {
    return n && n->states.create;
}

// Every segment pays coins, 10 times its number, so the coins tell where the wheel landed.
void CoinsOnly(Wheel& s) {
    int i = 0;
    for (DisplayWheelElement* e : s.wheel->elements) {
        e->type = DisplayWheel::CURRENCY;
        e->parameter = 10 * ++i;
    }
}

std::string CounterText(Wheel& s) {
    auto* counter = dynamic_cast<DisplayWheelCounter*>(s.counter);
    return counter->text->GetGameObject().GetComponent<Engine::UIText>()->text;
}

TEST(Wheel, OpensReadyOrWaitingFromTheStoredTime) {
    struct Case {
        const char* what;
        bool stored;
        int offset;  // stored time minus now
        bool free;
    } cases[] = {
        {"fresh install", false, 0, true},         {"the hour passed", true, -1, true},
        {"due this second", true, 0, true},        {"one second left", true, 1, false},
        {"a whole hour left", true, kHour, false},
    };
    for (const Case& k : cases) {
        TimedWorld w;
        if (k.stored) TimedWorld::Store(kKey, TimedWorld::Now() + k.offset);
        Wheel& s = Open(w);
        EXPECT_TRUE(s.states.create) << k.what;
        EXPECT_EQ(Shown(s.buttons.action1), k.free) << k.what;
        EXPECT_EQ(Shown(s.buttons.action2), !k.free) << k.what;
        EXPECT_EQ(Shown(s.counter), !k.free) << k.what;
        EXPECT_DOUBLE_EQ(Korvo::Node_Position::GetPositionY(s.wheel), k.free ? 50 : 100) << k.what;
        EXPECT_EQ(w.c->state, Controller::WHEEL) << k.what;
    }
}

TEST(Wheel, AClockSetBackLocksTheWheelForOneHourAtMost) {
    struct Case {
        const char* what;
        int back;  // seconds the clock goes back after a spin
        int left;  // wait left afterwards
    } cases[] = {
        {"not set back", 0, kHour},
        {"ten minutes back", 600, kHour},
        {"five hours back", 5 * kHour, kHour},
        {"a month back", 30 * 24 * kHour, kHour},
    };
    for (const Case& k : cases) {
        TimedWorld w;
        TimedWorld::Store(kKey, TimedWorld::Now() + kHour);  // a spin just now
        w.Forward(-k.back);
        EXPECT_FALSE(Wheel::IsFree()) << k.what;
        EXPECT_EQ(Wheel::GetTime() - TimedWorld::Now(), k.left) << k.what;
        EXPECT_EQ(TimedWorld::Stored(kKey), Wheel::GetTime()) << k.what << ": the shorter wait is kept";
        w.Forward(k.left - 1);
        EXPECT_FALSE(Wheel::IsFree()) << k.what;
        w.Forward(1);
        EXPECT_TRUE(Wheel::IsFree()) << k.what;
    }
}

TEST(Wheel, ATimeZoneChangeNeitherLocksLongerNorPaysTwice) {
    struct Case {
        const char* what;
        const char* from;
        const char* to;
        bool free;  // right after the change
    } cases[] = {
        {"eight hours west", "AAA-3", "BBB+5", false},
        {"one hour west", "AAA-1", "BBB0", false},
        {"eight hours east", "AAA+5", "BBB-3", true},
    };
    for (const Case& k : cases) {
        Zone zone(k.from);
        TimedWorld w;
        TimedWorld::Store(kKey, TimedWorld::Now() + kHour);
        Zone::Set(k.to);
        EXPECT_EQ(Wheel::IsFree(), k.free) << k.what;
        EXPECT_LE(Wheel::GetTime() - TimedWorld::Now(), kHour) << k.what;
        if (!k.free) continue;
        Wheel& s = Open(w);
        s.OnAction1();
        EXPECT_FALSE(Wheel::IsFree()) << k.what << ": one spin, then the hour again";
        EXPECT_EQ(TimedWorld::Stored(kKey), TimedWorld::Now() + kHour) << k.what;
    }
}

TEST(Wheel, AFreeSpinLandsOnItsSegmentPaysItAndRestartsTheHour) {
    TimedWorld w;
    Wheel& s = Open(w);
    CoinsOnly(s);
    int coins = w.c->counter->values.currency;
    s.buttons.action1->Click();
    EXPECT_EQ(TimedWorld::Stored(kKey), TimedWorld::Now() + kHour);
    EXPECT_FALSE(s.buttons.close->IsInteractable()) << "no leaving while it turns";
    w.Run(4.05);
    int i = s.wheel->Winner();
    ASSERT_GE(i, 0);
    // Landed under the pointer: -45 * i degrees, give or take the jitter inside the segment.
    double off = std::fmod(Korvo::Node_Rotation::GetRotationZ(s.wheel->background) + 45.0 * i + 720.0, 360.0);
    EXPECT_LE(std::min(off, 360.0 - off), 10.5) << "segment " << i;
    w.Run(5);
    EXPECT_EQ(w.c->counter->values.currency, coins + 10 * (i + 1));
    EXPECT_DOUBLE_EQ(Korvo::Node_Rotation::GetRotationZ(s.wheel->background), 0)
        << "back at rest for the next spin";
    EXPECT_TRUE(s.buttons.close->IsInteractable());
    EXPECT_FALSE(Shown(s.buttons.action1));
    EXPECT_TRUE(Shown(s.buttons.action2));
    EXPECT_TRUE(Shown(s.counter));
    EXPECT_DOUBLE_EQ(Korvo::Node_Position::GetPositionY(s.wheel), 100);
}

TEST(Wheel, AnItemSegmentUnlocksARandomItemForFree) {
    struct Case {
        const char* what;
        DisplayWheel::Type type;
        Item::Type item;
    } cases[] = {
        {"ball", DisplayWheel::BALL, Item::Type::BALL},
        {"plate", DisplayWheel::PLATE, Item::Type::PLATE},
    };
    for (const Case& k : cases) {
        TimedWorld w;
        ConStore& store = *w.c->controllers.store;
        ASSERT_GT(store.GetCurrencyItemsCount(k.item, false), 0) << k.what;
        Wheel& s = Open(w);
        for (DisplayWheelElement* e : s.wheel->elements) {
            e->type = k.type;
            e->UpdateStates();
        }
        int coins = w.c->counter->values.currency;
        int selected = store.GetCurrentIndex(k.item);
        s.OnAction1();
        w.Run(5);
        EXPECT_TRUE(w.c->popups.unlock.random->states.create) << k.what;
        int won = store.GetCurrentIndex(k.item);
        EXPECT_NE(won, selected) << k.what << ": the won item is selected";
        EXPECT_EQ(store.GetItemByIndex(k.item, won)->state, Item::State::SELECTED) << k.what;
        EXPECT_EQ(w.c->counter->values.currency, coins) << k.what << ": nothing charged, no coins";
    }
}

TEST(Wheel, AVideoSpinDuringTheWaitRestartsTheHour) {
    struct Case {
        const char* what;
        bool noAds, skip, spun;
    } cases[] = {
        {"video watched", false, false, true},
        {"no video ready", true, false, false},
        {"video skipped", false, true, false},
    };
    for (const Case& k : cases) {
        TimedWorld w(k.noAds);
        TimedWorld::Store(kKey, TimedWorld::Now() + 1800);
        Wheel& s = Open(w);
        CoinsOnly(s);
        w.Forward(600);
        int stored = TimedWorld::Stored(kKey);
        int coins = w.c->counter->values.currency;
        s.OnAction2();
        if (k.skip) {
            w.Run(0.5);
            w.runtime.GetPhone()->Overlay().Skip();
        }
        w.Run(14);
        if (k.spun) {
            EXPECT_EQ(TimedWorld::Stored(kKey), TimedWorld::Now() + kHour) << k.what;
            EXPECT_EQ(w.c->counter->values.currency, coins + 10 * (s.wheel->Winner() + 1)) << k.what;
            EXPECT_NE(w.Events().find("WheelVideo"), std::string::npos) << k.what;
        } else {
            EXPECT_EQ(TimedWorld::Stored(kKey), stored) << k.what;
            EXPECT_EQ(w.c->counter->values.currency, coins) << k.what;
            EXPECT_EQ(s.wheel->Winner(), -1) << k.what;
            EXPECT_TRUE(Shown(s.buttons.action2)) << k.what << ": the offer stays";
        }
    }
}

TEST(Wheel, TheHourRunningOutDuringASpinWaitsForTheSpin) {
    TimedWorld w;
    Wheel& s = Open(w);
    s.OnAction1();
    w.Run(1);
    w.Forward(kHour + 5);
    w.Run(3.2);
    EXPECT_FALSE(Shown(s.buttons.action1)) << "no reset while the wheel turns";
    w.Run(8);
    EXPECT_TRUE(Shown(s.buttons.action1)) << "free again once the spin is over";
    EXPECT_TRUE(s.buttons.action1->IsInteractable());
    EXPECT_FALSE(Shown(s.counter));
    EXPECT_DOUBLE_EQ(Korvo::Node_Position::GetPositionY(s.wheel), 50);
}

TEST(Wheel, TheCountdownCrossesMidnight) {
    Zone zone("CET-1");
    TimedWorld w;
    constexpr int64_t kMidnightUtc = 1700006400 - kHour;  // local midnight at UTC+1
    w.At(kMidnightUtc - 1800);                            // 23:30 local
    TimedWorld::Store(kKey, TimedWorld::Now() + kHour);   // spun at 23:30
    int day = Korvo::Times::NowDay();
    w.At(kMidnightUtc - 1);
    Wheel& s = Open(w);
    EXPECT_NE(CounterText(s).find("00:30:01"), std::string::npos) << CounterText(s);
    w.At(kMidnightUtc + 1799);
    w.Run(0.1);
    EXPECT_EQ(Korvo::Times::NowDay(), day + 1);
    EXPECT_NE(CounterText(s).find("00:00:01"), std::string::npos) << CounterText(s);
    EXPECT_FALSE(Shown(s.buttons.action1));
    w.At(kMidnightUtc + 1800);
    w.Run(1.2);
    EXPECT_TRUE(Shown(s.buttons.action1)) << "free at 00:30";
}

TEST(Wheel, ClosingReturnsWhereItCameFrom) {
    TimedWorld w;
    Wheel& s = Open(w);
    s.buttons.close->Click();
    w.Run(0.5);
    EXPECT_EQ(w.c->state, Controller::MENU);
    EXPECT_FALSE(s.states.create);
    EXPECT_FALSE(Shown(s.wheel)) << "its sparkles stop with it";
}

}  // namespace
