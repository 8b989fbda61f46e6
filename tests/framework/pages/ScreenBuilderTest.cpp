#include "framework/pages/ScreenBuilder.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/UI.h"

namespace {

using Korvo::Entities::ScreenBuilder;

struct Screen : ::testing::Test {
    Engine::Scene scene;
    Engine::GameObject& root = [this]() -> Engine::GameObject& {
        auto& o = scene.CreateUIObject("root");
        o.AddComponent<Engine::Canvas>();
        o.GetRectTransform()->SetRootSize({1000, 2000});
        return o;
    }();
};

TEST_F(Screen, PiecesSitUnderTheirParentAndTakeItsRectangle) {
    Engine::GameObject& panel = ScreenBuilder::Panel(root, "Panel", Engine::Color{0.5f, 0, 0, 1});
    ScreenBuilder::Rect(panel).SetAnchors({0, 0}, {1, 0});
    ScreenBuilder::Rect(panel).SetSizeDelta({0, 200});
    Engine::GameObject& area = ScreenBuilder::Area(panel, "Area", {0.25f, 0}, {0.75f, 1});
    Engine::UIText& label = ScreenBuilder::Label(area, "Label", "GO", 40);

    EXPECT_EQ(panel.GetTransform().GetParent(), &root.GetTransform());
    EXPECT_EQ(panel.GetComponent<Engine::Image>()->color.r, 0.5f);
    EXPECT_EQ(label.GetGameObject().GetTransform().GetParent(), &area.GetTransform());
    EXPECT_EQ(label.text, "GO");
    EXPECT_EQ(label.fontSize, 40);
    // The area is half the panel's width and all its height; the label fills the area.
    EXPECT_NEAR(ScreenBuilder::Rect(area).GetSize().x, 500, 1e-3f);
    EXPECT_NEAR(ScreenBuilder::Rect(area).GetSize().y, 200, 1e-3f);
    EXPECT_NEAR(label.GetGameObject().GetRectTransform()->GetSize().x, 500, 1e-3f);
    EXPECT_NEAR(label.GetGameObject().GetRectTransform()->GetSize().y, 200, 1e-3f);
}

}  // namespace
