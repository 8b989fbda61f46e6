#include "tools/contentgen/Icons.h"

namespace Contentgen {
namespace {

using namespace Shapes;

Shape Gear() {
    std::vector<Shape> parts{Circle({50, 50}, 30)};
    for (int i = 0; i < 8; ++i) {
        parts.push_back(Rotate(RoundRect({50, 16}, {8, 10}, 3), {50, 50}, static_cast<float>(i) * PI / 4));
    }
    return Subtract(Union(std::move(parts)), Circle({50, 50}, 12));
}

Shape Speaker() {
    return Union(RoundRect({26, 50}, {9, 12}, 3),
                 Polygon({{28, 39}, {50, 20}, {54, 24}, {54, 76}, {50, 80}, {28, 61}}));
}

Shape SoundOn() {
    return Union({Speaker(), Arc({54, 50}, 14, 4.5f, -0.85f, 0.85f), Arc({54, 50}, 28, 4.5f, -0.85f, 0.85f)});
}

Shape Cross(Vec2 c, float r, float w) {
    return Union(Capsule({c.x - r, c.y - r}, {c.x + r, c.y + r}, w),
                 Capsule({c.x - r, c.y + r}, {c.x + r, c.y - r}, w));
}

Shape Slashed(Shape s) {
    const Shape slash = Capsule({18, 18}, {82, 82}, 5);
    return Union(Subtract(s, Capsule({18, 18}, {82, 82}, 11)), slash);
}

Shape SoundOff() {
    return Union(Speaker(), Cross({74, 50}, 10, 4.5f));
}

Shape Music() {
    return Union({Rotate(Ellipse({32, 74}, {12, 9}), {32, 74}, -0.4f),
                  Rotate(Ellipse({70, 66}, {12, 9}), {70, 66}, -0.4f), Capsule({41, 72}, {41, 26}, 4),
                  Capsule({79, 64}, {79, 18}, 4), Polygon({{37, 22}, {83, 12}, {83, 26}, {37, 36}})});
}

Shape Phone() {
    return Subtract(RoundRect({50, 50}, {16, 28}, 7), RoundRect({50, 48}, {10, 19}, 2));
}

Shape VibrationOn() {
    auto zig = [](float x, float dir) {
        return Stroke({{x, 32}, {x + 6 * dir, 40}, {x, 48}, {x + 6 * dir, 56}, {x, 64}}, 3.5f);
    };
    return Union({Phone(), zig(22, -1), zig(78, 1), Circle({50, 72}, 3)});
}

Shape Store() {
    return Union(RoundRect({50, 62}, {28, 24}, 8), Arc({50, 38}, 14, 4.5f, PI, 2 * PI));
}

Shape Wheel() {
    std::vector<Shape> parts{Ring({50, 54}, 30, 5), Circle({50, 54}, 8),
                             Polygon({{40, 12}, {60, 12}, {50, 28}})};
    for (int i = 0; i < 4; ++i) {
        const float a = static_cast<float>(i) * PI / 4;
        parts.push_back(Capsule(Vec2{50, 54} + Polar(a, -28), Vec2{50, 54} + Polar(a, 28), 3));
    }
    return Union(std::move(parts));
}

Shape StarIcon() {
    return Grow(Star({50, 53}, 5, 36, 16, -PI / 2), 4);
}

Shape Leaderboard() {
    return Union({RoundRect({50, 58}, {13, 28}, 3), RoundRect({22, 68}, {13, 18}, 3),
                  RoundRect({78, 74}, {13, 12}, 3), Star({50, 16}, 5, 9, 4, -PI / 2)});
}

Shape Pause() {
    return Union(RoundRect({35, 50}, {9, 28}, 5), RoundRect({65, 50}, {9, 28}, 5));
}

Shape Play() {
    return Grow(Polygon({{36, 26}, {74, 50}, {36, 74}}), 6);
}

Shape Home() {
    const Shape roof = Grow(Polygon({{50, 16}, {84, 46}, {16, 46}}), 3);
    const Shape body = RoundRect({50, 62}, {24, 22}, 4);
    return Subtract(Union(roof, body), RoundRect({50, 74}, {7, 12}, 3));
}

Shape Restart() {
    // A clockwise arc with the arrowhead at its start, pointing back round the circle.
    const float a = -PI * 0.3f;
    const Vec2 c{50, 52};
    const Shape arc = Arc(c, 27, 6, a, PI * 1.3f);
    const Vec2 end = c + Polar(a, 27), radial = Polar(a, 1), back{std::sin(a), -std::cos(a)};
    return Union(arc, Grow(Polygon({end + radial * 13, end + back * 15, end - radial * 13}), 2));
}

Shape Video() {
    return Union(RoundRect({40, 50}, {26, 20}, 6), Grow(Polygon({{68, 50}, {86, 36}, {86, 64}}), 2));
}

Shape Lock() {
    const Shape body = RoundRect({50, 62}, {26, 22}, 6);
    const Shape shackle = Arc({50, 40}, 16, 5.5f, PI, 2 * PI);
    const Shape legs = Union(Capsule({34, 40}, {34, 46}, 5.5f), Capsule({66, 40}, {66, 46}, 5.5f));
    const Shape hole = Union(Circle({50, 58}, 6), Capsule({50, 60}, {50, 70}, 3));
    return Subtract(Union({body, shackle, legs}), hole);
}

Shape Check() {
    return Stroke({{22, 52}, {42, 72}, {80, 30}}, 8);
}

Shape Close() {
    return Cross({50, 50}, 24, 8);
}

Shape Gift() {
    const Shape box = RoundRect({50, 66}, {28, 20}, 4);
    const Shape lid = RoundRect({50, 40}, {34, 8}, 4);
    const Shape bow = Union(Rotate(Ring({38, 24}, 8, 3.5f), {38, 24}, 0.3f),
                            Rotate(Ring({62, 24}, 8, 3.5f), {62, 24}, -0.3f));
    const Shape ribbon = RoundRect({50, 60}, {5, 30}, 1);
    return Union(Subtract(Union(box, lid), Union(ribbon, RoundRect({50, 48}, {40, 2}, 1))), bow);
}

Shape Calendar() {
    std::vector<Shape> parts{Subtract(RoundRect({50, 56}, {32, 30}, 7), RoundRect({50, 62}, {25, 19}, 3)),
                             Capsule({34, 18}, {34, 30}, 4.5f), Capsule({66, 18}, {66, 30}, 4.5f)};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 2; ++j) {
            parts.push_back(
                RoundRect({36 + 14 * static_cast<float>(i), 56 + 13 * static_cast<float>(j)}, {4, 4}, 1.5f));
        }
    }
    return Union(std::move(parts));
}

Shape Share() {
    return Union({Circle({70, 26}, 11), Circle({30, 50}, 11), Circle({70, 74}, 11),
                  Capsule({30, 50}, {70, 26}, 4), Capsule({30, 50}, {70, 74}, 4)});
}

Shape Chat() {
    const Shape bubble = Union(RoundRect({50, 44}, {34, 24}, 12), Polygon({{30, 60}, {44, 62}, {26, 82}}));
    return Subtract(bubble, Union({Circle({34, 44}, 5), Circle({50, 44}, 5), Circle({66, 44}, 5)}));
}

Shape Camera() {
    const Shape body = Union(RoundRect({50, 56}, {34, 24}, 8), RoundRect({50, 30}, {12, 6}, 3));
    return Union(Subtract(body, Circle({50, 56}, 15)), Circle({50, 56}, 8));
}

Shape Heart() {
    return Union(
        {Circle({36, 38}, 16), Circle({64, 38}, 16), Grow(Polygon({{22, 46}, {78, 46}, {50, 78}}), 3)});
}

Shape Arrow(float angle) {
    const Shape a = Union(Capsule({22, 50}, {70, 50}, 7), Grow(Polygon({{58, 28}, {82, 50}, {58, 72}}), 3));
    return Rotate(a, {50, 50}, angle);
}

Shape Plus() {
    return Union(Capsule({50, 22}, {50, 78}, 8), Capsule({22, 50}, {78, 50}, 8));
}

Shape Trophy() {
    const Shape cup = Intersect(Circle({50, 30}, 26), RoundRect({50, 40}, {30, 24}, 0));
    const Shape top = RoundRect({50, 20}, {26, 6}, 2);
    const Shape handles =
        Union(Arc({24, 34}, 10, 4, PI * 0.5f, PI * 1.5f), Arc({76, 34}, 10, 4, -PI * 0.5f, PI * 0.5f));
    return Union({cup, top, handles, RoundRect({50, 64}, {5, 10}, 2), RoundRect({50, 80}, {20, 6}, 3)});
}

Shape Dice() {
    std::vector<Shape> pips;
    const Vec2 pos[] = {{34, 34}, {66, 34}, {50, 50}, {34, 66}, {66, 66}};
    for (Vec2 p : pos) {
        pips.push_back(Circle(p, 6.5f));
    }
    return Subtract(RoundRect({50, 50}, {32, 32}, 10), Union(std::move(pips)));
}

Shape Flag() {
    const Shape pole = Capsule({26, 16}, {26, 86}, 4.5f);
    const Shape cloth =
        Polygon({{30, 18}, {50, 14}, {66, 20}, {82, 16}, {82, 50}, {66, 54}, {50, 48}, {30, 52}});
    return Union(pole, cloth);
}

Shape Target() {
    return Union({Ring({50, 50}, 32, 5), Ring({50, 50}, 18, 5), Circle({50, 50}, 7)});
}

Shape Swipe() {
    const Shape l = Grow(Polygon({{10, 50}, {26, 36}, {26, 64}}), 2);
    const Shape r = Grow(Polygon({{90, 50}, {74, 36}, {74, 64}}), 2);
    return Union({l, r, Capsule({24, 50}, {76, 50}, 3.5f), Circle({50, 50}, 13)});
}

Shape Ball() {
    // A ball with a crescent highlight cut out of it.
    return Subtract(Circle({50, 50}, 34), Arc({50, 50}, 23, 4, PI * 1.05f, PI * 1.45f));
}

Shape Plate() {
    const Shape top = Grow(Polygon({{14, 50}, {50, 30}, {86, 50}, {50, 70}}), 2);
    const Shape side = Polygon({{12, 54}, {50, 75}, {88, 54}, {88, 62}, {50, 83}, {12, 62}});
    return Union(top, side);
}

Shape Info() {
    return Subtract(Circle({50, 50}, 36), Union(Circle({50, 32}, 5.5f), Capsule({50, 46}, {50, 68}, 5)));
}

}  // namespace

std::vector<Icon> Icons() {
    return {
        {"settings", Gear()},
        {"sound_on", SoundOn()},
        {"sound_off", SoundOff()},
        {"music_on", Music()},
        {"music_off", Slashed(Music())},
        {"vibration_on", VibrationOn()},
        {"vibration_off", Slashed(Phone())},
        {"store", Store()},
        {"wheel", Wheel()},
        {"star", StarIcon()},
        {"leaderboard", Leaderboard()},
        {"pause", Pause()},
        {"play", Play()},
        {"home", Home()},
        {"restart", Restart()},
        {"video", Video()},
        {"lock", Lock()},
        {"check", Check()},
        {"close", Close()},
        {"gift", Gift()},
        {"calendar", Calendar()},
        {"share", Share()},
        {"chat", Chat()},
        {"camera", Camera()},
        {"heart", Heart()},
        {"arrow_right", Arrow(0)},
        {"arrow_down", Arrow(PI / 2)},
        {"arrow_left", Arrow(PI)},
        {"arrow_up", Arrow(-PI / 2)},
        {"plus", Plus()},
        {"trophy", Trophy()},
        {"dice", Dice()},
        {"flag", Flag()},
        {"target", Target()},
        {"swipe", Swipe()},
        {"ball", Ball()},
        {"plate", Plate()},
        {"info", Info()},
    };
}

Shape IconShape(const std::string& name) {
    for (Icon& icon : Icons()) {
        if (icon.name == name) {
            return icon.shape;
        }
    }
    return Shapes::Circle({50, 50}, 0.0f);
}

}  // namespace Contentgen
