#pragma once
// Straight RGBA colours and the small colour maths the generators share.

#include "tools/contentgen/Palette.h"

#include <algorithm>
#include <cmath>

namespace Contentgen {

// Straight (not premultiplied) RGBA in 0..1.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;

    static Rgba From(Palette::Rgb c, float alpha = 1.0f) { return {c.R(), c.G(), c.B(), alpha}; }
    Rgba WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};

inline float Clamp01(float x) {
    return std::clamp(x, 0.0f, 1.0f);
}

inline float Smoothstep(float e0, float e1, float x) {
    const float t = Clamp01((x - e0) / (e1 - e0));
    return t * t * (3.0f - 2.0f * t);
}

inline Rgba Mix(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

inline Rgba Mix(Palette::Rgb a, Palette::Rgb b, float t) {
    return Mix(Rgba::From(a), Rgba::From(b), t);
}

// Towards white (t > 0) or black (t < 0).
inline Rgba Lighten(Rgba c, float t) {
    return t >= 0 ? Mix(c, Rgba{1, 1, 1, c.a}, t) : Mix(c, Rgba{0, 0, 0, c.a}, -t);
}

inline Rgba Lighten(Palette::Rgb c, float t) {
    return Lighten(Rgba::From(c), t);
}

Rgba Hsv(float h, float s, float v, float a = 1.0f);

}  // namespace Contentgen
