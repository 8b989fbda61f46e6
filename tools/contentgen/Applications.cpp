#include "tools/contentgen/Applications.h"

#include <string>

#include "tools/contentgen/Canvas.h"
#include "tools/contentgen/Colour.h"
#include "tools/contentgen/Icons.h"
#include "tools/contentgen/Output.h"
#include "tools/contentgen/Shape.h"

namespace Contentgen {

namespace {
using namespace Shapes;

struct Game {
    const char* package;  // the stem, as listed in Json/structure.applications
    const char* icon;
    Rgba colour;
};

// Our own drawings (a tile of colour and one of the interface's icons), not the games' logos.
const Game kGames[] = {
    {"neverball", "ball", {0.16f, 0.45f, 0.85f, 1}},
    {"supertuxkart", "flag", {0.85f, 0.22f, 0.2f, 1}},
    {"supertux", "star", {0.2f, 0.62f, 0.3f, 1}},
    {"extremetuxracer", "arrow_down", {0.1f, 0.6f, 0.75f, 1}},
    {"hedgewars", "heart", {0.82f, 0.3f, 0.6f, 1}},
    {"wesnoth", "target", {0.55f, 0.38f, 0.2f, 1}},
    {"0ad", "trophy", {0.8f, 0.6f, 0.12f, 1}},
};

Canvas Tile(const Game& game) {
    constexpr int kSize = 96;
    Canvas c(kSize, kSize);
    const Shape tile = RoundRect({48, 48}, {44, 44}, 18);
    Fill(c, tile, Paints::Linear({0, 4}, Lighten(game.colour, 0.25f), {0, 92}, game.colour));
    Fill(c, Translate(Scale(IconShape(game.icon), 0.6f), {19, 19}), Rgba{1, 1, 1, 0.95f});
    Fill(c, Outline(tile, 2.0f), Rgba{1, 1, 1, 0.35f});
    return c;
}
}  // namespace

void WriteApplications(Output& out) {
    for (const Game& game : kGames) out.Png(std::string("Applications/") + game.package, Tile(game));
}

}  // namespace Contentgen
