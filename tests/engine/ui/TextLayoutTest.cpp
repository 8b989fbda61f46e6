#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/ui/FontAtlas.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UISystem.h"
#include "tests/engine/ui/UITestScene.h"

using namespace Engine;
using namespace Engine::UI;
using namespace Engine::UI::Testing;

namespace {

// Fonts come from the system packages the build installs.
class Text : public testing::Test {
protected:
    static void SetUpTestSuite() { fonts = new FontAtlas(); }
    static void TearDownTestSuite() {
        delete fonts;
        fonts = nullptr;
    }
    static FontAtlas* fonts;

    Rect Bounds() const {
        const auto& q = layout.Quads();
        Rect b = q.empty() ? Rect{} : q[0].rect;
        for (const GlyphQuad& g : q) {
            float x0 = std::min(b.x, g.rect.x), y0 = std::min(b.y, g.rect.y);
            float x1 = std::max(b.x + b.width, g.rect.x + g.rect.width);
            float y1 = std::max(b.y + b.height, g.rect.y + g.rect.height);
            b = {x0, y0, x1 - x0, y1 - y0};
        }
        return b;
    }
    TextLayout layout;
};
FontAtlas* Text::fonts = nullptr;

struct AlignCase {
    TextAnchor anchor;
    int column, row;  // 0 left / upper, 1 centre / middle, 2 right / lower
};

class Alignment : public Text, public testing::WithParamInterface<AlignCase> {};

TEST_P(Alignment, PlacesTheBlockAtTheAnchor) {
    const AlignCase& c = GetParam();
    TextStyle style;
    style.fontSize = 40;
    style.alignment = c.anchor;
    const Rect rect{-300, -200, 600, 400};
    layout.Layout(*fonts, "Hello", style, rect, 1);
    ASSERT_EQ(layout.Quads().size(), 5u);
    Rect b = Bounds();
    const float slack = 6;  // side bearings and the space between cap height and ascender
    if (c.column == 0) {
        EXPECT_NEAR(b.x, rect.x, slack);
    }
    if (c.column == 1) {
        EXPECT_NEAR(b.x + b.width * 0.5f, 0, slack);
    }
    if (c.column == 2) {
        EXPECT_NEAR(b.x + b.width, rect.x + rect.width, slack);
    }
    if (c.row == 0) {
        EXPECT_NEAR(b.y + b.height, rect.y + rect.height, 12);
    }
    if (c.row == 1) {
        EXPECT_NEAR(b.y + b.height * 0.5f, 0, 12);
    }
    if (c.row == 2) {
        EXPECT_NEAR(b.y, rect.y, 12);
    }
    EXPECT_TRUE(b.y >= rect.y - 1 && b.y + b.height <= rect.y + rect.height + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Anchors, Alignment,
    testing::Values(AlignCase{TextAnchor::UpperLeft, 0, 0}, AlignCase{TextAnchor::UpperCenter, 1, 0},
                    AlignCase{TextAnchor::UpperRight, 2, 0}, AlignCase{TextAnchor::MiddleLeft, 0, 1},
                    AlignCase{TextAnchor::MiddleCenter, 1, 1}, AlignCase{TextAnchor::MiddleRight, 2, 1},
                    AlignCase{TextAnchor::LowerLeft, 0, 2}, AlignCase{TextAnchor::LowerCenter, 1, 2},
                    AlignCase{TextAnchor::LowerRight, 2, 2}));

TEST_F(Text, WrapsAtSpacesWithinTheWidth) {
    TextStyle style;
    style.fontSize = 40;
    style.alignment = TextAnchor::UpperLeft;
    const Rect rect{0, 0, 260, 1000};
    layout.Layout(*fonts, "ONE TWO THREE FOUR FIVE", style, rect, 1);
    EXPECT_GE(layout.LineCount(), 3);
    EXPECT_EQ(layout.Quads().size(), 19u) << "spaces draw nothing";
    for (const GlyphQuad& q : layout.Quads()) EXPECT_LE(q.rect.x + q.rect.width, rect.width + 2);

    style.wrap = false;
    layout.Layout(*fonts, "ONE TWO THREE FOUR FIVE", style, rect, 1);
    EXPECT_EQ(layout.LineCount(), 1);
    EXPECT_GT(Bounds().width, rect.width) << "without wrapping the line overflows";

    layout.Layout(*fonts, "ONE\nTWO", style, rect, 1);
    EXPECT_EQ(layout.LineCount(), 2) << "a newline always breaks";
}

// Language files edited elsewhere carry "\r\n"; control characters take no room on the line.
TEST_F(Text, CarriageReturnsAndControlCharactersTakeNoRoom) {
    TextStyle style;
    style.fontSize = 40;
    style.alignment = TextAnchor::MiddleCenter;
    struct Case {
        const char* text;
        const char* same;
        Rect rect;
    };
    for (const Case& c :
         {Case{"AB\r\nCD", "AB\nCD", {0, 0, 1000, 1000}}, Case{"AB\r\nCD", "AB\nCD", {0, 0, 0, 1000}},
          Case{"AB\rCD", "AB\nCD", {0, 0, 1000, 1000}},
          Case{"A\x01\x1b"
               "B",
               "AB",
               {0, 0, 1000, 1000}}}) {
        layout.Layout(*fonts, c.same, style, c.rect, 1);
        const int lines = layout.LineCount();
        const Vector2 block = layout.BlockSize();
        std::vector<GlyphQuad> quads = layout.Quads();
        layout.Layout(*fonts, c.text, style, c.rect, 1);
        EXPECT_EQ(layout.LineCount(), lines) << c.text;
        EXPECT_NEAR(layout.BlockSize().x, block.x, 1e-3f) << c.text;
        EXPECT_NEAR(layout.BlockSize().y, block.y, 1e-3f) << c.text;
        ASSERT_EQ(layout.Quads().size(), quads.size()) << c.text;
        for (size_t i = 0; i < quads.size(); ++i) {
            EXPECT_NEAR(layout.Quads()[i].rect.x, quads[i].rect.x, 1e-3f) << c.text;
            EXPECT_NEAR(layout.Quads()[i].rect.y, quads[i].rect.y, 1e-3f) << c.text;
        }
    }
}

TEST_F(Text, LineSpacingScalesTheGapBetweenLines) {
    TextStyle style;
    style.fontSize = 40;
    style.alignment = TextAnchor::UpperLeft;
    layout.Layout(*fonts, "A\nA", style, {0, 0, 500, 500}, 1);
    float single = layout.Quads()[0].rect.y - layout.Quads()[1].rect.y;
    style.lineSpacing = 2;
    layout.Layout(*fonts, "A\nA", style, {0, 0, 500, 500}, 1);
    float twice = layout.Quads()[0].rect.y - layout.Quads()[1].rect.y;
    EXPECT_GT(single, 40);
    EXPECT_NEAR(twice, 2 * single, 0.01f);
}

TEST_F(Text, ChineseComesFromTheFallbackFontAndBreaksBetweenCharacters) {
    const GlyphMetrics& latin = fonts->Glyph(FontFace::Sans, 'A');
    const GlyphMetrics& han = fonts->Glyph(FontFace::Sans, 0x4F60);  // 你
    EXPECT_NE(han.glyph, 0u);
    EXPECT_NE(han.font, latin.font);
    TextStyle style;
    style.font = FontFace::Sans;
    style.fontSize = 40;
    layout.Layout(*fonts, "你好世界你好世界", style, {0, 0, 170, 500}, 1);
    EXPECT_EQ(layout.Quads().size(), 8u);
    EXPECT_GE(layout.LineCount(), 2);
}

TEST_F(Text, IconsComeFromTheIconFont) {
    const GlyphMetrics& heart = fonts->Glyph(FontFace::Icons, 0xF004);
    EXPECT_NE(heart.glyph, 0u);
    EXPECT_NE(heart.font, fonts->Glyph(FontFace::Sans, 'A').font);
    TextStyle style;
    style.font = FontFace::Icons;
    layout.Layout(*fonts, "\xEF\x80\x84 3", style, {0, 0, 300, 100}, 1);  // heart, space, digit from the sans
    ASSERT_EQ(layout.Quads().size(), 2u);
    EXPECT_GT(layout.Quads()[0].rect.width, 20);
}

TEST_F(Text, BestFitShrinksUntilTheTextFits) {
    TextStyle style;
    style.fontSize = 80;
    style.bestFit = true;
    style.minSize = 10;
    const Rect rect{0, 0, 300, 120};
    layout.Layout(*fonts, "A LONG LABEL THAT NEEDS ROOM", style, rect, 1);
    EXPECT_LT(layout.UsedFontSize(), 80);
    EXPECT_GE(layout.UsedFontSize(), 10);
    EXPECT_LE(layout.BlockSize().x, rect.width + 0.01f);
    EXPECT_LE(layout.BlockSize().y, rect.height + 0.01f);

    layout.Layout(*fonts, "OK", style, rect, 1);
    EXPECT_EQ(layout.UsedFontSize(), 80) << "a text that fits keeps its size";
}

TEST_F(Text, GlyphsAreRenderedAtTheDrawnPixelSize) {
    TextStyle style;
    style.fontSize = 48;
    layout.Layout(*fonts, "H", style, {0, 0, 300, 300}, 1);
    float full = layout.Quads()[0].bitmap->height;
    layout.Layout(*fonts, "H", style, {0, 0, 300, 300}, 0.5f);
    EXPECT_NEAR(float(layout.Quads()[0].bitmap->height), full / 2, 1.5f)
        << "half the pixels on a half-scale canvas";
    EXPECT_NEAR(layout.Quads()[0].rect.height, full, 2) << "but the same size in canvas units";
    const Texture* page = layout.Quads()[0].bitmap->texture;
    ASSERT_NE(page, nullptr);
    EXPECT_GT(page->version, 1u) << "adding glyphs bumps the page version for re-upload";
}

TEST(Utf8, DecodesAndReplacesMalformedBytes) {
    std::vector<uint32_t> cps;
    TextLayout::DecodeUtf8("a\xC3\xA9\xE4\xBD\xA0\xF0\x9F\x98\x80", cps);
    EXPECT_EQ(cps, (std::vector<uint32_t>{'a', 0xE9, 0x4F60, 0x1F600}));
    TextLayout::DecodeUtf8(
        "\xFF"
        "b\xE4\xBD",
        cps);
    EXPECT_EQ(cps, (std::vector<uint32_t>{0xFFFD, 'b', 0xFFFD, 0xFFFD}));
    TextLayout::DecodeUtf8("\xC0\xAF", cps);  // an overlong slash
    EXPECT_EQ(cps.front(), 0xFFFDu);
}

TEST(Fonts, MissingFilesAreReportedAndNeverCrash) {
    testing::internal::CaptureStderr();
    FontAtlas none(
        FontPaths{"/nonexistent/a.ttf", "/nonexistent/b.ttf", "/nonexistent/c.ttc", "/nonexistent/d.ttf"});
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("/nonexistent/a.ttf"), std::string::npos);
    EXPECT_NE(err.find("no font"), std::string::npos);
    EXPECT_FALSE(none.AnyFontLoaded());
    TextLayout layout;
    layout.Layout(none, "Hello", TextStyle{}, {0, 0, 100, 100}, 1);
    EXPECT_TRUE(layout.Quads().empty());

    UIScene ui;
    ui.Element("label", {0, 0}, {300, 100}).AddComponent<UIText>().text = "Hello";
    UIBuilder builder(none);
    DrawList list;
    builder.Build(ui.scene, ui.layout, list);
    EXPECT_TRUE(list.vertices.empty());
}

TEST(Fonts, AMissingFaceFallsBackToTheOthers) {
    FontPaths paths;
    paths.sansBold = "/nonexistent/bold.ttf";
    testing::internal::CaptureStderr();
    FontAtlas fonts(paths);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("bold.ttf"), std::string::npos);
    EXPECT_FALSE(fonts.IsLoaded(FontFace::SansBold));
    TextLayout layout;
    layout.Layout(fonts, "Hi", TextStyle{}, {0, 0, 300, 100}, 1);  // bold by default
    EXPECT_EQ(layout.Quads().size(), 2u);
}

// A page is uploaded white with the glyphs' coverage as its alpha; memory keeps only the coverage.
TEST(Fonts, AtlasPagesReadWhiteWithTheCoverageAsAlpha) {
    FontAtlas fonts;
    const GlyphBitmap& m = fonts.Bitmap(fonts.Glyph(FontFace::Sans, 'M'), 40);
    ASSERT_TRUE(m.texture);
    const Texture& page = *m.texture;
    EXPECT_TRUE(page.rgba.empty());
    ASSERT_TRUE(page.readPixels);
    auto inked = [&page](const std::vector<uint8_t>& px, const GlyphBitmap& g, bool& white) {
        int count = 0;
        int x0 = int(std::lround(g.u0 * float(page.width))), y0 = int(std::lround(g.v0 * float(page.height)));
        for (int y = y0; y < y0 + g.height; ++y)
            for (int x = x0; x < x0 + g.width; ++x) {
                const uint8_t* p = &px[(size_t(y) * size_t(page.width) + size_t(x)) * 4];
                white = white && p[0] == 255 && p[1] == 255 && p[2] == 255;
                count += p[3] > 200;
            }
        return count;
    };
    const unsigned before = page.version;
    const auto first = page.readPixels();
    ASSERT_EQ(first.size(), size_t(page.width) * size_t(page.height) * 4);
    bool white = true;
    EXPECT_GT(inked(first, m, white), m.width) << "the M's strokes";
    EXPECT_TRUE(white);
    EXPECT_EQ(first.back(), 0) << "nothing drawn there yet";

    const GlyphBitmap& w = fonts.Bitmap(fonts.Glyph(FontFace::Sans, 'W'), 40);
    ASSERT_EQ(w.texture, m.texture) << "room on the same page";
    EXPECT_GT(page.version, before) << "a new glyph uploads the page again";
    EXPECT_EQ(inked(first, w, white), 0);
    EXPECT_GT(inked(page.readPixels(), w, white), w.width);
    EXPECT_TRUE(white);
}

TEST(Fonts, TextsBecomeTexturedQuadsInTheDrawList) {
    UISystem system;
    system.SetScreenArea({0, 0, 1080, 1920});
    FontAtlas& fonts = system.GetFonts();
    UIScene ui({1080, 1920});
    UIText& label = ui.Element("label", {0, 0}, {600, 100}).AddComponent<UIText>();
    label.text = "Play";
    label.color = Color(1, 0, 0, 0.5f);
    const DrawList& list = system.Build(ui.scene);
    ASSERT_EQ(list.vertices.size(), 16u);
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].texture, fonts.GetPages().front().get());
    EXPECT_EQ(list.vertices[0].r, 255);
    EXPECT_EQ(list.vertices[0].a, 128);
    Rect b = VertexBounds(list);
    EXPECT_NEAR(b.x + b.width * 0.5f, 540, 4) << "centred on the canvas";
    EXPECT_NEAR(b.y + b.height * 0.5f, 960, 12);
}

}  // namespace
