/*
 * Paints the plate, disk, scenery and day card textures and writes them as PNG through Output.
 * WritePlates loops over the colour schemes and calls one painter per picture, which returns a
 * finished Canvas. The plate, disk and scenery painters compute a base colour pixel by pixel and
 * roughen it with Facet, while signs and cards are shapes filled back to front, so the order of
 * the Fill calls matters. Scheme numbers index SCHEMES unchecked and must lie in 0..4.
 */
#include "tools/contentgen/Plates.h"

#include "tools/contentgen/Random.h"
#include "tools/contentgen/Shape.h"

#include <string>

namespace Contentgen {
namespace {

using Palette::SCHEMES;

// Brightness jitter of a tileable triangle lattice: the flat-shaded facet look.
float Facet(float u, float v, int nx, int ny, float strength, std::uint32_t seed) {
    // Splits each lattice cell along its diagonal and hashes the cell and half to one brightness
    // offset. With u 0.2, v 0.1 and an 8 x 8 lattice, fx is 1.6 and fy 0.8: cell (1, 0), and 0.6 +
    // 0.8 exceeds 1, so it is the upper half.
    const float fx = u * static_cast<float>(nx), fy = v * static_cast<float>(ny);
    const int cx = static_cast<int>(std::floor(fx)), cy = static_cast<int>(std::floor(fy));
    const int upper = (fx - static_cast<float>(cx)) + (fy - static_cast<float>(cy)) > 1.0f ? 1 : 0;
    // Cell numbers wrap, so opposite edges match when tiled. Adding nx before the second % handles
    // negatives: -1 becomes 7 for nx 8.
    const float h = Hash(((cx % nx) + nx) % nx * 2 + upper, ((cy % ny) + ny) % ny, seed);
    return (h - 0.5f) * 2.0f * strength;
}

float Wave01(float v) {
    // Runs from 0 at v = 0 to 1 at v = 0.5 and back to 0 at v = 1, so a full turn has no seam.
    return 0.5f - 0.5f * std::cos(2.0f * PI * v);
}

Canvas DiskTexture(int scheme, int shape) {
    const auto& s = SCHEMES[static_cast<size_t>(scheme)];
    const int n = 256;
    Canvas c(n, n);
    const Vec2 mid{128, 128};
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const float u = static_cast<float>(x) / n, v = static_cast<float>(y) / n;
            // 181 is about half the diagonal of the 256-pixel square, so r goes from 0 at the
            // centre to 1 in the corners.
            const float r =
                Length(Vec2{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f} - mid) / 181.0f;
            Rgba col = Mix(s.diskInner, s.diskOuter, Smoothstep(0.1f, 0.8f, r));
            col = Lighten(col, Facet(u, v, 8, 8, 0.035f, 40u + static_cast<std::uint32_t>(scheme)));
            c.Set(x, y, col);
        }
    }
    // The disk's own sign: circle, diamond or triangle, as a rim band and a centre mark.
    auto sign = [&](float radius) -> Shape {
        switch (shape) {
            case 1:
                return Shapes::Regular(mid, 4, radius, -PI / 2);
            case 2:
                return Shapes::Regular(mid, 3, radius, -PI / 2);
            default:
                return Shapes::Circle(mid, radius);
        }
    };
    const Rgba trim = Rgba::From(s.trim);
    const Rgba shade = Rgba::From(s.shade);
    // Outer band, thin inner line, centre mark and its core, painted in that order. The triangle
    // gets radii 4 to 6 pixels larger than the other two signs.
    Fill(c, Shapes::Outline(sign(shape == 2 ? 112.0f : 108.0f), 7.0f), trim.WithAlpha(0.95f));
    Fill(c, Shapes::Outline(sign(shape == 2 ? 84.0f : 80.0f), 2.5f), shade.WithAlpha(0.45f));
    Fill(c, sign(shape == 2 ? 34.0f : 28.0f), trim.WithAlpha(0.9f));
    Fill(c, sign(shape == 2 ? 20.0f : 16.0f), Rgba::From(s.accent).WithAlpha(0.8f));
    return c;
}

Canvas SceneryTexture(int scheme) {
    const auto& s = SCHEMES[static_cast<size_t>(scheme)];
    const int n = 256;
    Canvas c(n, n);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const float u = static_cast<float>(x) / n, v = static_cast<float>(y) / n;
            // Half the range of v gives a one-way blend, not a round trip: the mix is 0 at the
            // top, 0.5 in the middle and almost 1 in the last row.
            Rgba col = Mix(s.sceneryTop, s.scenery, Wave01(v * 0.5f));
            col = Lighten(col, Facet(u, v, 6, 6, 0.09f, 60u + static_cast<std::uint32_t>(scheme)));
            c.Set(x, y, col);
        }
    }
    return c;
}

// Day card of the seven-day calendar. kind: 0 normal, 1 current, 2 claimed.
Canvas DayCard(int kind) {
    const int w = 220, h = 280;
    Canvas c(w, h);
    const Palette::Rgb base = kind == 2 ? Palette::Ui::DAY_CARD_CLAIMED : Palette::Ui::DAY_CARD;
    const Vec2 mid{110, 136};
    const Shape card = Shapes::RoundRect(mid, {96, 124}, 28);
    Shadow(c, card, {0, 8}, 7, Rgba{0.05f, 0.05f, 0.15f, 0.35f});
    if (kind == 1) {
        // Painted before the card, so just a 6-pixel rim stays visible around it.
        Fill(c, Shapes::Grow(card, 6), Rgba::From(Palette::Ui::GOLD_LIGHT), 2.0f);
    }
    const float lift = kind == 1 ? 0.22f : 0.0f;
    Fill(c, card,
         Paints::Linear({0, 12}, Lighten(base, 0.25f + lift), {0, 260}, Lighten(base, -0.1f + lift)));
    // Soft inner panel for the day text and the reward.
    Fill(c, Shapes::RoundRect({110, 150}, {78, 90}, 20), Rgba{1, 1, 1, 0.16f});
    // The intersection keeps the gloss ellipse from spilling over the card's edge.
    Fill(c, Shapes::Intersect(card, Shapes::Ellipse({60, 30}, {120, 40})), Rgba{1, 1, 1, 0.12f});
    Fill(c, Shapes::Outline(card, 2.0f), Rgba{1, 1, 1, 0.35f});
    if (kind == 2) {
        const Shape tick = Shapes::Stroke({{78, 138}, {102, 162}, {146, 112}}, 11);
        Fill(c, Shapes::Circle({110, 140}, 52), Rgba{1, 1, 1, 0.95f});
        Fill(c, tick, Rgba::From(Palette::Ui::DAY_CARD_CLAIMED));
    }
    return c;
}

}  // namespace

Canvas PlateTexture(int scheme) {
    const auto& s = SCHEMES[static_cast<size_t>(scheme)];
    const int w = 256, h = 512;
    Canvas c(w, h);
    const Rgba trim = Rgba::From(s.trim), shade = Rgba::From(s.shade);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / w, v = (static_cast<float>(y) + 0.5f) / h;
            // Goes from plateNear to plateFar at half length and back again, so plates can be laid
            // end to end.
            Rgba col = Mix(s.plateNear, s.plateFar, Wave01(v));
            col = Lighten(col, Facet(u, v, 4, 8, 0.03f, 20u + static_cast<std::uint32_t>(scheme)));
            // Edge trims, then a thin shade line inside them.
            const float edge = std::min(u, 1.0f - u);
            // edge is the distance to the nearer side. The trim is solid up to 0.055, about 14
            // pixels, and gone by 0.062; the shade line below is centred at 0.075, about 19 pixels
            // in, and fades out over 2 pixels either way.
            col = Mix(col, trim, 1.0f - Smoothstep(0.055f, 0.062f, edge));
            col = Mix(col, shade, (1.0f - Smoothstep(0.0f, 0.008f, std::abs(edge - 0.075f))) * 0.5f);
            // Soft centre lane dashes.
            const float lane = (1.0f - Smoothstep(0.012f, 0.018f, std::abs(u - 0.5f))) *
                               (1.0f - Smoothstep(0.2f, 0.22f, std::abs(std::fmod(v * 4.0f, 1.0f) - 0.5f)));
            // v * 4 makes four dashes, each solid for 40 % of its quarter, about 51 of 128 pixels.
            // They sit mid-quarter and leave the plate's ends free.
            col = Mix(col, trim, lane * 0.35f);
            c.Set(x, y, col);
        }
    }
    return c;
}

void WritePlates(Output& out) {
    // Indexed by shape, so the order must match DiskTexture: circle, diamond, triangle. Scheme 0
    // gives c2002, d2002 and t2002.
    const char* diskPrefix[] = {"c", "d", "t"};
    for (int scheme = 0; scheme < Palette::SCHEME_COUNT; ++scheme) {
        const std::string number = std::to_string(2002 + scheme);
        out.Png("Plates/" + number, PlateTexture(scheme));
        for (int shape = 0; shape < 3; ++shape) {
            out.Png(std::string("Plates/") + diskPrefix[shape] + number, DiskTexture(scheme, shape));
        }
        // The last scheme gets no scenery picture, so the names run from 4001 to 4004.
        if (scheme < 4) {
            out.Png("Plates/" + std::to_string(4001 + scheme), SceneryTexture(scheme));
        }
    }
    out.Png("Plates/7t002", DayCard(0));
    out.Png("Plates/7t007", DayCard(1));
    out.Png("Plates/7t003", DayCard(2));
}

}  // namespace Contentgen
