#include "framework/utils/Times.h"

#include <cstdint>

#include "engine/time/Clock.h"
#include "framework/utils/ServiceAccess.h"
#include "framework/utils/Storage.h"

namespace Korvo {

namespace {
constexpr int64_t kDay = 86400;

const Engine::Clock& Clock() {
    return Detail::Require(Engine::Services::Current().clock, "clock");
}

bool ElapsedSince(std::string_view index, int64_t seconds) {
    return int64_t(Times::Now()) - Storage::GetInt(index, 0) > seconds;
}
}  // namespace

int Times::Now() {
    return static_cast<int>(Clock().WallNowLocal());
}

double Times::GameTime() {
    const Engine::Clock* clock = Engine::Services::Current().clock;
    return clock ? clock->GameTime() : 0.0;
}

int Times::NowDay() {
    return static_cast<int>(Now() / kDay);
}

int Times::DayFirstSecond() {
    return static_cast<int>(Now() / kDay * kDay + 60);
}

int Times::DayInMonth() {
    return Clock().LocalDayOfMonth();
}

int Times::Seconds(int count) {
    return count;
}
int Times::Minutes(int count) {
    return static_cast<int>(int64_t(count) * 60);
}
int Times::Hours(int count) {
    return static_cast<int>(int64_t(count) * 3600);
}
int Times::Days(int count) {
    return static_cast<int>(int64_t(count) * kDay);
}

bool Times::SecondsElapsedSince(std::string_view index, int count) {
    return ElapsedSince(index, count);
}
bool Times::MinutesElapsedSince(std::string_view index, int count) {
    return ElapsedSince(index, int64_t(count) * 60);
}
bool Times::HoursElapsedSince(std::string_view index, int count) {
    return ElapsedSince(index, int64_t(count) * 3600);
}
bool Times::DaysElapsedSince(std::string_view index, int count) {
    return ElapsedSince(index, int64_t(count) * kDay);
}

// Division and remainder truncate towards zero, so every part keeps the sign of the difference.
int Times::HoursLeft(int value) {
    return static_cast<int>((int64_t(value) - Now()) / 3600);
}
int Times::MinutesLeft(int value) {
    return static_cast<int>((int64_t(value) - Now()) % 3600 / 60);
}
int Times::SecondsLeft(int value) {
    return static_cast<int>((int64_t(value) - Now()) % 60);
}

std::string Times::Decorate(int value) {
    std::string text = std::to_string(value);
    if (value < 10) text.insert(text.begin(), '0');
    return text;
}

}  // namespace Korvo
