#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "framework/utils/Storage.h"
#include "framework/utils/Times.h"
#include "game/rewards/DisplayPromotionCounter.h"
#include "game/rewards/Promotion.h"
#include "tests/support/World.h"

namespace {

using Korvo::Storage;
using Korvo::Times;
using Korvo::Application::Screens::Promotion;

constexpr int64_t kHour = 3600;
constexpr int64_t kDay = 24 * kHour;
// Midnight UTC, 14 Nov 2023.
constexpr int64_t kMidnight = 1'699'920'000;

// The zone of the local clock for one test; POSIX rules, so no zone files are needed.
struct Zone {
    explicit Zone(const char* tz) {
        const char* old = std::getenv("TZ");
        saved = old ? old : "";
        had = old != nullptr;
        Set(tz);
    }
    ~Zone() {
        if (had)
            Set(saved.c_str());
        else {
            ::unsetenv("TZ");
            ::tzset();
        }
    }
    static void Set(const char* tz) {
        ::setenv("TZ", tz, 1);
        ::tzset();
    }
    std::string saved;
    bool had = false;
};

struct Calendar {
    Support::World w;
    explicit Calendar(int64_t firstStartUtc) {
        At(firstStartUtc);
        // As the controller does at the very first start.
        Storage::SetInt(Promotion::kTime, Times::Now() + Times::Minutes(1) - Times::Hours(24));
    }
    void At(int64_t utc) { w.clock.FixWall(utc); }
    // A visit: 0 when the calendar is not due, else the day it opens on.
    int Visit() {
        if (!screen.State()) return 0;
        bool moved = false;
        int day = Promotion::Advance(moved);
        EXPECT_TRUE(moved);
        return day;
    }
    Promotion screen;
};

struct Step {
    int64_t utc;  // when the player opens the game
    int day;      // the day offered, 0 for none
};

struct Case {
    const char* name;
    int64_t firstStart;
    std::vector<Step> steps;
};

TEST(PromotionCalendar, DaysComeOncePerLocalDayAndAMissedDayStartsAgain) {
    Zone utc("UTC0");
    const int64_t noon = kMidnight + 12 * kHour;
    const Case cases[] = {
        {"a week and the next: day 1 follows day 7 on two visits",
         noon,
         {{noon + 2 * 60, 1},
          {noon + kDay, 2},
          {noon + 2 * kDay, 3},
          {noon + 3 * kDay, 4},
          {noon + 4 * kDay, 5},
          {noon + 5 * kDay, 6},
          {noon + 6 * kDay, 7},
          {noon + 7 * kDay, 1},
          {noon + 8 * kDay, 1},
          {noon + 9 * kDay, 2}}},
        {"the first minute after the first start shows nothing", noon, {{noon + 30, 0}, {noon + 61, 1}}},
        {"at most once per day, however often it opens",
         noon,
         {{noon + 120, 1},
          {noon + 121, 0},
          {noon + 11 * kHour, 0},
          {kMidnight + kDay + 61, 2},
          {noon + kDay, 0}}},
        {"midnight: the new day opens a minute after it",
         kMidnight + 23 * kHour + 55 * 60,
         {{kMidnight + 23 * kHour + 59 * 60, 1},
          {kMidnight + kDay + 30, 0},
          {kMidnight + kDay + 61, 2},
          {kMidnight + kDay + 62, 0}}},
        {"a whole missed day starts the week again",
         noon,
         {{noon + 120, 1}, {noon + kDay, 2}, {noon + 3 * kDay, 1}, {noon + 4 * kDay, 2}}},
        {"the next day's last hour still continues",
         kMidnight + 23 * kHour,
         {{kMidnight + 23 * kHour + 30 * 60, 1}, {kMidnight + 2 * kDay + 60 + 1 - kHour, 2}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Calendar cal(k.firstStart);
        for (size_t i = 0; i < k.steps.size(); ++i) {
            cal.At(k.steps[i].utc);
            EXPECT_EQ(cal.Visit(), k.steps[i].day) << "visit " << i;
        }
    }
}

TEST(PromotionCalendar, AfterDaySevenTheStoreKeepsZeroSoDayOneComesTwice) {
    Zone utc("UTC0");
    const int64_t noon = kMidnight + 12 * kHour;
    struct Visit {
        int64_t after;  // since the visit that opened day 7
        int day;        // offered, 0 for none
        int stored;     // "promotion.index" afterwards
    };
    const struct {
        const char* name;
        std::vector<Visit> visits;
    } cases[] = {
        {"every day", {{kDay, 1, 0}, {2 * kDay, 1, 1}, {3 * kDay, 2, 2}}},
        {"the same day again after the week's end",
         {{kDay, 1, 0},
          {kDay + 2 * kHour, 0, 0},
          {2 * kDay, 1, 1},
          {2 * kDay + kHour, 0, 1},
          {3 * kDay, 2, 2}}},
        {"a missed day after day 7 starts at day 1 and keeps it", {{3 * kDay, 1, 1}, {4 * kDay, 2, 2}}},
        {"a missed day after the week's end", {{kDay, 1, 0}, {3 * kDay, 1, 1}, {4 * kDay, 2, 2}}},
        {"the second week runs to its end and wraps again",
         {{kDay, 1, 0},
          {2 * kDay, 1, 1},
          {3 * kDay, 2, 2},
          {4 * kDay, 3, 3},
          {5 * kDay, 4, 4},
          {6 * kDay, 5, 5},
          {7 * kDay, 6, 6},
          {8 * kDay, 7, 7},
          {9 * kDay, 1, 0},
          {10 * kDay, 1, 1}}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        Calendar cal(noon - 120);
        Storage::SetInt(Promotion::kIndex, 6);
        cal.At(noon);
        ASSERT_EQ(cal.Visit(), 7);
        ASSERT_EQ(Storage::GetInt(Promotion::kIndex), 7);
        for (size_t i = 0; i < k.visits.size(); ++i) {
            cal.At(noon + k.visits[i].after);
            EXPECT_EQ(cal.Visit(), k.visits[i].day) << "visit " << i;
            EXPECT_EQ(Storage::GetInt(Promotion::kIndex), k.visits[i].stored) << "visit " << i;
        }
    }
}

TEST(PromotionCalendar, AClockSetBackLocksForOneDayAtMost) {
    Zone utc("UTC0");
    const int64_t noon = kMidnight + 12 * kHour;
    for (int64_t back : {int64_t(2 * kHour), kDay, 400 * kDay}) {
        SCOPED_TRACE(back);
        Calendar cal(noon - 120);
        cal.At(noon);
        ASSERT_EQ(cal.Visit(), 1);
        const int64_t setBack = noon - back;
        cal.At(setBack);
        EXPECT_EQ(cal.Visit(), 0) << "nothing more today";
        EXPECT_LE(Storage::GetInt(Promotion::kTime), Times::Now())
            << "the stored day is never ahead of the clock";
        if (back >= kDay) {
            // Set back past the day's start: exactly one full day from the clock's new time.
            cal.At(setBack + kDay - 1);
            EXPECT_EQ(cal.Visit(), 0);
        }
        cal.At(setBack + kDay + 1);
        EXPECT_EQ(cal.Visit(), 2) << "due within one full day of the clock going back";
        EXPECT_EQ(cal.Visit(), 0);
    }
}

TEST(PromotionCalendar, AJumpForwardPaysOnceAndTheWayBackPaysNothingEarly) {
    Zone utc("UTC0");
    const int64_t noon = kMidnight + 12 * kHour;
    Calendar cal(noon - 120);
    cal.At(noon);
    ASSERT_EQ(cal.Visit(), 1);
    cal.At(noon + 30 * kDay);
    EXPECT_EQ(cal.Visit(), 1) << "a month away: the week starts again";
    for (int64_t later : {int64_t(60), kHour, 5 * kHour}) {
        cal.At(noon + 30 * kDay + later);
        EXPECT_EQ(cal.Visit(), 0) << "once only";
    }
    // Back to the true date: the calendar waits one day from there, then goes on.
    cal.At(noon + kHour);
    EXPECT_EQ(cal.Visit(), 0);
    cal.At(noon + kHour + kDay + 1);
    EXPECT_EQ(cal.Visit(), 2);
}

TEST(PromotionCalendar, ATimeZoneChangeNeverPaysTwiceWithinADay) {
    const int64_t claim = kMidnight + kHour;  // 01:00 UTC
    struct Trip {
        const char* name;
        const char* zone;
        int64_t after;  // seconds of real time after the claim
        int day;
    } trips[] = {
        // West by five hours: local time goes back to the evening before.
        {"west, same evening", "EST5", 60, 0},
        {"west, next morning", "EST5", 20 * kHour, 0},
        {"west, a day after the claim: still its day", "EST5", kDay + 2, 0},
        {"west, its next day", "EST5", kDay + 4 * kHour + 2 * 60, 2},
        // East by nine hours: local 10:00 the same day.
        {"east, same day", "JST-9", 60, 0},
        {"east, its next day", "JST-9", 15 * kHour + 2 * 60, 2},
    };
    for (const Trip& t : trips) {
        SCOPED_TRACE(t.name);
        Zone home("UTC0");
        Calendar cal(claim - 120);
        cal.At(claim);
        ASSERT_EQ(cal.Visit(), 1);
        Zone::Set(t.zone);
        cal.At(claim + t.after);
        EXPECT_EQ(cal.Visit(), t.day);
        EXPECT_EQ(cal.Visit(), 0);
    }
}

TEST(PromotionCalendar, DayRewards) {
    const int expected[] = {0, 50, 100, 150, 200, 250, 300, 500, 0};
    for (int day = 0; day <= 8; ++day) EXPECT_EQ(Promotion::Reward(day), expected[day]) << day;
    EXPECT_EQ(Promotion::Reward(-1), 0);
}

TEST(PromotionCalendar, TheCountdownShowsTheTimeLeftAndStopsAtZero) {
    Zone utc("UTC0");
    Support::World w;
    w.clock.FixWall(kMidnight);
    struct Left {
        int64_t left;
        const char* text;
    } cases[] = {{kDay - 1, "NEXT:23:59:59"},
                 {kHour + 61, "NEXT:01:01:01"},
                 {9, "NEXT:00:00:09"},
                 {0, "NEXT:00:00:00"},
                 {-500, "NEXT:00:00:00"}};
    std::string out;
    for (const Left& k : cases) {
        Korvo::Application::DisplayPromotionCounter::Format(out, "NEXT", int(kMidnight + k.left));
        EXPECT_EQ(out, k.text) << k.left;
    }
}

}  // namespace
