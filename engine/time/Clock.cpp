#include "engine/time/Clock.h"

#include <chrono>
#include <ctime>
#include <utility>

namespace Engine {

namespace {
std::tm LocalTm(int64_t utcEpoch) {
    std::tm local{};
    const std::time_t t = static_cast<std::time_t>(utcEpoch);
    if (localtime_r(&t, &local) == nullptr) {
        gmtime_r(&t, &local);
        local.tm_gmtoff = 0;
    }
    return local;
}
}  // namespace

Clock::Clock() {
    tzset();
}

int64_t Clock::SystemNowUtc() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

int64_t Clock::LocalOffsetAt(int64_t utcEpoch) {
    return LocalTm(utcEpoch).tm_gmtoff;
}

int64_t Clock::WallNowUtc() const {
    if (fixed) return fixedUtc;
    if (source) return source();
    return SystemNowUtc();
}

int64_t Clock::WallNowLocal() const {
    const int64_t utc = WallNowUtc();
    return utc + LocalOffsetAt(utc);
}

int Clock::LocalDayOfMonth() const {
    return LocalTm(WallNowUtc()).tm_mday;
}

void Clock::FixWall(int64_t utcEpoch) {
    fixed = true;
    fixedUtc = utcEpoch;
}

void Clock::SetWallSource(WallSource wallSource) {
    fixed = false;
    source = std::move(wallSource);
}

void Clock::UseSystemWall() {
    fixed = false;
    source = nullptr;
}

}  // namespace Engine
