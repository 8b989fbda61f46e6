#include "framework/utils/Math.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "engine/random/Random.h"
#include "framework/utils/ServiceAccess.h"

namespace Korvo {

namespace {
Engine::Random& Generator() {
    return Detail::Require(Engine::Services::Current().random, "random");
}

// 180/pi and pi/180 as single-precision constants, applied in double precision.
constexpr double kRad2Deg = static_cast<double>(57.29578f);
constexpr double kDeg2Rad = static_cast<double>(0.017453292f);
}  // namespace

int Math::Random(int min, int max) {
    return Generator().NextInt(min, max);
}
float Math::Random(float min, float max) {
    return Generator().NextFloat(min, max);
}
float Math::Random(double min, double max) {
    return Random(static_cast<float>(min), static_cast<float>(max));
}

int Math::Random(std::span<const int> values) {
    if (values.empty()) throw std::out_of_range("Math.Random: empty array");
    return values[static_cast<std::size_t>(Random(0, static_cast<int>(values.size()) - 1))];
}

bool Math::Probably(double probability) {
    return Random(0, 100) < probability;
}

// The negation goes through unsigned so the smallest integer stays itself instead of overflowing.
int Math::Abs(int value) {
    return value < 0 ? static_cast<int>(0u - static_cast<uint32_t>(value)) : value;
}
float Math::Abs(float value) {
    return std::fabs(value);
}
float Math::Abs(double value) {
    return std::fabs(static_cast<float>(value));
}
int Math::Max(int a, int b) {
    return a > b ? a : b;
}
float Math::Max(float a, float b) {
    return a > b ? a : b;
}
float Math::Max(double a, double b) {
    return Max(static_cast<float>(a), static_cast<float>(b));
}
int Math::Min(int a, int b) {
    return a < b ? a : b;
}
float Math::Min(float a, float b) {
    return a < b ? a : b;
}
float Math::Min(double a, double b) {
    return Min(static_cast<float>(a), static_cast<float>(b));
}

int Math::Range(int num, int min, int max) {
    return num < min ? min : (num > max ? max : num);
}
float Math::Range(float num, float min, float max) {
    return num < min ? min : (num > max ? max : num);
}
float Math::Range(double num, double min, double max) {
    return Range(static_cast<float>(num), static_cast<float>(min), static_cast<float>(max));
}

float Math::Cos(float value) {
    return std::cos(value);
}
float Math::Sin(float value) {
    return std::sin(value);
}
float Math::Atan2(float x, float y) {
    return std::atan2(x, y);
}
double Math::Rad2Deg(double value) {
    return value * kRad2Deg;
}
double Math::Deg2Rad(double value) {
    return value * kDeg2Rad;
}
float Math::Pow(float value, float pow) {
    return std::pow(value, pow);
}

float Math::Lerp(float min, float max, float value) {
    const float t = Range(value, 0.0f, 1.0f);
    return min + (max - min) * t;
}

float Math::Floor(float value) {
    return std::floor(value);
}

float Math::Round(float value) {
    const float nearest = std::round(value);  // halves away from zero
    if (std::fabs(value - std::trunc(value)) == 0.5f) return 2.0f * std::round(value * 0.5f);
    return nearest;
}

}  // namespace Korvo
