#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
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
        {"^1 / ^2", {3, 10}, "3 / 10"},
        {"^1 / ^2", {3}, "3 / ^2"},
        {"^1^1 x", {7}, "77 x"},
        {"LEVEL ^1", {-12}, "LEVEL -12"},
        {"no marks", {1, 2}, "no marks"},
        {"^9", {1, 2, 3, 4, 5, 6, 7, 8, 9}, "9"},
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
