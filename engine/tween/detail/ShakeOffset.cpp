#include "engine/tween/detail/ShakeOffset.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/detail/ManagerImpl.h"

namespace Engine::Tween::Detail {
namespace {

uint64_t Mix(uint64_t x) {  // splitmix64 finaliser
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

float Unit(uint64_t h) {
    return static_cast<float>(h >> 40) / static_cast<float>(1u << 24);
}  // [0, 1)

// A direction within `degrees` of `axis`, spread evenly over that cap (or arc when planar).
Vector3 Around(Vector3 axis, float degrees, uint64_t h, bool planar) {
    float u = Unit(Mix(h)), v = Unit(Mix(h ^ 0xA5A5A5A5ull));
    float spread = std::clamp(degrees, 0.0f, 180.0f) * kDeg2Rad;
    if (planar) {
        float angle = (2.0f * u - 1.0f) * spread;
        float c = std::cos(angle), s = std::sin(angle);
        return {axis.x * c - axis.y * s, axis.x * s + axis.y * c, 0};
    }
    float cosT = 1.0f - u * (1.0f - std::cos(spread));
    float sinT = std::sqrt(std::max(0.0f, 1.0f - cosT * cosT));
    float phi = 2.0f * kPi * v;
    Vector3 helper = std::fabs(axis.x) < 0.9f ? Vector3::Right() : Vector3::Up();
    Vector3 b1 = Vector3::Cross(axis, helper).Normalized();
    Vector3 b2 = Vector3::Cross(axis, b1);
    return axis * cosT + b1 * (sinT * std::cos(phi)) + b2 * (sinT * std::sin(phi));
}

Vector3 BaseAxis(const ShakeParams& p) {
    uint64_t h = Mix(p.seed);
    float u = Unit(h), v = Unit(Mix(h));
    float phi = 2.0f * kPi * v;
    if (p.planar) return {std::cos(phi), std::sin(phi), 0};
    float z = 2.0f * u - 1.0f;
    float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(phi), r * std::sin(phi), z};
}

// Shake point k of 1..count: alternating sides of the base axis, spread by randomness.
Vector3 Point(const ShakeParams& p, Vector3 axis, int k, int count) {
    if (k <= 0 || k > count) return {};
    Vector3 side = (k % 2 == 1) ? axis : -axis;
    uint64_t h = Mix((static_cast<uint64_t>(p.seed) << 32) ^ static_cast<uint64_t>(k));
    Vector3 dir = Around(side, p.randomness, h, p.planar);
    float magnitude = p.strength;
    if (p.fadeOut) magnitude *= static_cast<float>(count + 1 - k) / static_cast<float>(count);
    return dir * magnitude;
}

}  // namespace

Vector3 ShakeOffset(const ShakeParams& shake, float progress) {
    if (!(progress > 0.0f) || progress >= 1.0f) return {};
    const int count = std::max(1, shake.vibrato);
    const int segments = count + 1;  // rest -> point 1 -> ... -> point count -> rest
    float x = progress * static_cast<float>(segments);
    int i = std::min(static_cast<int>(x), segments - 1);
    float f = x - static_cast<float>(i);
    Vector3 axis = BaseAxis(shake);
    return Vector3::Lerp(Point(shake, axis, i, count), Point(shake, axis, i + 1, count), f);
}

}  // namespace Engine::Tween::Detail
