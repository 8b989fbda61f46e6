#pragma once
// The whole game scene with the wall clock and the time zone in the test's hands, for the
// wheel's and the present's timers.
#include <cstdlib>
#include <ctime>
#include <string>

#include "framework/utils/Storage.h"
#include "framework/utils/Times.h"
#include "tests/game/screens/PlayWorld.h"

namespace TimedTest {

using namespace PlayTest;

// Sets TZ (a POSIX zone such as "UTC0" or "EST5") for its lifetime.
class Zone {
public:
    explicit Zone(const char* zone) {
        if (const char* was = std::getenv("TZ")) before = was;
        Set(zone);
    }
    ~Zone() {
        if (before.empty())
            ::unsetenv("TZ");
        else
            ::setenv("TZ", before.c_str(), 1);
        ::tzset();
    }
    Zone(const Zone&) = delete;
    Zone& operator=(const Zone&) = delete;
    static void Set(const char* zone) {
        ::setenv("TZ", zone, 1);
        ::tzset();
    }

private:
    std::string before;
};

struct TimedWorld : PlayWorld {
    using PlayWorld::PlayWorld;
    // Moves the wall clock to UTC second `utc`.
    void At(int64_t utc) { runtime.GetClock().FixWall(utc); }
    void Forward(int seconds) { At(runtime.GetClock().WallNowUtc() + seconds); }
    static int Now() { return Korvo::Times::Now(); }
    static int Stored(std::string_view key) { return Korvo::Storage::GetInt(key, 0); }
    static void Store(std::string_view key, int value) { Korvo::Storage::SetInt(key, value); }
};

}  // namespace TimedTest
