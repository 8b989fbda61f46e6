#include "tools/contentgen/AppIcon.h"

#include "tools/contentgen/Balls.h"
#include "tools/contentgen/Shape.h"

namespace Contentgen {
namespace {

using namespace Shapes;

constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};

}  // namespace

Canvas AppIcon(int size) {
    // Drawn in a 100-unit box at twice the size, then box-filtered.
    const int ss = 2, n = size * ss;
    const float k = static_cast<float>(n) / 100.0f;
    auto at = [k](Vec2 p) { return p * k; };
    Canvas big(n, n);
    const Palette::Scheme& scheme = Palette::SCHEMES[0];

    const Shape tile = Scale(RoundRect({50, 50}, {46, 46}, 20), k);
    Fill(big, tile,
         Paints::Linear(at({50, 4}), Rgba::From(Palette::SCHEME4_BACKGROUNDS[0]), at({50, 96}),
                        Lighten(Palette::SCHEME4_BACKGROUNDS[3], -0.35f)));

    // The course runs away from the viewer: wide at the bottom, narrow at the horizon.
    const Shape plate = Scale(Polygon({{41, 18}, {59, 18}, {88, 100}, {12, 100}}), k);
    Fill(big, Intersect(plate, tile),
         Paints::Linear(at({50, 96}), Rgba::From(scheme.plateNear), at({50, 18}),
                        Rgba::From(scheme.plateFar)));
    const Shape trim = Union(Scale(Polygon({{41, 18}, {43, 18}, {18, 100}, {12, 100}}), k),
                             Scale(Polygon({{57, 18}, {59, 18}, {88, 100}, {82, 100}}), k));
    Fill(big, Intersect(trim, tile), Rgba::From(scheme.trim));
    for (float y : {26.0f, 40.0f}) {
        Fill(big, Scale(Capsule({50, y}, {50, y + 6 + (y - 20) * 0.15f}, 0.8f + (y - 20) * 0.04f), k),
             Rgba{1, 1, 1, 0.75f});
    }

    const int ball = static_cast<int>(static_cast<float>(n) * 0.56f);
    big.Draw(BallIcon(BallTexture(BallIndexes().front()), ball), (n - ball) / 2, static_cast<int>(k * 36));
    big.MaskBy([&] {
        Canvas mask(n, n);
        Fill(mask, tile, Rgba{1, 1, 1, 1});
        return mask;
    }());
    return big.Downscaled(ss);
}

void WriteAppIcons(Output& out, const std::string& name) {
    for (int size : kSizes) {
        const std::string box = std::to_string(size) + "x" + std::to_string(size);
        out.Png("hicolor/" + box + "/apps/" + name, AppIcon(size));
    }
}

}  // namespace Contentgen
