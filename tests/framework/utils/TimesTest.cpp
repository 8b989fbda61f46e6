#include "framework/utils/Times.h"

#include <gtest/gtest.h>

#include <ctime>

#include "framework/utils/Storage.h"
#include "tests/engine/store/EnvGuard.h"
#include "tests/support/World.h"

using Korvo::Times;

namespace {

// 2024-05-31 23:30:00 UTC.
constexpr int64_t kInstant = 1717198200;

// POSIX zone rules, so no zone database is needed.
constexpr const char* kTokyo = "JST-9";
constexpr const char* kNewYork = "EST5EDT,M3.2.0,M11.1.0";
constexpr const char* kUtc = "UTC0";

class TimesTest : public ::testing::Test {
protected:
    void Zone(const char* tz) { zone.Set(tz); }

    ZoneGuard zone;
    Support::World services;
};

TEST_F(TimesTest, NowIsLocalEpochSecondsEastAndWestOfUtc) {
    services.clock.FixWall(kInstant);
    struct Case {
        const char* zone;
        int64_t offset;
        int dayInMonth;
    };
    const Case cases[] = {
        {kUtc, 0, 31},
        {kTokyo, 9 * 3600, 1},        // already June 1st
        {kNewYork, -4 * 3600, 31},    // daylight time in May
        {"<-0330>3:30", -12600, 31},  // half-hour zones too
    };
    for (const auto& c : cases) {
        Zone(c.zone);
        EXPECT_EQ(Times::Now(), kInstant + c.offset) << c.zone;
        EXPECT_EQ(Times::NowDay(), (kInstant + c.offset) / 86400) << c.zone;
        EXPECT_EQ(Times::DayInMonth(), c.dayInMonth) << c.zone;
    }
}

TEST_F(TimesTest, ChangingZoneShiftsStoredTimers) {
    services.clock.FixWall(kInstant);
    Zone(kNewYork);
    Korvo::Storage::SetInt("wheel.time", Times::Now());
    Zone(kTokyo);  // 13 hours further east: the hour looks long gone
    EXPECT_EQ(Times::Now() - Korvo::Storage::GetInt("wheel.time"), 13 * 3600);
    EXPECT_TRUE(Times::HoursElapsedSince("wheel.time", 1));
}

TEST_F(TimesTest, DaylightSavingChangeMovesLocalTimeByAnHour) {
    Zone(kNewYork);
    constexpr int64_t lastStandardSecond = 1710053999;  // 2024-03-10 01:59:59 EST
    services.clock.FixWall(lastStandardSecond);
    const int before = Times::Now();
    services.clock.FixWall(lastStandardSecond + 1);  // 03:00:00 EDT
    EXPECT_EQ(Times::Now() - before, 3601);
    EXPECT_EQ(Times::Now() % 86400, 3 * 3600);

    constexpr int64_t lastDaylightSecond = 1730613599;  // 2024-11-03 01:59:59 EDT
    services.clock.FixWall(lastDaylightSecond);
    const int autumn = Times::Now();
    services.clock.FixWall(lastDaylightSecond + 1);  // 01:00:00 EST again
    EXPECT_EQ(Times::Now() - autumn, -3599);
}

TEST_F(TimesTest, ElapsedChecksAreStrict) {
    Zone(kTokyo);
    services.clock.FixWall(kInstant);
    EXPECT_TRUE(Times::HoursElapsedSince("never.written", 24));
    Korvo::Storage::SetInt("promotion.time", Times::Now());

    struct Case {
        int64_t after;
        bool (*check)(std::string_view, int);
        int count;
        bool due;
    };
    const Case cases[] = {
        {86400, Times::HoursElapsedSince, 24, false}, {86401, Times::HoursElapsedSince, 24, true},
        {86400, Times::DaysElapsedSince, 1, false},   {86401, Times::DaysElapsedSince, 1, true},
        {600, Times::MinutesElapsedSince, 10, false}, {601, Times::MinutesElapsedSince, 10, true},
        {5, Times::SecondsElapsedSince, 5, false},    {6, Times::SecondsElapsedSince, 5, true},
        {0, Times::SecondsElapsedSince, 0, false},    {-10, Times::SecondsElapsedSince, -20, true},
    };
    for (const auto& c : cases) {
        services.clock.FixWall(kInstant + c.after);
        EXPECT_EQ(c.check("promotion.time", c.count), c.due) << c.after << " / " << c.count;
    }
}

TEST_F(TimesTest, DayFirstSecondIsOneMinuteAfterLocalMidnight) {
    Zone(kTokyo);
    services.clock.FixWall(kInstant);  // 08:30 on June 1st in Tokyo
    const int64_t localMidnight = (kInstant + 9 * 3600) / 86400 * 86400;
    EXPECT_EQ(Times::DayFirstSecond(), localMidnight + 60);
    Korvo::Storage::SetInt("promotion.time", Times::DayFirstSecond());
    services.clock.FixWall(localMidnight - 9 * 3600 + 86400 + 60);  // next local midnight + 1 min
    EXPECT_FALSE(Times::HoursElapsedSince("promotion.time", 24));
    services.clock.FixWall(localMidnight - 9 * 3600 + 86400 + 61);
    EXPECT_TRUE(Times::HoursElapsedSince("promotion.time", 24));
}

TEST_F(TimesTest, CountdownParts) {
    Zone(kUtc);
    services.clock.FixWall(kInstant);
    struct Case {
        int64_t left;
        int hours, minutes, seconds;
        const char* text;
    };
    const Case cases[] = {
        {3600 + 5 * 60 + 9, 1, 5, 9, "01:05:09"},
        {30 * 3600, 30, 0, 0, "30:00:00"},
        {59, 0, 0, 59, "00:00:59"},
        {-5, 0, 0, -5, "00:00:0-5"},
        {-(3600 + 2 * 60 + 5), -1, -2, -5, "0-1:0-2:0-5"},
    };
    for (const auto& c : cases) {
        const int target = static_cast<int>(kInstant + c.left);
        EXPECT_EQ(Times::HoursLeft(target), c.hours) << c.left;
        EXPECT_EQ(Times::MinutesLeft(target), c.minutes) << c.left;
        EXPECT_EQ(Times::SecondsLeft(target), c.seconds) << c.left;
        EXPECT_EQ(Times::Decorate(Times::HoursLeft(target)) + ":" +
                      Times::Decorate(Times::MinutesLeft(target)) + ":" +
                      Times::Decorate(Times::SecondsLeft(target)),
                  c.text);
    }
}

TEST_F(TimesTest, UnitsAndDecorate) {
    EXPECT_EQ(Times::Seconds(7), 7);
    EXPECT_EQ(Times::Minutes(7), 420);
    EXPECT_EQ(Times::Hours(2), 7200);
    EXPECT_EQ(Times::Days(2), 172800);
    const std::pair<int, const char*> decorated[] = {
        {7, "07"}, {0, "00"}, {10, "10"}, {123, "123"}, {-5, "0-5"}};
    for (const auto& [value, text] : decorated) EXPECT_EQ(Times::Decorate(value), text);
}

}  // namespace
