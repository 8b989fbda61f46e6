// Texts that must fit their boxes in every language: shrinking, whole words, ink inside, and
// the layout kept while nothing changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "engine/ui/FontAtlas.h"
#include "engine/ui/TextCheck.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UIBuilder.h"
#include "tests/engine/ui/UITestScene.h"

using namespace Engine;
using namespace Engine::UI;
using namespace Engine::UI::Testing;

namespace {

class BestFit : public testing::Test {
protected:
    static void SetUpTestSuite() { fonts = new FontAtlas(); }
    static void TearDownTestSuite() {
        delete fonts;
        fonts = nullptr;
    }
    static FontAtlas* fonts;

    static Rect Ink(const TextLayout& layout) {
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
};
FontAtlas* BestFit::fonts = nullptr;

struct FitCase {
    const char* text;
    Vector2 box;
    int fontSize, minSize;
    bool wrap;
    TextAnchor anchor;
};

TEST_F(BestFit, TakesTheLargestSizeThatFitsWithWholeWordsAndTheInkInside) {
    const FitCase cases[] = {
        {"Datenschutzerklärung", {300, 120}, 80, 10, true, TextAnchor::MiddleCenter},
        {"Herzlichen Glückwunsch! Du hast das Level abgeschlossen",
         {500, 160},
         72,
         10,
         true,
         TextAnchor::UpperLeft},
        {"ZUM FORTFAHREN TIPPEN", {420, 90}, 60, 10, false, TextAnchor::MiddleRight},
        {"Поздравляем! Вы прошли уровень и получили награду",
         {420, 140},
         64,
         10,
         true,
         TextAnchor::LowerCenter},
        {"Восстановление покупок", {260, 80}, 56, 10, true, TextAnchor::MiddleLeft},
        {"恭喜你完成了这一关卡，继续加油吧！", {300, 110}, 64, 10, true, TextAnchor::MiddleCenter},
        {"點擊繼續遊戲", {200, 60}, 60, 10, false, TextAnchor::UpperRight},
        {"jolly fjord", {180, 70}, 64, 10, false, TextAnchor::MiddleLeft},  // hanging j at the edge
        {"Ä Ö Ü Ё Й", {400, 60}, 80, 10, false, TextAnchor::UpperCenter},   // marks above the capitals
        {"\xEF\x80\x84 250", {300, 80}, 90, 10, false, TextAnchor::MiddleCenter},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.text);
        TextStyle style;
        style.font = c.text[0] == '\xEF' ? FontFace::Icons : FontFace::SansBold;
        style.fontSize = c.fontSize;
        style.minSize = c.minSize;
        style.bestFit = true;
        style.wrap = c.wrap;
        style.alignment = c.anchor;
        const Rect rect{-c.box.x / 2, -c.box.y / 2, c.box.x, c.box.y};
        TextLayout layout;
        layout.Layout(*fonts, c.text, style, rect, 1);
        ASSERT_FALSE(layout.Quads().empty());
        const int used = layout.UsedFontSize();
        EXPECT_LT(used, c.fontSize) << "every case is too big at its authored size";
        EXPECT_GE(used, c.minSize);
        EXPECT_FALSE(layout.BrokeAWord());
        Rect ink = Ink(layout);
        const float e = 1e-3f;
        EXPECT_GE(ink.x, rect.x - e);
        EXPECT_GE(ink.y, rect.y - e);
        EXPECT_LE(ink.x + ink.width, rect.x + rect.width + e);
        EXPECT_LE(ink.y + ink.height, rect.y + rect.height + e);

        // One size larger does not fit, or has to break a word.
        TextStyle bigger = style;
        bigger.bestFit = false;
        bigger.fontSize = used + 1;
        TextLayout check;
        check.Layout(*fonts, c.text, bigger, rect, 1);
        EXPECT_TRUE(check.BlockSize().x > rect.width + 1e-3f || check.BlockSize().y > rect.height + 1e-3f ||
                    check.BrokeAWord())
            << "size " << used + 1 << " fits too";
    }
}

TEST_F(BestFit, BreaksAWordOnlyWhenNoSizeKeepsItWhole) {
    TextStyle style;
    style.fontSize = 60;
    style.wrap = true;
    const Rect rect{0, 0, 200, 400};
    TextLayout layout;
    layout.Layout(*fonts, "Bestenliste", style, rect, 1);
    EXPECT_TRUE(layout.BrokeAWord()) << "without best fit a long word breaks at the edge";
    EXPECT_GE(layout.LineCount(), 2);

    style.bestFit = true;
    layout.Layout(*fonts, "Bestenliste", style, rect, 1);
    EXPECT_FALSE(layout.BrokeAWord());
    EXPECT_EQ(layout.LineCount(), 1) << "it shrinks rather than breaks, though the broken word fitted";

    style.minSize = 50;  // too large to keep the word whole: broken at the largest size that fits
    layout.Layout(*fonts, "Bestenliste", style, rect, 1);
    EXPECT_TRUE(layout.BrokeAWord());
    EXPECT_EQ(layout.UsedFontSize(), 60);
    EXPECT_LE(layout.BlockSize().x, rect.width + 1e-3f);
}

TEST_F(BestFit, AnUnchangedTextIsNotLaidOutAgain) {
    UIScene ui({1080, 1920});
    UIText& label = ui.Element("label", {0, 0}, {400, 100}).AddComponent<UIText>();
    label.text = "Herzlichen Glückwunsch";
    label.bestFit = true;
    label.fontSize = 90;
    UIBuilder builder(*fonts);
    DrawList list;
    builder.Build(ui.scene, ui.layout, list);
    const TextLayout* layout = builder.LayoutOf(label);
    ASSERT_NE(layout, nullptr);
    const size_t vertices = list.vertices.size();
    ASSERT_GT(vertices, 0u);
    for (int i = 0; i < 5; ++i) builder.Build(ui.scene, ui.layout, list);
    EXPECT_EQ(layout->Passes(), 1u);
    EXPECT_EQ(list.vertices.size(), vertices);

    struct Step {
        const char* what;
        void (*change)(UIText&);
        uint32_t passes;
    };
    const Step steps[] = {
        {"the same words again", [](UIText& t) { t.text = "Herzlichen Glückwunsch"; }, 1},
        {"a tint",
         [](UIText& t) {
             t.color = {1, 0, 0, 1};
         },
         1},
        {"a scale that keeps the pixel size",
         [](UIText& t) {
             t.GetTransform().SetLocalScale({1.001f, 1.001f, 1});
         },
         1},
        {"new words", [](UIText& t) { t.text = "Glückwunsch"; }, 2},
        {"a wider box",
         [](UIText& t) {
             t.GetGameObject().GetRectTransform()->SetSizeDelta({600, 100});
         },
         3},
        {"another size", [](UIText& t) { t.fontSize = 40; }, 4},
    };
    for (const Step& s : steps) {
        s.change(label);
        builder.Build(ui.scene, ui.layout, list);
        builder.Build(ui.scene, ui.layout, list);
        EXPECT_EQ(builder.LayoutOf(label)->Passes(), s.passes) << s.what;
    }
}

TEST_F(BestFit, TheCheckReportsOverflowsAndMissingGlyphsOfEveryActiveText) {
    UIScene ui({1080, 1920});
    GameObject& panel = ui.Element("panel", {0, 0}, {800, 800});
    panel.AddComponent<CanvasGroup>().alpha = 0;  // faded out for its entrance: still checked
    auto label = [&](const char* name, const char* text, Vector2 size, bool fit) -> UIText& {
        UIText& t = ui.Element(name, {0, 0}, size, &panel).AddComponent<UIText>();
        t.text = text;
        t.fontSize = 60;
        t.wrap = false;
        t.bestFit = fit;
        return t;
    };
    label("fits", "Weiter", {400, 100}, false);
    label("shrunk", "Datenschutzerklärung", {300, 100}, true);
    label("wide", "Datenschutzerklärung", {300, 100}, false);
    label("floor", "Datenschutzerklärung", {120, 100}, true).minSize = 40;
    label("chinese", "继续游戏", {400, 100}, false);
    label("unknown", "A\xF0\x90\x8E\x80 B \xEE\x80\x80", {600, 100}, false);  // Ugaritic, private use
    label("hidden", "Datenschutzerklärung", {10, 10}, false).GetGameObject().SetActive(false);

    TextCheck check(*fonts);
    std::vector<TextCheck::Report> all = check.Run(ui.scene, ui.layout);
    ASSERT_EQ(all.size(), 6u) << "the inactive one is left out";
    auto find = [&](const char* name) {
        auto it = std::find_if(all.begin(), all.end(), [&](const TextCheck::Report& r) {
            return r.path.size() >= std::strlen(name) &&
                   r.path.compare(r.path.size() - std::strlen(name), std::string::npos, name) == 0;
        });
        return it == all.end() ? TextCheck::Report{} : *it;
    };
    EXPECT_TRUE(find("fits").Fine());
    EXPECT_TRUE(find("shrunk").Fine());
    EXPECT_LT(find("shrunk").usedSize, 60);
    EXPECT_TRUE(find("wide").overflows);
    EXPECT_TRUE(find("floor").overflows) << "the floor keeps it too big";
    EXPECT_EQ(find("floor").usedSize, 40);
    EXPECT_TRUE(find("chinese").Fine());
    EXPECT_FALSE(find("unknown").overflows);
    EXPECT_EQ(find("unknown").missing, (std::vector<uint32_t>{0x10380, 0xE000}));
    EXPECT_EQ(find("wide").path, "Canvas/panel/wide");

    std::vector<TextCheck::Report> problems = check.Problems(ui.scene, ui.layout);
    EXPECT_EQ(problems.size(), 3u);
    std::string said = find("unknown").Describe();
    EXPECT_NE(said.find("U+10380"), std::string::npos) << said;
    EXPECT_NE(find("wide").Describe().find("box of 300.0 x 100.0"), std::string::npos);
}

}  // namespace
