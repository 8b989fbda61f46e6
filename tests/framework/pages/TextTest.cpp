#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/TextCheck.h"
#include "engine/ui/UIBuilder.h"
#include "framework/pages/Text.h"
#include "tests/support/World.h"

using Korvo::Entities::Text;

namespace {
struct Texts : ::testing::Test {
    Support::World w;
    Text* text = nullptr;
    void SetUp() override {
        auto& o = w.scene.CreateUIObject("text", nullptr, false);
        o.AddComponent<Engine::UIText>();
        text = &o.AddComponent<Text>();
        text->autocreate = true;
        o.SetActive(true);
        w.Step();
    }
    const std::string& Shown() const { return text->components.text->text; }
};
}  // namespace

TEST_F(Texts, TemplatesFillInAscendingOrder) {
    struct Case {
        std::string tmpl;
        std::vector<int32_t> values;
        std::string shown;
    };
    const Case cases[] = {
        {"^1 / ^2", {3, 10}, "3 / 10"},   {"^1 / ^2", {3}, "3 / ^2"},
        {"^1^1 x", {7}, "77 x"},          {"LEVEL ^1", {-12}, "LEVEL -12"},
        {"no marks", {1, 2}, "no marks"}, {"^9", {1, 2, 3, 4, 5, 6, 7, 8, 9}, "9"},
    };
    for (const Case& c : cases) {
        text->parameter = c.tmpl;
        text->SetData(std::span<const int32_t>(c.values));
        EXPECT_EQ(Shown(), c.shown) << c.tmpl;
        EXPECT_EQ(text->parameter, c.tmpl) << "the template stays";
    }
}

TEST_F(Texts, StringsAndPlainValues) {
    text->SetText("GET ^1 COINS ^2");
    EXPECT_EQ(Shown(), "GET ^1 COINS ^2");
    text->SetData({"50", "NOW"});
    EXPECT_EQ(Shown(), "GET 50 COINS NOW");
    text->SetValue(1234);
    EXPECT_EQ(Shown(), "1234");
    EXPECT_EQ(text->parameter, "GET ^1 COINS ^2");
}

TEST(TextWithoutLabel, DoesNothingVisible) {
    Support::World w;
    auto& o = w.scene.CreateUIObject("bare", nullptr, false);
    auto& t = o.AddComponent<Text>();
    o.SetActive(true);
    t.SetText("x");
    t.SetData({1});
    EXPECT_EQ(t.parameter, "x");
}

// A long translation in a short box shrinks to fit once drawn; the template's font size is the
// largest it takes.
TEST(TextBestFit, LongValuesShrinkIntoTheirBox) {
    Support::World w;
    Engine::GameObject& canvas = w.Canvas();
    auto& o = w.scene.CreateUIObject("label", &canvas.GetTransform(), false);
    o.GetRectTransform()->SetSizeDelta({300, 90});
    auto& label = o.AddComponent<Engine::UIText>();
    label.fontSize = 70;
    label.wrap = false;
    auto& t = o.AddComponent<Text>();
    t.autocreate = true;
    o.SetActive(true);
    w.Step();
    t.SetBestFit(true, 14);
    EXPECT_TRUE(label.bestFit);
    EXPECT_EQ(label.minSize, 14);

    Engine::UI::FontAtlas fonts;
    Engine::UI::UIBuilder builder(fonts);
    Engine::UI::DrawList list;
    Engine::UI::TextCheck check(fonts);
    for (const char* value : {"OK", "Datenschutzerklärung", "Восстановление покупок", "继续游戏吧"}) {
        t.SetValue(value);
        builder.Build(w.scene, w.layout, list);
        const Engine::UI::TextLayout* layout = builder.LayoutOf(label);
        ASSERT_NE(layout, nullptr);
        if (std::string_view(value) == "OK")
            EXPECT_EQ(layout->UsedFontSize(), 70) << "what fits keeps its size";
        else
            EXPECT_LT(layout->UsedFontSize(), 70) << value;
        for (const auto& problem : check.Problems(w.scene, w.layout)) ADD_FAILURE() << problem.Describe();
    }
    t.SetBestFit(false);
    t.SetValue("Datenschutzerklärung");
    EXPECT_EQ(check.Problems(w.scene, w.layout).size(), 1u) << "a fixed size overflows";
}
