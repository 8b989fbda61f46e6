#pragma once
// Whole-second timestamps of the device's local wall clock (epoch seconds plus the local
// offset) and countdown parts. Timer keys in the store hold such timestamps.
#include <string>
#include <string_view>

namespace Korvo {

class Times {
public:
    static int Now();
    // Seconds of game clock since the application started; 0 without a clock.
    static double GameTime();
    static int NowDay();
    // One minute past the start of the current local day.
    static int DayFirstSecond();
    static int DayInMonth();

    static int Seconds(int count);
    static int Minutes(int count);
    static int Hours(int count);
    static int Days(int count);

    // True when strictly more than `count` units have passed since the timestamp at `index`.
    static bool SecondsElapsedSince(std::string_view index, int count);
    static bool MinutesElapsedSince(std::string_view index, int count);
    static bool HoursElapsedSince(std::string_view index, int count);
    static bool DaysElapsedSince(std::string_view index, int count);

    // Parts of the time left until `value`; negative once it has passed.
    static int HoursLeft(int value);
    static int MinutesLeft(int value);
    static int SecondsLeft(int value);

    // "07" for 7, "10" for 10, "0-5" for -5.
    static std::string Decorate(int value);
};

}  // namespace Korvo
