#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/UI.h"
#include "framework/audio/Vibration.h"
#include "framework/pages/Text.h"
#include "game/core/BcData.h"
#include "game/rewards/PresentButton.h"
#include "game/screens/CurrencyPresent.h"
#include "game/screens/Finish.h"
#include "tests/game/rewards/TimedWorld.h"

namespace {

using namespace TimedTest;
using Entities::PresentButton;
using Popups::CurrencyPresent;
constexpr int kMinute = 60;

PresentButton& Present(TimedWorld& w) {
    return *dynamic_cast<PresentButton*>(w.c->screens.finish->buttons.present);
}

// The finish screen, straight from the menu, with its present button.
PresentButton& Finish(TimedWorld& w) {
    w.c->ChangeState(Controller::FINISH, 0);
    w.Run(1.5);
    return Present(w);
}

void StoreWait(int current, int elapsed, int index) {
    TimedWorld::Store(PresentButton::kCurrentKey, current);
    TimedWorld::Store(PresentButton::kElapsedKey, elapsed);
    TimedWorld::Store(PresentButton::kIndexKey, index);
}

std::string Shown(Korvo::Entities::Text* t) {
    return t->GetGameObject().GetComponent<Engine::UIText>()->text;
}

TEST(Present, TheWaitsFollowTheCycleAndWrapToTheSecond) {
    TimedWorld w;
    PresentButton& b = Present(w);
    struct Step {
        int minutes, next;
    } steps[] = {{5, 1}, {15, 2}, {30, 3}, {60, 4}, {15, 5}, {45, 6}, {60, 1}, {15, 2}, {30, 3}};
    for (const Step& s : steps) {
        b.ChangeTime();
        EXPECT_EQ(TimedWorld::Stored(PresentButton::kElapsedKey), s.minutes * kMinute)
            << "to index " << s.next;
        EXPECT_EQ(TimedWorld::Stored(PresentButton::kIndexKey), s.next);
        EXPECT_EQ(TimedWorld::Stored(PresentButton::kCurrentKey), TimedWorld::Now());
    }
    for (int outside : {-1, 7, 1000}) {
        TimedWorld::Store(PresentButton::kIndexKey, outside);
        b.ChangeTime();
        EXPECT_EQ(TimedWorld::Stored(PresentButton::kElapsedKey), 0) << outside;
        EXPECT_EQ(TimedWorld::Stored(PresentButton::kIndexKey), outside) << "a value outside the cycle stays";
    }
}

TEST(Present, EachLaunchReadsTheStateFromTheStoredWait) {
    struct Case {
        const char* what;
        bool stored;
        int began;  // seconds from now the stored wait began
        int wait, index;
        PresentButton::State state;
        int left;  // seconds until ready afterwards
    } cases[] = {
        {"first launch", false, 0, 0, 0, PresentButton::NORMAL, 5 * kMinute},
        {"running", true, -100, 15 * kMinute, 2, PresentButton::NORMAL, 15 * kMinute - 100},
        {"ran out while closed", true, -3 * 3600, 30 * kMinute, 3, PresentButton::ACTIVE,
         -3 * 3600 + 30 * kMinute},
        {"clock set back two hours", true, 2 * 3600, 45 * kMinute, 6, PresentButton::NORMAL, 45 * kMinute},
        {"clock set back a year", true, 365 * 86400, 60 * kMinute, 4, PresentButton::NORMAL, 60 * kMinute},
        {"a damaged wait", true, 0, 1 << 30, 2, PresentButton::NORMAL, 60 * kMinute},
    };
    for (const Case& k : cases) {
        TimedWorld w;
        if (k.stored) StoreWait(TimedWorld::Now() + k.began, k.wait, k.index);
        PresentButton& b = Finish(w);
        EXPECT_EQ(b.state, k.state) << k.what;
        EXPECT_EQ(b.GetTime() - TimedWorld::Now(), k.left) << k.what;
        if (!k.stored) {
            EXPECT_EQ(TimedWorld::Stored(PresentButton::kIndexKey), 1) << k.what;
        }
    }
}

TEST(Present, TheCountdownShowsMinutesAndSecondsAndTurnsReady) {
    TimedWorld w;
    StoreWait(TimedWorld::Now(), 60 * kMinute, 4);
    PresentButton& b = Finish(w);
    EXPECT_NE(Shown(b.text1).find("60:00"), std::string::npos) << Shown(b.text1);
    w.Forward(59 * kMinute + 55);
    w.Run(0.1);
    EXPECT_NE(Shown(b.text1).find("00:05"), std::string::npos) << Shown(b.text1);
    w.Forward(5);
    w.Run(0.1);
    EXPECT_EQ(b.state, PresentButton::NORMAL) << "ready once the time has passed";
    // A jump over the last seconds (the game was in the background) still turns it ready.
    w.Forward(3600);
    w.Run(0.5);
    EXPECT_EQ(b.state, PresentButton::ACTIVE);
    EXPECT_TRUE(b.text2->states.create);
}

TEST(Present, OpeningGivesFiftyAndAVideoFiftyMore) {
    struct Case {
        const char* what;
        bool video, noAds;
        int coins;
    } cases[] = {
        {"closed without the video", false, false, 50},
        {"video watched", true, false, 100},
        {"no video ready", true, true, 50},
    };
    for (const Case& k : cases) {
        TimedWorld w(k.noAds);
        StoreWait(TimedWorld::Now() - 10 * 86400, 5 * kMinute, 1);  // a jump forward of days
        PresentButton& b = Finish(w);
        ASSERT_EQ(b.state, PresentButton::ACTIVE) << k.what;
        int coins = w.c->counter->values.currency;
        b.Click();
        EXPECT_EQ(b.state, PresentButton::NORMAL) << k.what;
        EXPECT_EQ(b.GetTime() - TimedWorld::Now(), 15 * kMinute) << k.what << ": the next wait starts now";
        CurrencyPresent& popup = *w.c->popups.currency.present;
        EXPECT_TRUE(popup.states.create) << k.what;
        w.Run(2.5);
        EXPECT_EQ(w.c->counter->values.currency, coins + 50) << k.what;
        if (k.video) {
            popup.OnAction();
            w.Run(6);
        }
        popup.OnClose();
        w.Run(1);
        EXPECT_FALSE(popup.states.create) << k.what;
        EXPECT_EQ(w.c->counter->values.currency, coins + k.coins) << k.what;
        b.Click();
        w.Run(3);
        EXPECT_EQ(w.c->counter->values.currency, coins + k.coins)
            << k.what << ": a click while counting pays nothing";
    }
}

TEST(Present, AClockSetBackOrAZoneWestNeverLocksItLongerThanOneWait) {
    struct Case {
        const char* what;
        const char* from;
        const char* to;
        int back;
    } cases[] = {
        {"clock set back a day", "UTC0", "UTC0", 86400},
        {"ten hours west", "AAA-5", "BBB+5", 0},
    };
    for (const Case& k : cases) {
        Zone zone(k.from);
        TimedWorld w;
        StoreWait(TimedWorld::Now(), 30 * kMinute, 3);
        Zone::Set(k.to);
        w.Forward(-k.back);
        PresentButton& b = Finish(w);
        EXPECT_EQ(b.state, PresentButton::NORMAL) << k.what;
        EXPECT_EQ(b.GetTime() - TimedWorld::Now(), 30 * kMinute) << k.what;
        w.Forward(30 * kMinute + 1);
        w.Run(0.2);
        EXPECT_EQ(b.state, PresentButton::ACTIVE) << k.what;
    }
}

TEST(Present, CallsForAttentionOnlyOnTheFinishScreen) {
    TimedWorld w;
    if (!Korvo::Vibration::IsEnabled()) Korvo::Vibration::ChangeState();
    StoreWait(TimedWorld::Now() - 3600, 5 * kMinute, 1);
    PresentButton& b = Finish(w);
    ASSERT_EQ(b.state, PresentButton::ACTIVE);
    w.Run(2.5);
    float vibrated = Korvo::Platform::Vibration::LastVibration();
    EXPECT_GT(vibrated, 0) << "buzzes in FINISH";
    w.c->state = Controller::MENU;  // the animation goes on elsewhere, silently
    w.Run(5);
    EXPECT_EQ(Korvo::Platform::Vibration::LastVibration(), vibrated);
}

}  // namespace
