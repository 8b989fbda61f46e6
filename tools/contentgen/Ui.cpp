/*
 * Paints the interface pictures and particle sprites in code and passes each to Output as a PNG.
 * WriteUi drives it all: it calls a painter with a size, colour or scheme, and the painter returns
 * a new canvas. Painters build signed distance shapes and fill them from back to front, so the
 * order of the fills decides which layer shows and swapping two changes the picture. They share
 * only constants and small helpers, so one painter can be changed without touching the others,
 * except where it is reused, as Coin and RoundBadge are.
 */
#include "tools/contentgen/Ui.h"

#include "tools/contentgen/Balls.h"
#include "tools/contentgen/Icons.h"
#include "tools/contentgen/Plates.h"
#include "tools/contentgen/Shape.h"

#include <string>

namespace Contentgen {
namespace {

using namespace Shapes;
namespace Ui = Palette::Ui;

const Rgba SHADOW{0.12f, 0.08f, 0.25f, 0.28f};
// An Rgba, unlike the palette's Ui::WHITE, so it can go straight into fills and gradients.
const Rgba WHITE{1, 1, 1, 1};

Rgba C(Palette::Rgb c, float a = 1.0f) {
    return Rgba::From(c, a);
}

// Icons are taken to fill a 100-unit box at the origin, and `at` becomes the top left corner of
// the scaled box. Size 46 scales by 0.46. Scaling comes before moving, or the offset would shrink
// too.
Shape Sized(const Shape& icon, float size, Vec2 at) {
    return Translate(Scale(icon, size / 100.0f), at);
}

Canvas IconCanvas(const Shape& icon, int size) {
    Canvas c(size, size);
    Fill(c, Scale(icon, static_cast<float>(size) / 100.0f), WHITE);
    return c;
}

// Glossy arcade face with a coloured lip under it.
void Pill(Canvas& c, const Shape& face, const Shape& lip, const Palette::ButtonColour& col, bool pressed,
          float top, float bottom) {
    // The lip casts the shadow because it is the lower shape and stays put when the button is
    // pressed.
    Shadow(c, lip, {0, 5}, 6, SHADOW);
    Fill(c, lip, C(col.lip));
    const Rgba t = pressed ? Lighten(col.top, -0.06f) : C(col.top);
    const Rgba b = pressed ? Lighten(col.bottom, -0.08f) : C(col.bottom);
    // Painted over the lip, so the lip shows only where the face leaves it uncovered. Both
    // gradient points have x = 0, which makes the blend purely vertical.
    Fill(c, face, Paints::Linear({0, top}, t, {0, bottom}, b));
    // Gloss on the upper half and a faint inner rim.
    const float mid = top + (bottom - top) * 0.5f;
    // The gloss is the face shrunk by 5 px, cut by a copy of itself moved up 45% of the height. On
    // a face 118 px tall the copy moves 53.1 px, which keeps the highlight off the lower part
    // while following the rounded ends.
    Fill(c, Intersect(Grow(face, -5), Translate(Grow(face, -5), {0, -(bottom - top) * 0.45f})),
         Paints::Linear({0, top}, Rgba{1, 1, 1, pressed ? 0.18f : 0.3f}, {0, mid}, Rgba{1, 1, 1, 0.04f}));
    // The band is centred 1.5 px inside the edge and reaches 1.5 px each way, so it touches the
    // edge without spilling onto the lip.
    Fill(c, Outline(Grow(face, -1.5f), 1.5f), Rgba{1, 1, 1, 0.25f});
}

// Face and lip have the same size, the lip 12 px lower. Pressing moves only the face, by 8 px, so
// 4 px of lip remain and both pictures share one outline at the base. At a height of 150 the face
// runs from 10 to 128, pressed from 18 to 136, and the lip ends at 140.
Canvas Button(int w, int h, const Palette::ButtonColour& col, bool pressed) {
    Canvas c(w, h);
    // The radius is half the face height, which turns the ends into full half circles.
    const float m = 10, lip = 12, r = (static_cast<float>(h) - 2 * m - lip) * 0.5f;
    const float fw = static_cast<float>(w) * 0.5f - m;
    const float faceTop = m + (pressed ? lip - 4 : 0);
    const float faceH = static_cast<float>(h) - 2 * m - lip;
    const Shape face =
        RoundRect({static_cast<float>(w) * 0.5f, faceTop + faceH * 0.5f}, {fw, faceH * 0.5f}, r);
    const Shape lipShape =
        RoundRect({static_cast<float>(w) * 0.5f, m + lip + faceH * 0.5f}, {fw, faceH * 0.5f}, r);
    Pill(c, face, lipShape, col, pressed, faceTop, faceTop + faceH);
    return c;
}

// Works like Button with circles. The canvas is 12 px taller than wide to make room for the lip:
// at size 170 the radius is 75, the lip's centre is at y = 97 and its bottom at 172 of 182.
Canvas RoundButton(int size, const Palette::ButtonColour& col, bool pressed) {
    Canvas c(size, size + 12);
    const float m = 10, lip = 12, r = static_cast<float>(size) * 0.5f - m;
    const float cy = m + r + (pressed ? lip - 4 : 0);
    const Shape face = Circle({static_cast<float>(size) * 0.5f, cy}, r);
    const Shape lipShape = Circle({static_cast<float>(size) * 0.5f, m + r + lip}, r);
    Pill(c, face, lipShape, col, pressed, cy - r, cy + r);
    return c;
}

Canvas Panel(int w, int h, float radius) {
    Canvas c(w, h);
    const float m = 24;
    // Raising the centre by 4 px leaves 20 px above the body and 28 below, where the lower edge
    // and the shadow need the room.
    const Vec2 mid{static_cast<float>(w) * 0.5f, static_cast<float>(h) * 0.5f - 4};
    const Vec2 half{static_cast<float>(w) * 0.5f - m, static_cast<float>(h) * 0.5f - m};
    const Shape body = RoundRect(mid, half, radius);
    Shadow(c, body, {0, 10}, 14, SHADOW);
    // The same body 8 px lower: only a strip at the bottom stays visible once the body is painted,
    // and it reads as thickness.
    Fill(c, Translate(body, {0, 8}), C(Ui::PANEL_SHADE));
    Fill(c, body,
         Paints::Linear({0, mid.y - half.y}, WHITE, {0, mid.y + half.y}, Lighten(Ui::PANEL_SHADE, 0.55f)));
    Fill(c, Outline(Grow(body, -10), 2), C(Ui::PANEL_SHADE, 0.9f));
    return c;
}

Canvas DarkPanel(int w, int h) {
    // No shadow is drawn here: the fill is translucent, and a shadow would darken it from below.
    // The radius equals half the body's height, so the ends are round.
    Canvas c(w, h);
    const Shape body = RoundRect({static_cast<float>(w) * 0.5f, static_cast<float>(h) * 0.5f},
                                 {static_cast<float>(w) * 0.5f - 6, static_cast<float>(h) * 0.5f - 6},
                                 static_cast<float>(h) * 0.5f - 6);
    Fill(c, body, Rgba{0.1f, 0.08f, 0.22f, 0.45f});
    Fill(c, Outline(Grow(body, -1.5f), 1.5f), Rgba{1, 1, 1, 0.2f});
    return c;
}

// Title ribbon with folded tails.
Canvas Ribbon(const Palette::ButtonColour& col) {
    const int w = 820, h = 170;
    Canvas c(w, h);
    const float y0 = 24, y1 = 130;
    // The fifth point is the notch of the swallowtail. It lies at y = 77 + 23 = 100, halfway
    // between the tail's top at 50 and bottom at 150, and cuts 36 px into the end.
    const Shape tailL =
        Polygon({{14, y0 + 26}, {120, y0 + 26}, {120, y1 + 20}, {14, y1 + 20}, {50, (y0 + y1) / 2 + 23}});
    const Shape tailR =
        Polygon({{806, y0 + 26}, {700, y0 + 26}, {700, y1 + 20}, {806, y1 + 20}, {770, (y0 + y1) / 2 + 23}});
    Shadow(c, Union(tailL, tailR), {0, 4}, 5, SHADOW);
    Fill(c, tailL, C(col.lip));
    Fill(c, tailR, C(col.lip));
    // The small dark triangles join the band's lower edge at 130 to the tail's at 150, so the
    // ribbon seems to fold behind itself. They go over the tails and before the band.
    Fill(c, Polygon({{100, y1}, {120, y1 + 20}, {120, y1}}), Lighten(col.lip, -0.3f));
    Fill(c, Polygon({{720, y1}, {700, y1 + 20}, {700, y1}}), Lighten(col.lip, -0.3f));
    // The band spans x = 100 to 720 and overlaps each tail by 20 px, hiding their straight inner
    // ends. It has to be painted after them.
    const Shape band = RoundRect({410, (y0 + y1) / 2}, {310, (y1 - y0) / 2}, 14);
    Shadow(c, band, {0, 6}, 6, SHADOW);
    Fill(c, band, Paints::Linear({0, y0}, C(col.top), {0, y1}, C(col.bottom)));
    Fill(c, Intersect(band, RoundRect({410, y0 + 20}, {300, 16}, 12)), Rgba{1, 1, 1, 0.22f});
    return c;
}

Canvas Coin(int size) {
    // Drawn at twice the size and halved at the end for smoother fine detail. All measures below
    // derive from `r`, so the coin looks alike at every size.
    const int n = size * 2;
    Canvas c(n, n);
    const float h = static_cast<float>(n) * 0.5f, r = h * 0.9f;
    const Vec2 mid{h, h};
    // A darker disc lowered by 6% of the radius peeks out below the face as the coin's edge.
    Fill(c, Circle({h, h + r * 0.06f}, r), C(Ui::GOLD_DARK));
    Fill(c, Circle(mid, r), Paints::Linear({0, h - r}, C(Ui::GOLD_LIGHT), {0, h + r}, C(Ui::GOLD)));
    Fill(c, Ring(mid, r * 0.76f, r * 0.05f), C(Ui::GOLD_DARK, 0.6f));
    // With y pointing down, -PI / 2 is straight up. The copy painted 5% lower in dark gold makes
    // the star look raised.
    const Shape star = Grow(Star(mid, 5, r * 0.48f, r * 0.22f, -PI / 2), r * 0.04f);
    Fill(c, Translate(star, {0, r * 0.05f}), C(Ui::GOLD_DARK, 0.7f));
    Fill(c, star, C(Ui::GOLD_LIGHT));
    Fill(c, Intersect(Circle(mid, r * 0.92f), Ellipse({h - r * 0.3f, h - r * 0.55f}, {r * 0.5f, r * 0.28f})),
         Rgba{1, 1, 1, 0.35f});
    return c.Downscaled(2);
}

Canvas CoinStack() {
    Canvas c(160, 160);
    // One coin is painted once and drawn three times. The upper one comes last so that it lies
    // over the two below.
    const Canvas coin = Coin(84);
    c.Draw(coin, 12, 62);
    c.Draw(coin, 64, 58);
    c.Draw(coin, 38, 18);
    return c;
}

Canvas Badge(const Palette::ButtonColour& col, const std::string& icon, bool coin) {
    const int w = 180, h = 72;
    Canvas c(w, h);
    const Shape pill = RoundRect({90, 34}, {84, 28}, 28);
    Shadow(c, pill, {0, 3}, 3, SHADOW);
    Fill(c, pill, Paints::Linear({0, 6}, C(col.top), {0, 62}, C(col.bottom)));
    Fill(c, Outline(Grow(pill, -1.5f), 1.5f), Rgba{1, 1, 1, 0.45f});
    // `coin` wins over `icon`, and with neither the pill stays empty. Both pictures are centred on
    // the pill's middle at y = 34 (6 + 56 / 2 and 11 + 46 / 2) and sit at its left, leaving the
    // right side free.
    if (coin) {
        c.Draw(Coin(56), 10, 6);
    } else if (!icon.empty()) {
        Fill(c, Sized(IconShape(icon), 46, {16, 11}), WHITE);
    }
    return c;
}

Canvas RoundBadge(const Palette::ButtonColour& col, const std::string& icon, int size) {
    Canvas c(size, size);
    const float h = static_cast<float>(size) * 0.5f;
    // The disc sits 2 px above the middle and stops 6 px short of the half size, which leaves room
    // for the shadow below it.
    const Shape disc = Circle({h, h - 2}, h - 6);
    Shadow(c, disc, {0, 3}, 3, SHADOW);
    Fill(c, disc, Paints::Linear({0, 0}, C(col.top), {0, static_cast<float>(size)}, C(col.bottom)));
    Fill(c, Ring({h, h - 2}, h - 8, 2.5f), Rgba{1, 1, 1, 0.9f});
    // An empty name gives a plain dot, as "badge_new" uses. Otherwise the icon takes 56% of the
    // size, centred on the raised disc: at 88 px it is 49.28 wide and starts at x = 19.36.
    if (!icon.empty()) {
        const float s = static_cast<float>(size) * 0.56f;
        Fill(c, Sized(IconShape(icon), s, {h - s * 0.5f, h - 2 - s * 0.5f}), WHITE);
    }
    return c;
}

Canvas Card(bool selected) {
    const int w = 200, h = 260;
    Canvas c(w, h);
    const Shape card = RoundRect({100, 126}, {86, 112}, 26);
    Shadow(c, card, {0, 6}, 6, SHADOW);
    if (selected) {
        // The grown green shape goes first and the card covers its middle, so just a soft rim of
        // about 7 px remains. BUTTONS is addressed by position, and entry 1 is green; reordering
        // that table would recolour this card.
        Fill(c, Grow(card, 7), C(Palette::BUTTONS[1].top), 2.0f);
        Fill(c, card, Paints::Linear({0, 14}, WHITE, {0, 238}, C(Palette::Hex(0xE4FFF0))));
        Fill(c, Outline(card, 3), C(Palette::BUTTONS[1].bottom));
        const Canvas tick = RoundBadge(Palette::BUTTONS[1], "check", 64);
        // The 64 px tick ends exactly at the canvas's right edge, 136 + 64 = 200.
        c.Draw(tick, 136, 0);
    } else {
        Fill(c, card, Paints::Linear({0, 14}, WHITE, {0, 238}, C(Ui::PANEL_SHADE)));
        Fill(c, Outline(Grow(card, -1), 2), C(Palette::Hex(0xD9D2EA)));
    }
    return c;
}

Canvas Separator() {
    const int w = 900, h = 90;
    Canvas c(w, h);
    const Shape bar = RoundRect({450, 45}, {430, 30}, 30);
    Shadow(c, bar, {0, 3}, 4, SHADOW);
    // A plain bar: the section's name and its owned/total count sit on it, and a long name in
    // some languages reaches out to where decorative lines would cross it.
    Fill(c, bar, Paints::Linear({0, 15}, C(Palette::Hex(0x8F7BD9)), {0, 75}, C(Palette::Hex(0x6F5BC2))));
    return c;
}

Canvas Bar(int w, int h, bool fill) {
    Canvas c(w, h);
    const float r = static_cast<float>(h) * 0.5f - 2;
    // Track and fill use the same body, so the two pictures cover each other exactly when laid at
    // the same place.
    const Shape body = RoundRect({static_cast<float>(w) * 0.5f, static_cast<float>(h) * 0.5f},
                                 {static_cast<float>(w) * 0.5f - 2, r}, r);
    if (fill) {
        // This gradient runs along the bar, not down it: yellow at the left end, pink at the
        // right.
        Fill(c, body,
             Paints::Linear({0, 0}, C(Palette::Hex(0xFFE066)), {static_cast<float>(w), 0},
                            C(Palette::Hex(0xFF5C8A))));
        // A flat highlight around 30% of the height, cut by the shrunken body so it can't reach
        // the rim. In a 44 px bar it lies between about y = 7 and 19.
        Fill(c,
             Intersect(Grow(body, -4),
                       RoundRect({static_cast<float>(w) * 0.5f, static_cast<float>(h) * 0.3f},
                                 {static_cast<float>(w) * 0.5f - 10, static_cast<float>(h) * 0.14f},
                                 static_cast<float>(h) * 0.14f)),
             Rgba{1, 1, 1, 0.45f});
    } else {
        Fill(c, body, Rgba{0.12f, 0.08f, 0.25f, 0.35f});
        Fill(c, Outline(Grow(body, -1.5f), 1.5f), Rgba{1, 1, 1, 0.55f});
    }
    return c;
}

Canvas Marker() {
    Canvas c(72, 72);
    Shadow(c, Circle({36, 36}, 26), {0, 3}, 4, SHADOW);
    Fill(c, Circle({36, 36}, 26), WHITE);
    Fill(c, Circle({36, 36}, 17),
         Paints::Linear({0, 19}, C(Palette::Hex(0xFF8FB1)), {0, 53}, C(Palette::Hex(0xFF5C8A))));
    return c;
}

Canvas RingSprite(int size, float thickness, Rgba colour) {
    Canvas c(size, size);
    const float h = static_cast<float>(size) * 0.5f;
    // The radius is chosen so the outer edge stays 2 px inside the canvas whatever the thickness:
    // size 320 with 26 gives radius 145 plus 13, that is 158 of 160.
    Fill(c, Ring({h, h}, h - thickness * 0.5f - 2, thickness * 0.5f), colour);
    return c;
}

Canvas Spinner() {
    Canvas c(160, 160);
    Fill(c, Ring({80, 80}, 60, 10), Rgba{1, 1, 1, 0.25f});
    // From straight up clockwise to straight down, so the bright arc covers the right half. It
    // shares radius and thickness with the faint ring and lies exactly on it.
    Fill(c, Arc({80, 80}, 60, 10, -PI / 2, PI * 0.5f), WHITE);
    return c;
}

Canvas Rays(int size, int count) {
    const int n = size;
    Canvas c(n, n);
    const float h = static_cast<float>(n) * 0.5f;
    for (int i = 0; i < count; ++i) {
        const float a = 2.0f * PI * static_cast<float>(i) / static_cast<float>(count);
        // Half the width of a ray: 55% of half the spacing. With 16 rays the spacing is 22.5
        // degrees and each ray is about 12.4 degrees wide.
        const float w = PI / static_cast<float>(count) * 0.55f;
        Fill(c, Wedge({h, h}, h - 4, a - w, a + w),
             Paints::Radial({h, h}, h, Rgba{1, 1, 1, 0.55f}, Rgba{1, 1, 1, 0.0f}));
    }
    return c;
}

Canvas Glow(int size, Rgba colour) {
    Canvas c(size, size);
    const float h = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Measured from the pixel's centre, hence the 0.5, and scaled so that 1 is the
            // distance to the middle of a side.
            const float d =
                Length(Vec2{static_cast<float>(x) + 0.5f - h, static_cast<float>(y) + 0.5f - h}) / h;
            // Corners lie further out than 1; without the clamp the power of a negative number
            // would be NaN there. Halfway out the alpha factor is 0.5 to the power 2.2, about
            // 0.22, so the glow falls off faster than linearly.
            const float a = std::pow(Clamp01(1.0f - d), 2.2f);
            c.Set(x, y, colour.WithAlpha(colour.a * a));
        }
    }
    return c;
}

Canvas Halo() {
    Canvas c(640, 640);
    c.Draw(Glow(640, Rgba{1, 0.95f, 0.7f, 0.6f}), 0, 0);
    for (int i = 0; i < 24; ++i) {
        const float a = 2.0f * PI * static_cast<float>(i) / 24.0f;
        // One upright stroke between radii 200 and 260 is turned about the centre in steps of 15
        // degrees, with half widths of 7 and 4 in turn.
        Fill(c, Rotate(Capsule({320, 60}, {320, 120}, i % 2 ? 4.0f : 7.0f), {320, 320}, a),
             Rgba{1, 1, 1, 0.7f});
    }
    return c;
}

Canvas Switch(bool on) {
    Canvas c(200, 100);
    const Shape track = RoundRect({100, 50}, {90, 40}, 40);
    Fill(c, Translate(track, {0, 4}), C(on ? Palette::BUTTONS[1].lip : Palette::BUTTONS[7].lip));
    Fill(c, track,
         Paints::Linear({0, 10}, C(on ? Palette::BUTTONS[1].top : Palette::Hex(0xC9C5D6)), {0, 90},
                        C(on ? Palette::BUTTONS[1].bottom : Palette::Hex(0xA9A4BB))));
    // The check sits in the left half and the cross in the right, so the opposite half stays free
    // in either state. The knob is a picture of its own.
    if (on) {
        Fill(c, Sized(IconShape("check"), 44, {34, 28}), Rgba{1, 1, 1, 0.9f});
    } else {
        Fill(c, Sized(IconShape("close"), 40, {126, 30}), Rgba{1, 1, 1, 0.9f});
    }
    return c;
}

Canvas Knob() {
    Canvas c(96, 96);
    Shadow(c, Circle({48, 46}, 36), {0, 4}, 4, SHADOW);
    Fill(c, Circle({48, 46}, 36), Paints::Linear({0, 10}, WHITE, {0, 82}, C(Palette::Hex(0xECE8F5))));
    return c;
}

Canvas Banner() {
    Canvas c(920, 200);
    const Shape body = RoundRect({460, 96}, {440, 76}, 40);
    Shadow(c, body, {0, 8}, 10, SHADOW);
    Fill(c, body, Paints::Linear({0, 20}, WHITE, {0, 172}, C(Ui::PANEL_SHADE)));
    Fill(c, Circle({96, 96}, 56),
         Paints::Linear({0, 40}, C(Palette::BUTTONS[5].top), {0, 152}, C(Palette::BUTTONS[5].bottom)));
    // A 70 px icon placed at 61 has its centre at 61 + 35 = 96, the centre of the yellow circle.
    Fill(c, Sized(IconShape("star"), 70, {61, 61}), WHITE);
    return c;
}

Canvas WheelDisc(int scheme) {
    // `scheme` indexes the table unchecked and must be from 0 to SCHEME_COUNT - 1.
    const auto& s = Palette::SCHEMES[static_cast<size_t>(scheme)];
    const int n = 780;
    Canvas c(n, n);
    const Vec2 mid{390, 390};
    const float r = 380;
    // Even segments take the scheme's colours and odd ones the fixed colours, so two scheme
    // colours never meet, not even where segment 7 touches segment 0.
    const Rgba colours[8] = {C(s.plateNear),
                             C(Palette::WHEEL_FIXED[0]),
                             C(s.accent),
                             C(Palette::WHEEL_FIXED[1]),
                             C(s.plateFar),
                             C(Palette::WHEEL_FIXED[2]),
                             Lighten(s.accent, 0.3f),
                             C(Palette::WHEEL_FIXED[3])};
    for (int i = 0; i < 8; ++i) {
        // Segment 0 is centred under the pointer at the top.
        const float a0 = -PI / 2 - PI / 8 + static_cast<float>(i) * PI / 4;
        // Segment 0 runs from -112.5 to -67.5 degrees, and each further one lies 45 degrees
        // clockwise.
        Fill(c, Wedge(mid, r, a0, a0 + PI / 4),
             Paints::Radial(mid, r, Lighten(colours[i], 0.25f), colours[i]));
    }
    // The dividers need a loop of their own: drawn together with the wedges, each line would be
    // half covered by the next wedge.
    for (int i = 0; i < 8; ++i) {
        const float a = -PI / 2 - PI / 8 + static_cast<float>(i) * PI / 4;
        Fill(c, Capsule(mid, mid + Polar(a, r - 4), 2.5f), Rgba{1, 1, 1, 0.85f});
    }
    Fill(c, Ring(mid, r - 3, 3), Rgba{1, 1, 1, 0.9f});
    return c;
}

Canvas WheelSegment() {
    Canvas c(320, 400);
    const Vec2 mid{160, 390};
    // Radius and angle match a segment of WheelDisc, so this picture can lie over one. From its
    // tip at (160, 390) it reaches up to y = 10 and about 145 px to each side.
    Fill(c, Wedge(mid, 380, -PI / 2 - PI / 8, -PI / 2 + PI / 8),
         Paints::Radial(mid, 380, WHITE, C(Palette::Hex(0xEEEAF6))));
    return c;
}

Canvas WheelRim(int scheme) {
    const auto& s = Palette::SCHEMES[static_cast<size_t>(scheme)];
    const int n = 900;
    Canvas c(n, n);
    const Vec2 mid{450, 450};
    // A full circle casts the shadow, not the ring, so the shade also fills the middle.
    Shadow(c, Circle(mid, 430), {0, 14}, 16, SHADOW);
    // The ring covers radii 382 to 438 and so leaves room inside for the wheel disc, whose radius
    // is 380.
    Fill(c, Ring(mid, 410, 28),
         Paints::Linear({0, 20}, Lighten(s.accent, 0.25f), {0, 880}, Lighten(s.accent, -0.2f)));
    Fill(c, Ring(mid, 384, 4), Rgba{1, 1, 1, 0.6f});
    Fill(c, Ring(mid, 437, 3), Rgba{1, 1, 1, 0.5f});
    // Bulbs sit on the ring's middle line, 15 degrees apart, each with its glow painted first.
    // Their number has to stay even, or two of the same colour would meet where the circle closes.
    for (int i = 0; i < 24; ++i) {
        const Vec2 p = mid + Polar(2.0f * PI * static_cast<float>(i) / 24.0f, 410);
        Fill(c, Circle(p, 13), Rgba{1, 0.9f, 0.5f, 0.35f}, 6.0f);
        Fill(c, Circle(p, 9), i % 2 ? C(Ui::GOLD_LIGHT) : WHITE);
    }
    return c;
}

Canvas WheelPointer() {
    Canvas c(150, 180);
    // Joined into one shape, so shadow, border and gradient run across head and tip without a
    // seam. The white copy grown by 6 px is covered by the body and remains as a border.
    const Shape body = Union(Circle({75, 58}, 46), Polygon({{40, 88}, {110, 88}, {75, 168}}));
    Shadow(c, body, {0, 6}, 6, SHADOW);
    Fill(c, Grow(body, 6), WHITE);
    Fill(c, body,
         Paints::Linear({0, 10}, C(Palette::BUTTONS[6].top), {0, 170}, C(Palette::BUTTONS[6].bottom)));
    Fill(c, Circle({75, 58}, 18), WHITE);
    return c;
}

Canvas WheelHub() {
    Canvas c(180, 180);
    Shadow(c, Circle({90, 88}, 70), {0, 5}, 6, SHADOW);
    Fill(c, Circle({90, 88}, 70), Paints::Linear({0, 18}, WHITE, {0, 158}, C(Palette::Hex(0xE0DAEE))));
    Fill(c, Grow(Star({90, 90}, 5, 40, 18, -PI / 2), 3),
         Paints::Linear({0, 50}, C(Ui::GOLD_LIGHT), {0, 130}, C(Ui::GOLD)));
    return c;
}

Canvas Sparkle(int kind) {
    Canvas c(96, 96);
    const Vec2 mid{48, 48};
    // The soft glow lies beneath all the variants and is painted before the choice.
    Fill(c, Circle(mid, 24), Rgba{1, 1, 0.85f, 0.5f}, 14.0f);
    switch (kind) {
        case 0:
            Fill(c, Star(mid, 4, 44, 8, -PI / 2), WHITE);
            break;
        case 1:
            Fill(c, Grow(Star(mid, 5, 30, 14, -PI / 2), 3), C(Ui::GOLD_LIGHT));
            break;
        case 2:
            Fill(c, Circle(mid, 12), WHITE);
            break;
        // Values other than 0, 1 and 2 all give the plus-shaped sparkle; WriteUi reaches it with
        // 3.
        default:
            Fill(c, Union(Capsule({48, 12}, {48, 84}, 4), Capsule({12, 48}, {84, 48}, 4)),
                 C(Palette::Hex(0xFFF3B0)));
            break;
    }
    return c;
}

Canvas PlatePreview(int scheme) {
    const Canvas tex = PlateTexture(scheme);
    const auto& s = Palette::SCHEMES[static_cast<size_t>(scheme)];
    const int w = 220, h = 180;
    Canvas c(w, h);
    // An isometric slab: top face from the texture, a shaded side below it.
    const Vec2 o{110, 22}, ax{88, 48}, ay{-88, 48};
    const Vec2 down{0, 26};
    const Shape top = Polygon({o, o + ax, o + ax + ay, o + ay});
    // Follows the two front edges from left to right and returns 26 px lower, which makes both
    // visible sides one shape. The gradient below shades it from light at the left to dark at the
    // right.
    const Shape side =
        Polygon({o + ay, o + ax + ay, o + ax, o + ax + down, o + ax + ay + down, o + ay + down});
    Shadow(c, Union(top, side), {0, 8}, 8, SHADOW);
    Fill(c, side, Paints::Linear(o + ay, Lighten(s.shade, 0.05f), o + ax, Lighten(s.shade, -0.15f)));
    // Determinant of the two edge vectors, 88 * 48 + 48 * 88 = 8448. It must not be zero, so the
    // edges may not be parallel.
    const float det = ax.x * ay.y - ax.y * ay.x;
    // Undoes the slant for each pixel by solving p = o + u * ax + v * ay. The centre (110, 70)
    // gives q = (0, 48) and so u = v = 0.5, the middle of the texture. `u` picks the row and `v`
    // the column.
    Fill(c, top, [&](Vec2 p) {
        const Vec2 q = p - o;
        const float u = (q.x * ay.y - q.y * ay.x) / det, v = (ax.x * q.y - ax.y * q.x) / det;
        // Pixels on the softened edge can fall slightly outside 0 to 1, and exactly 1 would index
        // one past the last texel, so both indices are clamped.
        const int tx = std::clamp(static_cast<int>(v * static_cast<float>(tex.Width())), 0, tex.Width() - 1);
        const int ty =
            std::clamp(static_cast<int>(u * static_cast<float>(tex.Height())), 0, tex.Height() - 1);
        return tex.Get(tx, ty);
    });
    Fill(c, Outline(top, 1.2f), Rgba{1, 1, 1, 0.6f});
    return c;
}

// ---- Title letters: thick round strokes in a 100-unit tall box.
Shape Letter(char ch, float x) {
    // Points describe the middle line of a stroke, so the visible letter extends 11 units beyond
    // them on every side.
    auto P = [x](float px, float py) { return Vec2{x + px, py}; };
    const float w = 11;
    switch (ch) {
        case 'V':
            return Stroke({P(0, 0), P(35, 100), P(70, 0)}, w);
        case 'E':
            return Union(
                {Stroke({P(58, 0), P(0, 0), P(0, 100), P(58, 100)}, w), Capsule(P(0, 50), P(48, 50), w)});
        case 'L':
            return Stroke({P(0, 0), P(0, 100), P(58, 100)}, w);
        case 'M':
            return Stroke({P(0, 100), P(0, 0), P(40, 58), P(80, 0), P(80, 100)}, w);
        case 'O':
            // An outline with the same half width as the strokes keeps the O as heavy as the other
            // letters.
            return Outline(Ellipse(P(40, 50), {40, 50}), w);
        case 'R':
            // The bowl's arc, radius 27 about (30, 27), starts at (30, 0) and ends at (30, 54),
            // exactly where the two horizontal bars stop. Moving one of them opens a gap.
            return Union({Capsule(P(0, 100), P(0, 0), w), Capsule(P(0, 0), P(30, 0), w),
                          Arc(P(30, 27), 27, w, -PI / 2, PI / 2), Capsule(P(30, 54), P(0, 54), w),
                          Capsule(P(26, 54), P(62, 100), w)});
        case 'A':
            return Union(Stroke({P(0, 100), P(35, 0), P(70, 100)}, w), Capsule(P(16, 66), P(54, 66), w));
        default:
            // A character without a drawing becomes a circle of radius 0, which still is a valid
            // shape for the union.
            return Circle(P(0, 0), 0);
    }
}

Shape TitleShape() {
    const char* text = "VELMORA";
    // One width per letter of `text`, in order and equal to the horizontal extent drawn in Letter.
    // A changed title needs matching widths, a new loop count and a new total in Title.
    const float widths[] = {70, 58, 58, 80, 80, 62, 70};
    std::vector<Shape> letters;
    float x = 0;
    for (int i = 0; i < 7; ++i) {
        // A little bounce: letters alternate up and down and lean.
        const float lift = (i % 2) ? 6.0f : -6.0f;
        // The lean is about 2.9 degrees around the middle of the letter's box, so it doesn't shift
        // the spacing.
        const Shape l = Rotate(Translate(Letter(text[i], x), {0, lift}), {x + widths[i] * 0.5f, 50},
                               (i % 2 ? 0.05f : -0.05f));
        letters.push_back(l);
        // Strokes stick out 11 units on both sides, so of the 30 units between two boxes about 8
        // stay visible.
        x += widths[i] + 30;
    }
    return Union(std::move(letters));  // total width x - 30 = 658
}

}  // namespace

Canvas Title(int scheme, bool shade) {
    const auto& s = Palette::SCHEMES[static_cast<size_t>(scheme)];
    const int w = 960, h = 320;
    Canvas c(w, h);
    const float k = 1.24f;
    // 658 is the width TitleShape arrives at: the widths add up to 478, plus six gaps of 30.
    // Scaled by 1.24 that is about 816 px, which leaves 72 px on each side for the borders.
    const Shape letters = Translate(Scale(TitleShape(), k), {(static_cast<float>(w) - 658 * k) * 0.5f, 98});
    const Shape outer = Grow(letters, 26);
    // The shade uses the same canvas and letter position as the title, so the two line up when
    // stacked. No scheme colour enters it, which is why WriteUi writes it just once.
    if (shade) {
        Fill(c, Translate(outer, {0, 16}), Rgba::From(Ui::INK, 0.55f), 12.0f);
        return c;
    }
    // Each layer covers the middle of the one before: 26 px minus 14 leaves 12 px of dark outline,
    // then 14 px of white around the letters.
    Fill(c, outer, C(Ui::INK));
    Fill(c, Grow(letters, 14), WHITE);
    Fill(c, letters, Paints::Linear({0, 85}, Lighten(s.plateFar, 0.1f), {0, 235}, C(s.accent)));
    Fill(c, Intersect(letters, RoundRect({480, 120}, {470, 40}, 0)),
         Paints::Linear({0, 85}, Rgba{1, 1, 1, 0.45f}, {0, 160}, Rgba{1, 1, 1, 0.0f}));
    return c;
}

// The stems become file names and manifest entries. After renaming one, Manifest deletes the
// picture under the old name, so code that loads it has to change too.
void WriteUi(Output& out) {
    for (const Palette::ButtonColour& col : Palette::BUTTONS) {
        const std::string n = col.name;
        out.Png("UI/button_" + n, Button(420, 150, col, false));
        out.Png("UI/button_" + n + "_pressed", Button(420, 150, col, true));
        out.Png("UI/button_small_" + n, Button(280, 120, col, false));
        out.Png("UI/button_small_" + n + "_pressed", Button(280, 120, col, true));
        out.Png("UI/button_round_" + n, RoundButton(170, col, false));
        out.Png("UI/button_round_" + n + "_pressed", RoundButton(170, col, true));
    }
    out.Png("UI/panel_large", Panel(980, 1300, 56));
    out.Png("UI/panel_medium", Panel(920, 780, 52));
    out.Png("UI/panel_small", Panel(780, 480, 48));
    out.Png("UI/panel_dark", DarkPanel(560, 150));
    out.Png("UI/ribbon", Ribbon(Palette::BUTTONS[0]));
    out.Png("UI/ribbon_blue", Ribbon(Palette::BUTTONS[2]));
    out.Png("UI/banner", Banner());
    out.Png("UI/card_normal", Card(false));
    out.Png("UI/card_selected", Card(true));
    out.Png("UI/separator", Separator());

    out.Png("UI/coin", Coin(128));
    out.Png("UI/coin_small", Coin(64));
    out.Png("UI/coin_stack", CoinStack());
    out.Png("UI/badge_coin", Badge(Palette::BUTTONS[5], "", true));
    out.Png("UI/badge_video", Badge(Palette::BUTTONS[4], "video", false));
    out.Png("UI/badge_mission", Badge(Palette::BUTTONS[3], "target", false));
    out.Png("UI/badge_flag", Badge(Palette::BUTTONS[2], "flag", false));
    out.Png("UI/badge_random", RoundBadge(Palette::BUTTONS[0], "dice", 88));
    out.Png("UI/badge_social_share", RoundBadge(Palette::BUTTONS[2], "share", 88));
    out.Png("UI/badge_social_camera", RoundBadge(Palette::BUTTONS[0], "camera", 88));
    out.Png("UI/badge_social_chat", RoundBadge(Palette::BUTTONS[1], "chat", 88));
    out.Png("UI/badge_social_video", RoundBadge(Palette::BUTTONS[6], "play", 88));
    out.Png("UI/badge_lock", RoundBadge(Palette::BUTTONS[7], "lock", 88));
    out.Png("UI/badge_check", RoundBadge(Palette::BUTTONS[1], "check", 88));
    out.Png("UI/badge_new", RoundBadge(Palette::BUTTONS[6], "", 40));

    out.Png("UI/progress_bg", Bar(640, 44, false));
    out.Png("UI/progress_fill", Bar(640, 44, true));
    out.Png("UI/progress_marker", Marker());
    out.Png("UI/progress_ring_bg", RingSprite(320, 26, Rgba{1, 1, 1, 0.25f}));
    out.Png("UI/progress_ring", RingSprite(320, 26, WHITE));
    out.Png("UI/spinner", Spinner());
    out.Png("UI/halo", Halo());
    out.Png("UI/rays", Rays(900, 16));
    out.Png("UI/glow", Glow(512, Rgba{1, 0.95f, 0.75f, 0.9f}));
    out.Png("UI/switch_on", Switch(true));
    out.Png("UI/switch_off", Switch(false));
    out.Png("UI/switch_knob", Knob());
    // From here on come plain white shapes too simple for a painter of their own.
    Canvas underline(220, 16);
    Fill(underline, Capsule({12, 8}, {208, 8}, 6), WHITE);
    out.Png("UI/underline", underline);
    Canvas tab(440, 120);
    Fill(tab, RoundRect({220, 64}, {216, 56}, 28), WHITE);
    out.Png("UI/tab", tab);
    Canvas circle(128, 128);
    Fill(circle, Circle({64, 64}, 62), WHITE);
    out.Png("UI/circle", circle);
    Canvas rounded(128, 128);
    Fill(rounded, RoundRect({64, 64}, {62, 62}, 24), WHITE);
    out.Png("UI/rounded", rounded);
    Canvas white(8, 8);
    white.Fill(WHITE);
    out.Png("UI/white", white);

    for (int scheme = 0; scheme < Palette::SCHEME_COUNT; ++scheme) {
        const std::string n = std::to_string(scheme);
        out.Png("UI/title" + n, Title(scheme, false));
        out.Png("UI/wheel" + n, WheelDisc(scheme));
        out.Png("UI/wheel_bg" + n, WheelRim(scheme));
        // Schemes 0 to 4 become plate_2002 to plate_2006.
        out.Png("UI/plate_" + std::to_string(2002 + scheme), PlatePreview(scheme));
    }
    out.Png("UI/title_shade", Title(0, true));
    out.Png("UI/wheel_segment", WheelSegment());
    out.Png("UI/wheel_pointer", WheelPointer());
    out.Png("UI/wheel_hub", WheelHub());
    for (int i = 0; i < 4; ++i) {
        out.Png("UI/sparkle" + std::to_string(i + 1), Sparkle(i));
    }
    // The lambda is called on the spot and its canvas passed on, which keeps the helper variables
    // out of the function. The particle sprites below do the same.
    out.Png("UI/day_card7", [] {
        Canvas c(220, 280);
        const Shape card = RoundRect({110, 136}, {96, 124}, 28);
        Shadow(c, card, {0, 8}, 7, SHADOW);
        Fill(c, card,
             Paints::Linear({0, 12}, Lighten(Ui::DAY_CARD_SEVEN, 0.3f), {0, 260}, C(Ui::DAY_CARD_SEVEN)));
        Fill(c, Sized(IconShape("gift"), 120, {50, 70}), Rgba{1, 1, 1, 0.9f});
        Fill(c, Outline(card, 2.0f), Rgba{1, 1, 1, 0.35f});
        return c;
    }());

    for (const Icon& icon : Icons()) {
        out.Png("UI/icon_" + icon.name, IconCanvas(icon.shape, 128));
    }

    // Particle sprites for the ball's effects and the interface bursts.
    out.Png("Particles/soft", Glow(64, WHITE));
    out.Png("Particles/spark", Sparkle(0));
    out.Png("Particles/star", [] {
        Canvas c(64, 64);
        Fill(c, Grow(Star({32, 33}, 5, 26, 11, -PI / 2), 2), WHITE);
        return c;
    }());
    out.Png("Particles/ring", RingSprite(128, 10, WHITE));
    out.Png("Particles/flame", [] {
        Canvas c(64, 64);
        // Circle and triangle overlap between y = 22 and 36, so they merge into one teardrop
        // without a gap.
        Fill(c, Union(Circle({32, 40}, 18), Polygon({{15, 36}, {32, 4}, {49, 36}})),
             Paints::Radial({32, 42}, 30, WHITE, Rgba{1, 1, 1, 0.2f}), 2.0f);
        return c;
    }());
    out.Png("Particles/snowflake", [] {
        Canvas c(64, 64);
        std::vector<Shape> arms;
        // Three bars through the centre, 60 degrees apart, give six arms. Each reaches 26 px plus
        // its 3 px cap, which stays inside the 64 px canvas.
        for (int i = 0; i < 3; ++i) {
            const Vec2 d = Polar(static_cast<float>(i) * PI / 3, 26);
            arms.push_back(Capsule(Vec2{32, 32} - d, Vec2{32, 32} + d, 3));
        }
        Fill(c, Union(std::move(arms)), WHITE);
        return c;
    }());
    out.Png("Particles/droplet", [] {
        Canvas c(64, 64);
        Fill(c, Union(Circle({32, 40}, 16), Polygon({{17, 34}, {32, 6}, {47, 34}})), WHITE);
        Fill(c, Circle({26, 40}, 5), Rgba{0.8f, 0.9f, 1, 0.6f});
        return c;
    }());
    out.Png("Particles/trail", [] {
        Canvas c(16, 128);
        for (int y = 0; y < 128; ++y) {
            for (int x = 0; x < 16; ++x) {
                // 1 on the centre line and 0 at the sides, measured at pixel centres: column 0
                // gives 0.0625, column 7 gives 0.9375. From 0.6 inwards the strip has full
                // strength.
                const float across = 1.0f - std::abs((static_cast<float>(x) + 0.5f) / 8.0f - 1.0f);
                // Dividing by 127, the last row's index, makes that row fully transparent while
                // row 0 stays opaque.
                const float along = 1.0f - static_cast<float>(y) / 127.0f;
                c.Set(x, y, Rgba{1, 1, 1, Smoothstep(0.0f, 0.6f, across) * along});
            }
        }
        return c;
    }());
    out.Png("Particles/speedline", [] {
        Canvas c(16, 256);
        // Fades the other way from the trail: transparent at the top, white at the bottom.
        Fill(c, Capsule({8, 8}, {8, 248}, 4), Paints::Linear({0, 0}, Rgba{1, 1, 1, 0}, {0, 256}, WHITE));
        return c;
    }());
}

}  // namespace Contentgen
