#pragma once
// The game's colour palette, one table for the generated art and the scene.

// The game's colours, shared by the content generator and the scene code so that the
// generated textures and the materials, fog and interface tints agree.
// Header only, no dependencies beyond the standard library.

#include <array>
#include <cstdint>

namespace Contentgen::Palette {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;

    constexpr float R() const { return static_cast<float>(r) / 255.0f; }
    constexpr float G() const { return static_cast<float>(g) / 255.0f; }
    constexpr float B() const { return static_cast<float>(b) / 255.0f; }
};

constexpr Rgb Hex(std::uint32_t rgb) {
    return Rgb{static_cast<std::uint8_t>((rgb >> 16) & 0xFF), static_cast<std::uint8_t>((rgb >> 8) & 0xFF),
               static_cast<std::uint8_t>(rgb & 0xFF)};
}

// One colour scheme of the world (values.colorIndex 0..4). Plates run from `plateNear` to
// `plateFar` along their length; `trim` is the edge band, `shade` the facet/undersides,
// `accent` the interface tint of the scheme (menu and font material), `disk*` the disks,
// `scenery` the floating background pieces.
struct Scheme {
    const char* name;
    Rgb plateNear;
    Rgb plateFar;
    Rgb trim;
    Rgb shade;
    Rgb accent;
    Rgb diskInner;
    Rgb diskOuter;
    Rgb scenery;
    Rgb sceneryTop;
};

constexpr int SCHEME_COUNT = 5;

constexpr std::array<Scheme, SCHEME_COUNT> SCHEMES = {{
    {"candy", Hex(0xFF8FB1), Hex(0xFFC2A6), Hex(0xFFF4F7), Hex(0xD9668C), Hex(0xFF5C8A), Hex(0xFFE3EC),
     Hex(0xFF7FA6), Hex(0xB86BD9), Hex(0xFFB8D8)},
    {"mint", Hex(0x5EE6C0), Hex(0xB8F5A0), Hex(0xF2FFF8), Hex(0x2FB892), Hex(0x1FBF9A), Hex(0xE1FFF2),
     Hex(0x43D6B0), Hex(0x2E8FA8), Hex(0x9BF0D8)},
    {"sky", Hex(0x6FB8FF), Hex(0xB9A8FF), Hex(0xF2F6FF), Hex(0x4A86D9), Hex(0x4A7BFF), Hex(0xE4EEFF),
     Hex(0x6E9DFF), Hex(0x5C5FC9), Hex(0xA9C8FF)},
    {"lemon", Hex(0xFFD36E), Hex(0xFF9F68), Hex(0xFFFBEA), Hex(0xE0A040), Hex(0xFF7A3D), Hex(0xFFF3CC),
     Hex(0xFFB347), Hex(0xE0605A), Hex(0xFFE19A)},
    {"lilac", Hex(0xC59BFF), Hex(0xFF9AE0), Hex(0xFBF3FF), Hex(0x9A6FD9), Hex(0x9A5BFF), Hex(0xF3E6FF),
     Hex(0xB784FF), Hex(0x7A4FC9), Hex(0xE3C4FF)},
}};

// Camera background and fog: black for schemes 0..3; scheme 4 draws one of these.
constexpr Rgb WORLD_BACKGROUND = Hex(0x000000);
constexpr std::array<Rgb, 4> SCHEME4_BACKGROUNDS = {
    {Hex(0x363A7A), Hex(0x1E5E6E), Hex(0x5A2F72), Hex(0x1D3557)}};

// Interface colours.
namespace Ui {
constexpr Rgb WHITE = Hex(0xFFFFFF);
constexpr Rgb INK = Hex(0x3A3550);       // dark text and outlines
constexpr Rgb INK_SOFT = Hex(0x6B6585);  // secondary text
constexpr Rgb PANEL = Hex(0xFFFFFF);
constexpr Rgb PANEL_SHADE = Hex(0xEDE8F7);  // inner band of panels
constexpr Rgb BACKDROP = Hex(0x1F1F1F);     // dimmed backdrop (0.12 grey)
constexpr Rgb GOLD = Hex(0xFFB900);         // best score, coins
constexpr Rgb GOLD_LIGHT = Hex(0xFFE066);
constexpr Rgb GOLD_DARK = Hex(0xD98A00);
constexpr Rgb TAB_ACTIVE = Hex(0xE35191);
constexpr Rgb TAB_INACTIVE = Hex(0x7C7C7C);
constexpr Rgb DAY_CARD = Hex(0x3A8DB4);
constexpr Rgb DAY_CARD_SEVEN = Hex(0xB820FF);
constexpr Rgb DAY_CARD_CLAIMED = Hex(0x00915F);
constexpr Rgb BOOST_LINE = Hex(0xF0FF00);
}  // namespace Ui

// Button colours: name, face (top of gradient), face (bottom), lip (the 3D edge).
struct ButtonColour {
    const char* name;
    Rgb top;
    Rgb bottom;
    Rgb lip;
};

constexpr std::array<ButtonColour, 8> BUTTONS = {{
    {"pink", Hex(0xFF7AB0), Hex(0xE35191), Hex(0xB03470)},
    {"green", Hex(0x5BE39A), Hex(0x2FC47A), Hex(0x1E9158)},
    {"blue", Hex(0x6CC0FF), Hex(0x3D8BFF), Hex(0x2A5FC4)},
    {"orange", Hex(0xFFBE5C), Hex(0xFF8E3D), Hex(0xCC6421)},
    {"purple", Hex(0xC08CFF), Hex(0x9159F5), Hex(0x6A38C2)},
    {"yellow", Hex(0xFFE066), Hex(0xFFC22E), Hex(0xD6940F)},
    {"red", Hex(0xFF8A8A), Hex(0xF2545B), Hex(0xBF3440)},
    {"grey", Hex(0xA8A8B3), Hex(0x7C7C88), Hex(0x5A5A66)},
}};

// Lucky wheel segment colours (alternating around the wheel, per scheme the first two
// follow the scheme and the rest are fixed).
constexpr std::array<Rgb, 4> WHEEL_FIXED = {{Hex(0xFFFFFF), Hex(0xFFE066), Hex(0xFFFFFF), Hex(0x8FE3FF)}};

}  // namespace Contentgen::Palette
