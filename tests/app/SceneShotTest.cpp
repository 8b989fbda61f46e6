// One scene through every drawing layer (world, fog, textures, the UI builder with canvas
// groups, text and fills) into a real GL frame, checked by probe pixels. Runs under Xvfb.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/UI.h"
#include "engine/render/Meshes.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderScene.h"
#include "engine/ui/UISystem.h"
#include "engine/window/Window.h"

using namespace Engine;

namespace {
struct Rgb {
    int r, g, b;
};

class SceneShot : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under Xvfb)";
        WindowOptions o;
        o.hidden = true;
        o.vsync = false;
        std::string error;
        // A run asked to use OpenGL ES must get it: skipping would pass the run untested.
        const bool es = Window::EsOnly();
        if (!window.Open(o, error)) {
            if (es) FAIL() << "no OpenGL ES 3.0 window: " << error;
            GTEST_SKIP() << "no window: " << error;
        }
        if (es) {
            ASSERT_EQ(window.GetContextKind(), Window::ContextKind::Es30) << window.RendererName();
        }
        backend = CreateGLRenderer(error);
        ASSERT_TRUE(backend) << error;
        BuildWorld();
        BuildInterface();
        render = std::make_unique<RenderScene>(scene);
        Draw();
    }
    void TearDown() override {
        render.reset();
        backend.reset();
    }

    void Quad(const char* name, Vector3 at, float size, Color color,
              std::shared_ptr<Texture> texture = nullptr) {
        auto& o = scene.CreateObject(name);
        o.GetTransform().SetPosition(at);
        auto& r = o.AddComponent<MeshRenderer>();
        r.mesh = Meshes::Quad(size, size);
        r.GetMaterial().color = color;
        r.GetMaterial().lit = false;
        r.GetMaterial().mainTexture = std::move(texture);
    }

    // The camera looks down +z from the origin; the world fills the lower half of the picture.
    void BuildWorld() {
        auto& rs = scene.GetRenderSettings();
        rs.fogColor = {0, 1, 0, 1};
        rs.fogStart = 10;
        rs.fogEnd = 100;
        auto& cam = scene.CreateObject("camera").AddComponent<Camera>();
        cam.backgroundColor = {0, 0, 0, 1};
        // Lower left, far beyond the fog's end: only fog is left of its red.
        Quad("far", {-48, -86, 300}, 60, {1, 0, 0, 1});
        // Lower right, near: a magenta texture under a white material.
        auto magenta = std::make_shared<Texture>();
        magenta->width = magenta->height = 1;
        magenta->rgba = {255, 0, 255, 255};
        Quad("near", {0.8f, -1.45f, 5}, 1.2f, Color::White(), magenta);
    }

    // Canvas units: 1080 wide, origin at the centre, y up; the upper half holds the interface.
    GameObject& Element(const char* name, Transform& parent, Vector2 at, Vector2 size) {
        auto& o = scene.CreateUIObject(name, &parent);
        o.GetRectTransform()->SetSizeDelta(size);
        o.GetRectTransform()->SetAnchoredPosition(at);
        return o;
    }
    void BuildInterface() {
        auto& canvas = scene.CreateUIObject("canvas");
        canvas.AddComponent<Canvas>();
        auto& group = Element("group", canvas.GetTransform(), {-270, 560}, {200, 200});
        group.AddComponent<CanvasGroup>().alpha = 0.5f;
        Element("faded", group.GetTransform(), {0, 0}, {200, 200}).AddComponent<Image>();
        auto& label = Element("label", canvas.GetTransform(), {270, 560}, {500, 200}).AddComponent<UIText>();
        label.text = "MMMM";
        label.fontSize = 120;
        auto& dial = Element("dial", canvas.GetTransform(), {0, 200}, {300, 300}).AddComponent<Image>();
        dial.type = Image::Type::Filled;
        dial.fillMethod = Image::FillMethod::Radial360;
        dial.fillAmount = 0.25f;
    }

    void Draw() {
        int w = window.DrawableWidth(), h = window.DrawableHeight();
        render->SetScreenSize(w, h);
        render->Run(1.0f / 60);
        ui.SetScreenArea(render->GetGameRect());
        backend->BeginFrame(w, h);
        backend->DrawScene(*render);
        backend->DrawUI(ui.Build(scene));
        backend->EndFrame();
        ASSERT_TRUE(backend->ReadPixels(frame));
    }
    // A canvas point (origin at the centre, y up) to its pixel.
    Rgb AtCanvas(Vector2 c) const {
        auto m = ui.GetLayout().MappingFor(*scene.Find("canvas")->GetComponent<Canvas>());
        Vector2 p = m.ToPixels(c);
        return At(int(p.x), int(p.y));
    }
    // Pixel with y up.
    Rgb At(int x, int y) const {
        int row = frame.height - 1 - y;
        const uint8_t* p = &frame.rgba[(size_t(row) * size_t(frame.width) + size_t(x)) * 4];
        return {p[0], p[1], p[2]};
    }
    // Fraction of bright pixels in a canvas rectangle.
    double Coverage(Vector2 centre, Vector2 size) const {
        int lit = 0, all = 0;
        for (float y = centre.y - size.y / 2; y < centre.y + size.y / 2; y += 4)
            for (float x = centre.x - size.x / 2; x < centre.x + size.x / 2; x += 4, ++all)
                lit += AtCanvas({x, y}).r > 128;
        return double(lit) / all;
    }

    Window window;
    std::unique_ptr<RenderBackend> backend;
    Scene scene;
    std::unique_ptr<RenderScene> render;
    UI::UISystem ui;
    Bitmap frame;
};

void ExpectNear(Rgb got, Rgb want, int tol = 6) {
    EXPECT_NEAR(got.r, want.r, tol);
    EXPECT_NEAR(got.g, want.g, tol);
    EXPECT_NEAR(got.b, want.b, tol);
}
}  // namespace

TEST_F(SceneShot, FarAwayIsFogAndNearShowsItsTexture) {
    ExpectNear(At(frame.width / 4, frame.height / 4), {0, 255, 0});
    ExpectNear(At(frame.width * 3 / 4, frame.height / 4), {255, 0, 255});
}

TEST_F(SceneShot, CanvasGroupAlphaFadesItsImage) {
    ExpectNear(AtCanvas({-270, 560}), {128, 128, 128}, 8);
    ExpectNear(AtCanvas({-270, 300}), {0, 0, 0});  // beside the image the background shows
}

TEST_F(SceneShot, TextIsDrawn) {
    double ink = Coverage({270, 560}, {500, 200});
    EXPECT_GT(ink, 0.05) << "the label left no ink";
    EXPECT_LT(ink, 0.9) << "a label is letters, not a block";
}

TEST_F(SceneShot, RadialFillCoversAQuarter) {
    EXPECT_NEAR(Coverage({0, 200}, {300, 300}), 0.25, 0.04);
    int quadrants = 0;
    for (Vector2 q : {Vector2{-75, 125}, Vector2{75, 125}, Vector2{-75, 275}, Vector2{75, 275}})
        quadrants += AtCanvas(q).r > 128;
    EXPECT_EQ(quadrants, 1) << "a quarter fill is one quadrant of the dial";
}
