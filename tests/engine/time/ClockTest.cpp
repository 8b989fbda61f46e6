#include "engine/time/Clock.h"

#include <gtest/gtest.h>

#include <ctime>

#include "tests/engine/store/EnvGuard.h"

namespace {

TEST(Clock, GameTimeAdvancesOnlyWhenTold) {
    Engine::Clock clock;
    EXPECT_EQ(clock.GameTime(), 0.0);
    clock.AdvanceGame(1.0 / 60);
    clock.AdvanceGame(1.0 / 60);
    EXPECT_DOUBLE_EQ(clock.GameTime(), 2.0 / 60);
    clock.SetGameTime(10);
    EXPECT_EQ(clock.GameTime(), 10.0);
}

TEST(Clock, WallSourcesFixedInjectedOrSystem) {
    ZoneGuard zone;
    zone.Set("<+0545>-5:45");  // east, and not a whole hour
    Engine::Clock clock;
    EXPECT_FALSE(clock.IsWallFixed());
    EXPECT_NEAR(double(clock.WallNowUtc()), double(std::time(nullptr)), 2.0);

    clock.FixWall(1000);
    EXPECT_TRUE(clock.IsWallFixed());
    EXPECT_EQ(clock.WallNowUtc(), 1000);
    EXPECT_EQ(clock.WallNowLocal(), 1000 + 5 * 3600 + 45 * 60);
    EXPECT_EQ(clock.LocalDayOfMonth(), 1);

    int64_t now = 86400 * 40 - 1;  // 1970-02-09 23:59:59 UTC, already the 10th locally
    clock.SetWallSource([&] { return now; });
    EXPECT_FALSE(clock.IsWallFixed());
    EXPECT_EQ(clock.LocalDayOfMonth(), 10);
    now = 86400 * 40 - 5 * 3600 - 45 * 60 - 1;
    EXPECT_EQ(clock.LocalDayOfMonth(), 9);

    clock.UseSystemWall();
    EXPECT_NEAR(double(clock.WallNowUtc()), double(std::time(nullptr)), 2.0);
}

TEST(Clock, OffsetFollowsDaylightSaving) {
    ZoneGuard zone;
    zone.Set("CET-1CEST,M3.5.0,M10.5.0/3");
    EXPECT_EQ(Engine::Clock::LocalOffsetAt(1704067200), 3600);  // 2024-01-01
    EXPECT_EQ(Engine::Clock::LocalOffsetAt(1719792000), 7200);  // 2024-07-01
}

}  // namespace
