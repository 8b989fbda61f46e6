#include "tools/contentgen/Balls.h"

#include "tools/contentgen/Random.h"
#include "tools/contentgen/Shape.h"

#include <array>
#include <string>

namespace Contentgen {
namespace {

using Palette::Hex;
using Palette::Rgb;

struct Vec3 {
    float x = 0, y = 0, z = 0;
};

Vec3 operator-(Vec3 a, Vec3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Vec3 operator*(Vec3 a, float k) {
    return {a.x * k, a.y * k, a.z * k};
}
float Dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
Vec3 Normalise(Vec3 a) {
    return a * (1.0f / std::sqrt(Dot(a, a)));
}

enum class Pattern {
    STRIPES,
    SEGMENTS,
    DOTS,
    CHECKER,
    SPIRAL,
    ZIGZAG,
    STARS,
    TWO_TONE,
    FACETS,
    RINGS,
    WAVES,
    LIGHTNING,
    FLAME,
    SNOWFLAKES,
    SPARKLE,
    RAINBOW
};

struct Look {
    int index;
    Pattern pattern;
    Rgb a, b, c;
    float param;
};

// Colour families follow the ball's flight effect: light, fire, teleport, water, snow, plain.
const std::array<Look, 46> LOOKS = {{
    // plain and special
    {2001, Pattern::RAINBOW, Hex(0xFFFFFF), Hex(0xFFFFFF), Hex(0xFFFFFF), 36},
    {2002, Pattern::DOTS, Hex(0xFFF8F2), Hex(0xFFB3CB), Hex(0xFF8FB1), 7},
    {2016, Pattern::SEGMENTS, Hex(0xFF8FB1), Hex(0xFFE066), Hex(0x6FD3FF), 6},
    {2021, Pattern::STRIPES, Hex(0x8FF0C8), Hex(0xFFFFFF), Hex(0xFF9EC4), 7},
    {2024, Pattern::STARS, Hex(0x22305E), Hex(0xFFC933), Hex(0xFFF2B3), 10},
    {4005, Pattern::CHECKER, Hex(0x3A3550), Hex(0xFFFFFF), Hex(0xFFFFFF), 0},
    {4006, Pattern::TWO_TONE, Hex(0x43D17F), Hex(0xFFFFFF), Hex(0x2A8F57), 0.14f},
    {4007, Pattern::RINGS, Hex(0xFFC2A6), Hex(0xD4B8FF), Hex(0xFFFFFF), 7},
    {4008, Pattern::WAVES, Hex(0xFF8A80), Hex(0x8FF0D0), Hex(0xFFFFFF), 6},
    // light
    {2003, Pattern::STRIPES, Hex(0xFFD93D), Hex(0xFFFFFF), Hex(0xFFD93D), 6},
    {2010, Pattern::LIGHTNING, Hex(0x2B3A8C), Hex(0xFFE34D), Hex(0xFFFFFF), 0},
    {2014, Pattern::STARS, Hex(0x3557C9), Hex(0xFFE34D), Hex(0xFFFFFF), 12},
    {2018, Pattern::SEGMENTS, Hex(0xFFD93D), Hex(0x5CE1FF), Hex(0xFFFFFF), 8},
    {4001, Pattern::FACETS, Hex(0xFFE066), Hex(0xFFC22E), Hex(0xFFF3B0), 42},
    {4010, Pattern::CHECKER, Hex(0xFFE34D), Hex(0x7B5CFF), Hex(0xFFFFFF), 0},
    {5001, Pattern::SPIRAL, Hex(0x5CE1FF), Hex(0xFFFFFF), Hex(0xFFE34D), 4},
    {5011, Pattern::RINGS, Hex(0xFFF27A), Hex(0x2B3A8C), Hex(0x5CE1FF), 9},
    // fire
    {2005, Pattern::FLAME, Hex(0xE8383D), Hex(0xFF9A3D), Hex(0xFFE066), 0},
    {2015, Pattern::SEGMENTS, Hex(0xFF4D4D), Hex(0xFFF1E0), Hex(0xFF9A3D), 4},
    {2022, Pattern::DOTS, Hex(0xFF6A3D), Hex(0xFFD23F), Hex(0xC22A3A), 26},
    {4002, Pattern::ZIGZAG, Hex(0xFF4D4D), Hex(0xFF9A3D), Hex(0xFFD23F), 6},
    {4009, Pattern::FACETS, Hex(0xFF5A3D), Hex(0xFF9A3D), Hex(0xC22A3A), 40},
    {5002, Pattern::SPIRAL, Hex(0xFF9A3D), Hex(0xFF3D7F), Hex(0xFFE066), 3},
    {5006, Pattern::TWO_TONE, Hex(0xFF4D4D), Hex(0x7A1F2B), Hex(0xFFD23F), 0.12f},
    {5007, Pattern::WAVES, Hex(0xFFB03D), Hex(0xFFE066), Hex(0xFF5A3D), 5},
    // teleport
    {2006, Pattern::SPIRAL, Hex(0x9B5CFF), Hex(0x3DE0FF), Hex(0xFFFFFF), 5},
    {2007, Pattern::DOTS, Hex(0x7A45E6), Hex(0x3DE0FF), Hex(0xFFFFFF), 20},
    {2011, Pattern::RINGS, Hex(0xFF5CE1), Hex(0x9B5CFF), Hex(0xFFFFFF), 6},
    {2012, Pattern::FACETS, Hex(0x9B5CFF), Hex(0xC08CFF), Hex(0x6A38C2), 38},
    {2017, Pattern::STARS, Hex(0x2A1B5C), Hex(0xFFFFFF), Hex(0x3DE0FF), 14},
    {2023, Pattern::CHECKER, Hex(0x9B5CFF), Hex(0xFF5CE1), Hex(0xFFFFFF), 0},
    {4004, Pattern::SPARKLE, Hex(0x3DE0FF), Hex(0xFF5CE1), Hex(0xFFFFFF), 18},
    {5004, Pattern::ZIGZAG, Hex(0x9B5CFF), Hex(0x3DE0FF), Hex(0xFFFFFF), 5},
    // water
    {2004, Pattern::WAVES, Hex(0x3D8BFF), Hex(0x4FE3E0), Hex(0xFFFFFF), 7},
    {2008, Pattern::DOTS, Hex(0x3D8BFF), Hex(0xFFFFFF), Hex(0x8FD8FF), 30},
    {2013, Pattern::STRIPES, Hex(0x1B3A7A), Hex(0x4FE3E0), Hex(0xFFFFFF), 9},
    {4003, Pattern::FACETS, Hex(0x3D8BFF), Hex(0x6FC3FF), Hex(0x2A5FC4), 44},
    {5008, Pattern::SEGMENTS, Hex(0x3D8BFF), Hex(0xFFFFFF), Hex(0x4FE3E0), 6},
    {5003, Pattern::SPIRAL, Hex(0x4FE3E0), Hex(0x3D8BFF), Hex(0xFFFFFF), 2},
    {5005, Pattern::TWO_TONE, Hex(0x1B3A7A), Hex(0x4FE3E0), Hex(0xFFFFFF), 0.1f},
    // snow
    {2009, Pattern::SNOWFLAKES, Hex(0x8FC7FF), Hex(0xFFFFFF), Hex(0xFFFFFF), 12},
    {2019, Pattern::FACETS, Hex(0xDDF1FF), Hex(0xBFE8FF), Hex(0xFFFFFF), 46},
    {2020, Pattern::STRIPES, Hex(0xFFFFFF), Hex(0x9CCFFF), Hex(0xD8E1EA), 8},
    {5012, Pattern::DOTS, Hex(0xA8D8FF), Hex(0xFFFFFF), Hex(0xE6F4FF), 40},
    {5009, Pattern::CHECKER, Hex(0xFFFFFF), Hex(0xBFE8FF), Hex(0xFFFFFF), 0},
    {5010, Pattern::SPARKLE, Hex(0xFFFFFF), Hex(0xD4B8FF), Hex(0xFFFFFF), 22},
}};

Vec3 Fibonacci(int i, int n) {
    const float y = 1.0f - 2.0f * (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
    const float r = std::sqrt(std::max(0.0f, 1.0f - y * y));
    const float phi = static_cast<float>(i) * 2.39996323f;
    return {std::cos(phi) * r, y, std::sin(phi) * r};
}

std::vector<Vec3> FibonacciSet(int n) {
    std::vector<Vec3> v;
    for (int i = 0; i < n; ++i) {
        v.push_back(Fibonacci(i, n));
    }
    return v;
}

// Nearest of the points: index and chord distance.
std::pair<int, float> Nearest(Vec3 d, const std::vector<Vec3>& pts) {
    int best = 0;
    float bd = 1e9f;
    for (int i = 0; i < static_cast<int>(pts.size()); ++i) {
        const Vec3 q = d - pts[static_cast<size_t>(i)];
        const float dd = Dot(q, q);
        if (dd < bd) {
            bd = dd;
            best = i;
        }
    }
    return {best, std::sqrt(bd)};
}

// Local flat coordinates of d around point p (for stars on the surface).
Vec2 Tangent(Vec3 d, Vec3 p) {
    const Vec3 ref = std::abs(p.y) < 0.9f ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
    const Vec3 e1 = Normalise(Cross(ref, p));
    const Vec3 e2 = Cross(p, e1);
    return {Dot(d, e1), Dot(d, e2)};
}

float Fract(float x) {
    return x - std::floor(x);
}

Rgba Pick(const Look& l, int i) {
    switch (((i % 3) + 3) % 3) {
        case 0:
            return Rgba::From(l.a);
        case 1:
            return Rgba::From(l.b);
        default:
            return Rgba::From(l.c);
    }
}

Rgba Evaluate(const Look& l, const std::vector<Vec3>& pts, Vec3 d) {
    const float lat = std::asin(std::clamp(d.y, -1.0f, 1.0f));
    const float lon = std::atan2(d.z, d.x);
    const float lat01 = lat / PI + 0.5f, lon01 = lon / (2.0f * PI) + 0.5f;
    const int n = static_cast<int>(l.param);
    const Rgba a = Rgba::From(l.a), b = Rgba::From(l.b), c = Rgba::From(l.c);
    switch (l.pattern) {
        case Pattern::STRIPES: {
            const int band = static_cast<int>(std::floor(lat01 * l.param));
            return (band % 2) ? b : (band % 4 == 0 ? a : Mix(a, c, 0.6f));
        }
        case Pattern::SEGMENTS: {
            if (std::abs(d.y) > 0.94f) {
                return Rgba{1, 1, 1, 1};
            }
            const int seg = static_cast<int>(std::floor(lon01 * l.param));
            return Pick(l, seg);
        }
        case Pattern::DOTS: {
            const auto [i, dist] = Nearest(d, pts);
            const float r = 1.15f / std::sqrt(static_cast<float>(n));
            if (dist < r * 0.62f) {
                return (i % 3 == 0 && n < 10) ? c : b;
            }
            if (dist < r * 0.72f && n >= 10) {
                return Mix(a, c, 0.7f);
            }
            return a;
        }
        case Pattern::CHECKER: {
            const int cx = static_cast<int>(std::floor(lon01 * 8.0f));
            const int cy = static_cast<int>(std::floor(lat01 * 4.0f));
            return ((cx + cy) % 2) ? b : a;
        }
        case Pattern::SPIRAL: {
            const float f = Fract(lat01 * 3.0f * l.param * 0.5f + lon01 * l.param);
            if (std::abs(f - 0.5f) < 0.04f) {
                return c;
            }
            return f < 0.5f ? a : b;
        }
        case Pattern::ZIGZAG: {
            const float tri = std::abs(Fract(lon01 * 10.0f) - 0.5f) * 2.0f;
            const int band = static_cast<int>(std::floor(lat01 * l.param + tri * 0.55f));
            return Pick(l, band);
        }
        case Pattern::STARS:
        case Pattern::SNOWFLAKES:
        case Pattern::SPARKLE: {
            static const Shape five = Shapes::Star({0, 0}, 5, 1.0f, 0.45f, -PI / 2);
            static const Shape six =
                Shapes::Union(Shapes::Star({0, 0}, 6, 1.0f, 0.3f, -PI / 2), Shapes::Circle({0, 0}, 0.32f));
            static const Shape four = Shapes::Star({0, 0}, 4, 1.0f, 0.25f, 0);
            const Shape& star =
                l.pattern == Pattern::STARS ? five : (l.pattern == Pattern::SNOWFLAKES ? six : four);
            Rgba base = l.pattern == Pattern::SPARKLE ? Mix(a, b, Smoothstep(-0.9f, 0.9f, d.y)) : a;
            if (l.pattern == Pattern::SNOWFLAKES) {
                base = Mix(a, Lighten(a, 0.35f), Smoothstep(-1.0f, 1.0f, d.y));
            }
            const auto [i, dist] = Nearest(d, pts);
            const Vec3 p = pts[static_cast<size_t>(i)];
            const float size = (1.5f / std::sqrt(static_cast<float>(n))) * (0.8f + 0.4f * Hash(i, 3, 5u));
            const Vec2 t = Tangent(d, p) * (1.0f / size);
            const float rot = Hash(i, 9, 7u) * 2.0f * PI;
            const Vec2 r{t.x * std::cos(rot) - t.y * std::sin(rot),
                         t.x * std::sin(rot) + t.y * std::cos(rot)};
            const float sd = star.distance(r);
            if (sd < 0.0f) {
                return (l.pattern == Pattern::STARS && sd > -0.12f) ? c : b;
            }
            if (l.pattern == Pattern::SPARKLE && dist < 0.05f) {
                return c;
            }
            return base;
        }
        case Pattern::TWO_TONE: {
            if (std::abs(d.y) < l.param) {
                return std::abs(d.y) < l.param * 0.35f ? Lighten(c, -0.15f) : c;
            }
            return d.y > 0 ? a : b;
        }
        case Pattern::FACETS:
        case Pattern::RAINBOW: {
            const auto [i, dist] = Nearest(d, pts);
            (void)dist;
            const float h = Hash(i, 1, 31u);
            if (l.pattern == Pattern::RAINBOW) {
                return Hsv(h, 0.5f, 1.0f);
            }
            const Rgba col = h < 0.4f ? a : (h < 0.75f ? b : c);
            return Lighten(col, (Hash(i, 2, 37u) - 0.5f) * 0.16f);
        }
        case Pattern::RINGS: {
            const Vec3 axis = Normalise({0.35f, 1.0f, 0.2f});
            const int band = static_cast<int>(std::floor((Dot(d, axis) + 1.0f) * 0.5f * l.param));
            if (band == 0 || band == n - 1) {
                return c;
            }
            return (band % 2) ? b : a;
        }
        case Pattern::WAVES: {
            const float f = lat01 * l.param + 0.18f * std::sin(lon * 6.0f);
            const float fr = Fract(f);
            if (fr > 0.82f) {
                return c;
            }
            return (static_cast<int>(std::floor(f)) % 2) ? b : a;
        }
        case Pattern::LIGHTNING: {
            const float zig = 0.16f * (std::abs(Fract(lon01 * 6.0f) - 0.5f) * 4.0f - 1.0f);
            const float dy = std::abs(d.y - zig);
            if (dy < 0.11f) {
                return b;
            }
            if (dy < 0.16f) {
                return c;
            }
            return (std::abs(d.y) > 0.8f) ? Lighten(a, 0.15f) : a;
        }
        case Pattern::FLAME: {
            const float g =
                (1.0f - d.y) * 0.5f + 0.09f * std::sin(lon * 7.0f) + 0.05f * std::sin(lon * 13.0f + 1.0f);
            if (g > 0.72f) {
                return c;
            }
            if (g > 0.5f) {
                return b;
            }
            return a;
        }
    }
    return a;
}

Rgba Sample(const Canvas& tex, float u, float v) {
    const int w = tex.Width(), h = tex.Height();
    const float x = u * static_cast<float>(w) - 0.5f,
                y = std::clamp(v * static_cast<float>(h) - 0.5f, 0.0f, static_cast<float>(h - 1));
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    auto at = [&](int xi, int yi) { return tex.Get(((xi % w) + w) % w, std::clamp(yi, 0, h - 1)); };
    return Mix(Mix(at(x0, y0), at(x0 + 1, y0), fx), Mix(at(x0, y0 + 1), at(x0 + 1, y0 + 1), fx), fy);
}

}  // namespace

std::vector<int> BallIndexes() {
    std::vector<int> v;
    for (const Look& l : LOOKS) {
        v.push_back(l.index);
    }
    return v;
}

Canvas BallTexture(int index) {
    const Look* look = &LOOKS[0];
    for (const Look& l : LOOKS) {
        if (l.index == index) {
            look = &l;
        }
    }
    const int w = 512, h = 256;  // rendered at twice the size, then box-filtered
    Canvas big(w, h);
    const std::vector<Vec3> pts = FibonacciSet(std::max(1, static_cast<int>(look->param)));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float lon = ((static_cast<float>(x) + 0.5f) / w - 0.5f) * 2.0f * PI;
            const float lat = (0.5f - (static_cast<float>(y) + 0.5f) / h) * PI;
            const Vec3 d{std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon)};
            big.Set(x, y, Evaluate(*look, pts, d));
        }
    }
    return big.Downscaled(2);
}

Canvas BallIcon(const Canvas& skin, int size) {
    const int ss = 2, n = size * ss;
    Canvas big(n, n);
    const float cx = static_cast<float>(n) * 0.5f, cy = static_cast<float>(n) * 0.46f,
                radius = static_cast<float>(n) * 0.42f;
    Fill(big, Shapes::Ellipse({cx, cy + radius * 0.98f}, {radius * 0.8f, radius * 0.16f}),
         Rgba{0.1f, 0.08f, 0.2f, 0.3f}, radius * 0.08f);
    const Vec3 light = Normalise({-0.55f, 0.7f, 0.6f});
    const float yaw = 0.5f, pitch = 0.35f;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const float px = (static_cast<float>(x) + 0.5f - cx) / radius;
            const float py = -(static_cast<float>(y) + 0.5f - cy) / radius;
            const float rr = px * px + py * py;
            if (rr >= 1.0f) {
                continue;
            }
            const Vec3 normal{px, py, std::sqrt(1.0f - rr)};
            // Into the ball's frame: undo the pitch (about x), then the yaw (about y).
            const Vec3 p1{normal.x, normal.y * std::cos(pitch) - normal.z * std::sin(pitch),
                          normal.y * std::sin(pitch) + normal.z * std::cos(pitch)};
            const Vec3 d{p1.x * std::cos(yaw) + p1.z * std::sin(yaw), p1.y,
                         -p1.x * std::sin(yaw) + p1.z * std::cos(yaw)};
            const float u = std::atan2(d.z, d.x) / (2.0f * PI) + 0.5f;
            const float v = 0.5f - std::asin(std::clamp(d.y, -1.0f, 1.0f)) / PI;
            const Rgba base = Sample(skin, u, v);
            const float diffuse = std::max(0.0f, Dot(normal, light));
            const Vec3 half = Normalise({light.x, light.y, light.z + 1.0f});
            const float spec = std::pow(std::max(0.0f, Dot(normal, half)), 40.0f) * 0.55f;
            const float rim = Smoothstep(0.75f, 1.0f, std::sqrt(rr)) * 0.18f;
            const float k = 0.62f + 0.45f * diffuse - rim;
            Rgba col{base.r * k + spec, base.g * k + spec, base.b * k + spec, 1.0f};
            col = {Clamp01(col.r), Clamp01(col.g), Clamp01(col.b), 1.0f};
            const float edge = Clamp01((1.0f - std::sqrt(rr)) * radius + 0.5f);
            big.Blend(x, y, col, edge);
        }
    }
    return big.Downscaled(ss);
}

void WriteBalls(Output& out) {
    for (const Look& l : LOOKS) {
        const Canvas skin = BallTexture(l.index);
        out.Png("Balls/" + std::to_string(l.index), skin);
        out.Png("UI/ball_" + std::to_string(l.index), BallIcon(skin, 160));
    }
}

}  // namespace Contentgen
