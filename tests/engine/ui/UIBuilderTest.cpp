#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "engine/ui/FontAtlas.h"
#include "engine/ui/UIBuilder.h"
#include "tests/engine/ui/UITestScene.h"

using namespace Engine;
using namespace Engine::UI;
using namespace Engine::UI::Testing;

namespace {

// Screen at the design size, so one canvas unit is one pixel and the canvas centre is (540, 960).
class Builder : public testing::Test {
protected:
    Builder() : ui({1080, 1920}), fonts(FontPaths{"", "", "", ""}), builder(fonts) {}
    void Build() { builder.Build(ui.scene, ui.layout, list); }
    UIScene ui;
    FontAtlas fonts;
    UIBuilder builder;
    DrawList list;
};

TEST_F(Builder, DrawsInHierarchyOrder) {
    GameObject& a = ui.ImageAt("a", {0, 0}, {100, 100}, nullptr, Color(10 / 255.f, 0, 0)).GetGameObject();
    ui.ImageAt("b", {50, 0}, {100, 100}, nullptr, Color(20 / 255.f, 0, 0));
    ui.ImageAt("a1", {0, 50}, {10, 10}, &a, Color(11 / 255.f, 0, 0));
    // A second canvas with a lower sorting order draws first, whatever its place among the roots.
    GameObject& under = ui.scene.CreateUIObject("under");
    under.AddComponent<Canvas>().sortingOrder = -1;
    Image& u = ui.scene.CreateUIObject("u", &under.GetTransform()).AddComponent<Image>();
    u.color = Color(5 / 255.f, 0, 0);
    Build();
    std::vector<int> order;
    for (const Triangle& t : Triangles(list))
        if (order.empty() || order.back() != t.v[0].r) order.push_back(t.v[0].r);
    EXPECT_EQ(order, (std::vector<int>{5, 10, 11, 20}));
    EXPECT_EQ(list.commands.size(), 1u) << "untextured, unclipped quads merge into one command";
    EXPECT_EQ(list.commands[0].indexCount, 4u * 6u);
}

TEST_F(Builder, InactiveAndDisabledDrawNothing) {
    Image& off = ui.ImageAt("off", {0, 0}, {10, 10});
    off.GetGameObject().SetActive(false);
    Image& disabled = ui.ImageAt("disabled", {0, 0}, {10, 10});
    disabled.SetEnabled(false);
    Build();
    EXPECT_TRUE(list.vertices.empty());
}

struct AlphaCase {
    float outer, inner, color;
    int expected;
};

class GroupAlpha : public Builder, public testing::WithParamInterface<AlphaCase> {};

TEST_P(GroupAlpha, MultipliesThroughNestedGroups) {
    const AlphaCase& c = GetParam();
    GameObject& outer = ui.Element("outer", {0, 0}, {500, 500});
    outer.AddComponent<CanvasGroup>().alpha = c.outer;
    GameObject& inner = ui.Element("inner", {0, 0}, {400, 400}, &outer);
    inner.AddComponent<CanvasGroup>().alpha = c.inner;
    GameObject& leaf = ui.Element("leaf", {0, 0}, {10, 10}, &inner);
    leaf.AddComponent<Image>().color = Color(1, 1, 1, c.color);
    Build();
    if (c.expected == 0) {
        EXPECT_TRUE(list.vertices.empty()) << "a fully transparent subtree is skipped";
        return;
    }
    ASSERT_EQ(list.vertices.size(), 4u);
    for (const Vertex& v : list.vertices) EXPECT_EQ(v.a, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Alphas, GroupAlpha,
                         testing::Values(AlphaCase{1, 1, 1, 255}, AlphaCase{0.5f, 1, 1, 128},
                                         AlphaCase{0.5f, 0.5f, 0.8f, 51}, AlphaCase{0, 1, 1, 0},
                                         AlphaCase{1, 0.2f, 0.6f, 31}));

TEST_F(Builder, GroupAlphaStopsAtItsSubtree) {
    GameObject& group = ui.Element("group", {0, 0}, {100, 100});
    group.AddComponent<CanvasGroup>().alpha = 0.5f;
    ui.ImageAt("inside", {0, 0}, {10, 10}, &group);
    ui.ImageAt("after", {0, 0}, {10, 10});
    Build();
    ASSERT_EQ(list.vertices.size(), 8u);
    EXPECT_EQ(list.vertices[0].a, 128);
    EXPECT_EQ(list.vertices[4].a, 255);
}

TEST(BuilderTint, ASharedMaterialTintsItsGraphicsAndOneChangeRecoloursThemAll) {
    UIScene ui({1080, 1920});
    FontAtlas fonts;
    UIBuilder builder(fonts);
    DrawList list;
    auto tint = std::make_shared<Material>();
    Image& tinted = ui.ImageAt("tinted", {-200, 0}, {10, 10}, nullptr, Color(1, 0.5f, 1, 1));
    tinted.material = tint;
    ui.ImageAt("own", {200, 0}, {10, 10}, nullptr, Color(1, 0.5f, 1, 1));
    UIText& label = ui.Element("label", {0, 300}, {400, 100}).AddComponent<UIText>();
    label.text = "AB";
    label.material = tint;
    struct Case {
        Color tint;
        int r, g, b, a;  // the tinted image's and the text's vertices (the text's own colour is white)
    } cases[] = {{Color::White(), 255, 128, 255, 255},
                 {Color(1, 0.8f, 0.4f, 1), 255, 102, 102, 255},
                 {Color(0, 1, 0, 0.5f), 0, 128, 0, 128}};
    for (const Case& c : cases) {
        tint->color = c.tint;
        builder.Build(ui.scene, ui.layout, list);
        ASSERT_GT(list.vertices.size(), 8u) << "two quads and the text's glyphs";
        for (size_t i = 0; i < 4; ++i) {
            const Vertex& v = list.vertices[i];
            EXPECT_EQ(std::vector<int>({v.r, v.g, v.b, v.a}), std::vector<int>({c.r, c.g, c.b, c.a}));
            const Vertex& own = list.vertices[4 + i];
            EXPECT_EQ(std::vector<int>({own.r, own.g, own.b, own.a}), std::vector<int>({255, 128, 255, 255}))
                << "a graphic without the material keeps its colour";
        }
        const Vertex& glyph = list.vertices.back();
        EXPECT_EQ(std::vector<int>({glyph.r, glyph.g, glyph.b, glyph.a}),
                  std::vector<int>({int(c.tint.r * 255 + 0.5f), int(c.tint.g * 255 + 0.5f),
                                    int(c.tint.b * 255 + 0.5f), int(c.tint.a * 255 + 0.5f)}));
    }
}

struct RadialCase {
    float amount;
    int origin;
    bool clockwise;
    float quadrantX, quadrantY;  // sign of the filled part's centre relative to the image centre
};

class RadialFill : public Builder, public testing::WithParamInterface<RadialCase> {};

TEST_P(RadialFill, CoversTheAmountOfTheRectangle) {
    const RadialCase& c = GetParam();
    Image& image = ui.ImageAt("ring", {0, 0}, {200, 100});
    image.type = Image::Type::Filled;
    image.fillMethod = Image::FillMethod::Radial360;
    image.fillAmount = c.amount;
    image.fillOrigin = c.origin;
    image.fillClockwise = c.clockwise;
    Build();
    EXPECT_NEAR(CoveredArea(list), c.amount * 200 * 100, 1.0f);
    if (c.quadrantX != 0 || c.quadrantY != 0) {
        float area = 0;
        Vector2 centre;
        for (const Triangle& t : Triangles(list)) {
            area += t.Area();
            centre += t.Centroid() * t.Area();
        }
        centre = centre / area - Vector2{540, 960};
        if (c.quadrantX != 0) {
            EXPECT_GT(centre.x * c.quadrantX, 10) << "x " << centre.x;
        }
        if (c.quadrantY != 0) {
            EXPECT_GT(centre.y * c.quadrantY, 10) << "y " << centre.y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Amounts, RadialFill,
                         testing::Values(RadialCase{0, 0, true, 0, 0}, RadialCase{0.25f, 0, true, -1, -1},
                                         RadialCase{0.25f, 0, false, 1, -1}, RadialCase{0.25f, 2, true, 1, 1},
                                         RadialCase{0.5f, 0, true, -1, 0}, RadialCase{0.5f, 1, true, 0, -1},
                                         RadialCase{0.75f, 3, false, 0, 0},
                                         RadialCase{0.125f, 0, true, -1, -1}, RadialCase{1, 0, true, 0, 0}));

TEST_F(Builder, RadialHalfLiesOnOneSide) {
    Image& image = ui.ImageAt("ring", {0, 0}, {100, 100});
    image.type = Image::Type::Filled;
    image.fillMethod = Image::FillMethod::Radial360;
    image.fillAmount = 0.5f;
    Build();  // from the bottom, clockwise: the left half
    for (const Vertex& v : list.vertices) EXPECT_LE(v.x, 540 + 1e-3f);
}

struct LinearCase {
    Image::FillMethod method;
    int origin;
    float amount;
    Rect pixels;
    float uvFrom, uvTo;  // along the fill axis
};

class LinearFill : public Builder, public testing::WithParamInterface<LinearCase> {};

TEST_P(LinearFill, CutsTheQuadAndItsTextureAtTheAmount) {
    const LinearCase& c = GetParam();
    Image& image = ui.ImageAt("bar", {0, 0}, {200, 100});
    image.sprite = MakeSprite(64, 32);
    image.type = Image::Type::Filled;
    image.fillMethod = c.method;
    image.fillOrigin = c.origin;
    image.fillAmount = c.amount;
    Build();
    Rect got = VertexBounds(list);
    EXPECT_NEAR(got.x, c.pixels.x, 1e-3f);
    EXPECT_NEAR(got.y, c.pixels.y, 1e-3f);
    EXPECT_NEAR(got.width, c.pixels.width, 1e-3f);
    EXPECT_NEAR(got.height, c.pixels.height, 1e-3f);
    bool horizontal = c.method == Image::FillMethod::Horizontal;
    float lo = 2, hi = -2;
    for (const Vertex& v : list.vertices) {
        // Vertical texture coordinates run from the top row: a fraction f up the sprite is 1 - f.
        float t = horizontal ? v.u : 1 - v.v;
        lo = std::min(lo, t);
        hi = std::max(hi, t);
    }
    EXPECT_NEAR(lo, c.uvFrom, 1e-5f);
    EXPECT_NEAR(hi, c.uvTo, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Fills, LinearFill,
    testing::Values(LinearCase{Image::FillMethod::Horizontal, 0, 0.3f, {440, 910, 60, 100}, 0, 0.3f},
                    LinearCase{Image::FillMethod::Horizontal, 1, 0.3f, {580, 910, 60, 100}, 0.7f, 1},
                    LinearCase{Image::FillMethod::Vertical, 0, 0.25f, {440, 910, 200, 25}, 0, 0.25f},
                    LinearCase{Image::FillMethod::Vertical, 1, 0.25f, {440, 985, 200, 25}, 0.75f, 1},
                    LinearCase{Image::FillMethod::Horizontal, 0, 1.5f, {440, 910, 200, 100}, 0, 1}));

TEST_F(Builder, FillOfZeroDrawsNothing) {
    Image& image = ui.ImageAt("bar", {0, 0}, {200, 100});
    image.type = Image::Type::Filled;
    image.fillAmount = 0;
    Build();
    EXPECT_TRUE(list.indices.empty());
}

// Amounts from animations and data: anything below 0 or NaN draws nothing, above 1 draws all.
TEST_F(Builder, OutOfRangeFillAmountsDrawNothingOrEverything) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (auto method :
         {Image::FillMethod::Horizontal, Image::FillMethod::Vertical, Image::FillMethod::Radial360})
        for (float amount : {-0.5f, nan, -inf, 1.0f, 2.0f, inf}) {
            UIScene fresh({1080, 1920});
            Image& image = fresh.ImageAt("bar", {0, 0}, {200, 100});
            image.type = Image::Type::Filled;
            image.fillMethod = method;
            image.fillAmount = amount;
            builder.Build(fresh.scene, fresh.layout, list);
            for (const Vertex& v : list.vertices)
                ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.u) &&
                            std::isfinite(v.v))
                    << "method " << int(method) << " amount " << amount;
            float expected = amount >= 1 ? 200.0f * 100.0f : 0.0f;
            EXPECT_NEAR(CoveredArea(list), expected, 1.0f)
                << "method " << int(method) << " amount " << amount;
        }
}

struct SliceCase {
    Vector2 size;
    float corner;  // expected corner size in pixels
    size_t quads;  // the middle row and column vanish when the borders fill the rectangle
};

class NineSlice : public Builder, public testing::WithParamInterface<SliceCase> {};

TEST_P(NineSlice, CornersKeepTheirSize) {
    const SliceCase& c = GetParam();
    Image& image = ui.ImageAt("panel", {0, 0}, c.size);
    image.sprite = MakeSprite(64, 64, {16, 16, 16, 16});
    image.type = Image::Type::Sliced;
    Build();
    std::vector<Triangle> tris = Triangles(list);
    ASSERT_EQ(tris.size(), 2 * c.quads);
    EXPECT_NEAR(CoveredArea(list), c.size.x * c.size.y, 0.5f);
    // The first quad is the bottom-left corner: its own size, the sprite's corner texels.
    Rect corner{tris[0].v[0].x, tris[0].v[0].y, tris[0].v[1].x - tris[0].v[0].x,
                tris[0].v[2].y - tris[0].v[0].y};
    EXPECT_NEAR(corner.width, c.corner, 1e-3f);
    EXPECT_NEAR(corner.height, c.corner, 1e-3f);
    EXPECT_NEAR(tris[0].v[1].u, 0.25f, 1e-5f);
    EXPECT_NEAR(tris[0].v[0].v, 1.0f, 1e-5f) << "the bottom row of the texture";
    EXPECT_NEAR(tris[0].v[2].v, 0.75f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Sizes, NineSlice,
                         testing::Values(SliceCase{{300, 100}, 16, 9}, SliceCase{{600, 400}, 16, 9},
                                         SliceCase{{20, 20}, 10, 4}));

TEST_F(Builder, PreserveAspectFitsTheSpriteAboutThePivot) {
    Image& image = ui.ImageAt("icon", {0, 0}, {200, 100});
    image.sprite = MakeSprite(50, 50);
    image.preserveAspect = true;
    Build();
    Rect got = VertexBounds(list);
    EXPECT_NEAR(got.width, 100, 1e-3f);
    EXPECT_NEAR(got.height, 100, 1e-3f);
    EXPECT_NEAR(got.x, 490, 1e-3f);
}

TEST_F(Builder, MasksClipTheirChildrenAndNestedMasksIntersect) {
    Image& panel = ui.ImageAt("panel", {0, 0}, {400, 400});
    panel.GetGameObject().AddComponent<Mask>();
    GameObject& inner = ui.Element("inner", {150, 150}, {200, 200}, &panel.GetGameObject());
    inner.AddComponent<Mask>();
    ui.ImageAt("deep", {0, 0}, {50, 50}, &inner);
    ui.ImageAt("child", {0, 0}, {50, 50}, &panel.GetGameObject());
    ui.ImageAt("outside", {0, 600}, {50, 50}, &panel.GetGameObject());  // culled by the panel's clip
    ui.ImageAt("after", {0, 0}, {10, 10});
    Build();
    ASSERT_EQ(list.commands.size(), 4u);
    EXPECT_FALSE(list.commands[0].clip) << "a mask's own graphic is not clipped by itself";
    ASSERT_TRUE(list.commands[1].clip);
    // Inner mask: 200 x 200 centred at (150, 150) from the panel centre, cut by the panel's edge.
    EXPECT_EQ(list.commands[1].clipRect, (Rect{590, 1010, 150, 150}));
    ASSERT_TRUE(list.commands[2].clip);
    EXPECT_EQ(list.commands[2].clipRect, (Rect{340, 760, 400, 400}));
    EXPECT_EQ(list.commands[2].indexCount, 6u) << "the element beyond the mask is culled";
    EXPECT_FALSE(list.commands[3].clip);
}

TEST_F(Builder, HiddenMaskGraphicStillClips) {
    Image& panel = ui.ImageAt("panel", {0, 0}, {100, 100});
    panel.GetGameObject().AddComponent<Mask>().showMaskGraphic = false;
    ui.ImageAt("child", {0, 0}, {500, 500}, &panel.GetGameObject());
    Build();
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_TRUE(list.commands[0].clip);
    EXPECT_EQ(list.vertices.size(), 4u);
}

TEST_F(Builder, TexturesSplitCommands) {
    auto sprite = MakeSprite(8, 8);
    ui.ImageAt("a", {0, 0}, {10, 10});
    ui.ImageAt("b", {0, 0}, {10, 10}).sprite = sprite;
    ui.ImageAt("c", {0, 0}, {10, 10}).sprite = sprite;
    ui.ImageAt("d", {0, 0}, {10, 10});
    Build();
    ASSERT_EQ(list.commands.size(), 3u);
    EXPECT_EQ(list.commands[0].texture, nullptr);
    EXPECT_EQ(list.commands[1].texture, sprite->texture.get());
    EXPECT_EQ(list.commands[1].indexCount, 12u);
    EXPECT_EQ(list.commands[2].firstIndex, 18u);
}

TEST_F(Builder, PiecesThatOverlapNothingBatchByTexture) {
    auto sprite = MakeSprite(8, 8);
    for (int i = 0; i < 4; ++i) {
        Image& image = ui.ImageAt("row", {-300.0f + float(i) * 200, 0}, {100, 100});
        if (i % 2) image.sprite = sprite;
    }
    ui.ImageAt("badge", {-100, 0}, {40, 40}, nullptr, Color(1, 0, 0));  // over the first sprite
    Build();
    ASSERT_EQ(list.commands.size(), 3u);
    EXPECT_EQ(list.commands[0].texture, nullptr);
    EXPECT_EQ(list.commands[0].indexCount, 12u);
    EXPECT_EQ(list.commands[1].texture, sprite->texture.get());
    EXPECT_EQ(list.commands[1].indexCount, 12u);
    ASSERT_EQ(list.commands[2].indexCount, 6u) << "what overlaps still draws after what it covers";
    EXPECT_EQ(list.vertices[list.indices[list.commands[2].firstIndex]].g, 0);
    EXPECT_NEAR(CoveredArea(list), 4 * 100 * 100 + 40 * 40, 0.5f);
}

TEST_F(Builder, RotationAndScaleFollowTheTransform) {
    Image& image = ui.ImageAt("turned", {0, 0}, {100, 50});
    image.GetTransform().SetLocalEulerAngles({0, 0, 90});
    image.GetTransform().SetLocalScale({2, 2, 1});
    Build();
    Rect got = VertexBounds(list);
    EXPECT_NEAR(got.width, 100, 1e-2f);
    EXPECT_NEAR(got.height, 200, 1e-2f);
}

// An outlined text draws its glyphs eight times in the outline's colour, offset all round and
// under the glyphs themselves, which keep their colour and place; without one, the glyphs alone.
TEST(BuilderOutline, EightDarkCopiesUnderTheGlyphs) {
    UIScene ui({1080, 1920});
    FontAtlas fonts;
    UIBuilder builder(fonts);
    DrawList list;
    UIText& label = ui.Element("label", {0, 0}, {400, 100}).AddComponent<UIText>();
    label.text = "A";
    label.color = Color(1, 0.8f, 0, 1);
    builder.Build(ui.scene, ui.layout, list);
    ASSERT_EQ(list.vertices.size(), 4u) << "one glyph";
    const std::vector<Vertex> plain = list.vertices;

    label.outline = Color(0, 0, 0, 0.5f);
    label.outlineWidth = 6;
    builder.Build(ui.scene, ui.layout, list);
    ASSERT_EQ(list.vertices.size(), 9u * 4u);
    float furthest = 0;
    for (size_t i = 0; i < 32; ++i) {
        const Vertex& v = list.vertices[i];
        EXPECT_EQ(std::vector<int>({v.r, v.g, v.b, v.a}), std::vector<int>({0, 0, 0, 128}));
        furthest = std::max(furthest, std::hypot(v.x - plain[i % 4].x, v.y - plain[i % 4].y));
    }
    EXPECT_NEAR(furthest, 6, 0.01) << "the copies sit the outline's width from the glyph";
    for (size_t i = 0; i < 4; ++i) {
        const Vertex& v = list.vertices[32 + i];
        EXPECT_EQ(std::vector<float>({v.x, v.y}), std::vector<float>({plain[i].x, plain[i].y}))
            << "last, in place";
        EXPECT_EQ(std::vector<int>({v.r, v.g, v.b, v.a}), std::vector<int>({255, 204, 0, 255}));
    }
}

}  // namespace
