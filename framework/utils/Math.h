#pragma once
// Random draws on the game's one seeded generator, clamps and angle helpers. Float work is
// done in 32-bit floats, as the game's tuning expects; the double forms narrow first.
#include <initializer_list>
#include <span>

namespace Korvo {

class Math {
public:
    // Both bounds included.
    static int Random(int min, int max);
    static float Random(float min, float max);
    static float Random(double min, double max);
    // A uniformly chosen element; an empty list is std::out_of_range.
    static int Random(std::span<const int> values);
    static int Random(std::initializer_list<int> values) {
        return Random(std::span<const int>(values.begin(), values.size()));
    }
    // True when an integer drawn from 0 to 100 inclusive is below `probability`.
    static bool Probably(double probability);

    static int Abs(int value);
    static float Abs(float value);
    static float Abs(double value);
    static int Max(int a, int b);
    static float Max(float a, float b);
    static float Max(double a, double b);
    static int Min(int a, int b);
    static float Min(float a, float b);
    static float Min(double a, double b);
    static int Range(int num, int min, int max);
    static float Range(float num, float min, float max);
    static float Range(double num, double min, double max);

    static float Cos(float value);
    static float Sin(float value);
    // `x` is the ordinate: the standard atan2(x, y).
    static float Atan2(float x, float y);
    static double Rad2Deg(double value);
    static double Deg2Rad(double value);
    static float Pow(float value, float pow);
    static float Lerp(float min, float max, float value);
    static float Floor(float value);
    // Halves go to the even neighbour.
    static float Round(float value);
};

}  // namespace Korvo
