#include <gtest/gtest.h>

#include "engine/ui/FontAtlas.h"
#include "engine/ui/UIBuilder.h"
#include "tests/engine/ui/UITestScene.h"

using namespace Engine;
using namespace Engine::UI;
using namespace Engine::UI::Testing;

namespace {

struct ScaleCase {
    Vector2 screen;
    float scale;
    Vector2 canvas;
};

class CanvasScale : public testing::TestWithParam<ScaleCase> {};

TEST_P(CanvasScale, KeepsTheDesignWidthAndTheScreenAspect) {
    const ScaleCase& c = GetParam();
    UIScene ui(c.screen);
    const Canvas& canvas = *ui.canvas->GetComponent<Canvas>();
    EXPECT_NEAR(ui.layout.ScaleFor(canvas), c.scale, 1e-4f);
    Vector2 size = ui.canvas->GetRectTransform()->GetSize();
    EXPECT_NEAR(size.x, c.canvas.x, 0.01f);
    EXPECT_NEAR(size.y, c.canvas.y, 0.01f);
    EXPECT_NEAR(size.x / size.y, c.screen.x / c.screen.y, 1e-4f);
    // The canvas corners land on the screen corners.
    CanvasMapping m = ui.layout.MappingFor(canvas);
    Vector2 topRight = m.ToPixels(size * 0.5f), bottomLeft = m.ToPixels(size * -0.5f);
    EXPECT_NEAR(topRight.x, c.screen.x, 0.01f);
    EXPECT_NEAR(topRight.y, c.screen.y, 0.01f);
    EXPECT_NEAR(bottomLeft.x, 0, 0.01f);
    EXPECT_NEAR(bottomLeft.y, 0, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Screens, CanvasScale,
                         testing::Values(ScaleCase{{1080, 1920}, 1.0f, {1080, 1920}},
                                         ScaleCase{{540, 960}, 0.5f, {1080, 1920}},
                                         ScaleCase{{720, 1600}, 720.0f / 1080, {1080, 2400}},
                                         ScaleCase{{1000, 1000}, 1000.0f / 1080, {1080, 1080}},
                                         ScaleCase{{1920, 1080}, 1920.0f / 1080, {1080, 607.5f}}));

TEST(CanvasLayout, ResizingRelaysOutAnchoredChildren) {
    UIScene ui({540, 960});
    GameObject& top = ui.Element("top", {0, -50}, {100, 100});
    top.GetRectTransform()->SetAnchors({0.5f, 1}, {0.5f, 1});
    ui.layout.SetScreenSize({540, 1170});
    ui.layout.Apply(ui.scene);
    // 1170 pixels tall at scale 0.5 is a 2340-unit canvas: the top edge is at +1170.
    EXPECT_NEAR(top.GetRectTransform()->GetLocalPosition().y, 1170 - 50, 1e-3f);
}

struct AnchorCase {
    const char* name;
    Vector2 anchor, pivot, position, size;
    Rect pixels;  // expected at 540 x 960 (half scale)
};

class AnchoredPixels : public testing::TestWithParam<AnchorCase> {};

TEST_P(AnchoredPixels, LandWhereTheAnchorsSay) {
    const AnchorCase& c = GetParam();
    UIScene ui({540, 960});
    GameObject& o = ui.Element("e", c.position, c.size);
    RectTransform& rt = *o.GetRectTransform();
    rt.SetAnchors(c.anchor, c.anchor);
    rt.SetPivot(c.pivot);
    rt.SetAnchoredPosition(c.position);
    o.AddComponent<Image>();
    FontAtlas fonts(FontPaths{"", "", "", ""});
    UIBuilder builder(fonts);
    DrawList list;
    builder.Build(ui.scene, ui.layout, list);
    Rect got = VertexBounds(list);
    EXPECT_NEAR(got.x, c.pixels.x, 1e-3f) << c.name;
    EXPECT_NEAR(got.y, c.pixels.y, 1e-3f) << c.name;
    EXPECT_NEAR(got.width, c.pixels.width, 1e-3f) << c.name;
    EXPECT_NEAR(got.height, c.pixels.height, 1e-3f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Anchors, AnchoredPixels,
    testing::Values(
        AnchorCase{"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {220, 455, 100, 50}},
        AnchorCase{
            "up right of centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 200}, {200, 100}, {270, 555, 100, 50}},
        AnchorCase{"top left", {0, 1}, {0, 1}, {10, -20}, {100, 50}, {5, 925, 50, 25}},
        AnchorCase{"bottom right", {1, 0}, {1, 0}, {-40, 60}, {80, 40}, {480, 30, 40, 20}}),
    [](const testing::TestParamInfo<AnchorCase>& param) {
        std::string n = param.param.name;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

TEST(CanvasLayout, PillarboxedAreaAndScreenToCanvas) {
    UIScene ui({540, 960});
    ui.layout.SetScreenArea({180, 0, 540, 960});  // a 900-wide window showing a 540-wide picture
    const Canvas& canvas = *ui.canvas->GetComponent<Canvas>();
    CanvasMapping m = ui.layout.MappingFor(canvas);
    EXPECT_NEAR(m.ToPixels({0, 0}).x, 450, 1e-3f);
    EXPECT_NEAR(m.ToPixels({0, 0}).y, 480, 1e-3f);
    Vector2 c = ui.layout.ScreenToCanvas({720, 960});
    EXPECT_NEAR(c.x, 540, 1e-3f);
    EXPECT_NEAR(c.y, 960, 1e-3f);
    Vector2 back = ui.layout.CanvasToScreen(c);
    EXPECT_NEAR(back.x, 720, 1e-3f);
    EXPECT_NEAR(back.y, 960, 1e-3f);
}

}  // namespace
