// Cameras drawing into render textures: shown by an interface image in the window and read back.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/RenderTexture.h"
#include "engine/core/UI.h"
#include "engine/ui/UISystem.h"
#include "tests/engine/render/GLRenderFixture.h"

using namespace Engine;
using Engine::Testing::GLRenderTest;
using Engine::Testing::Pixel;

namespace {

// x, y as fractions of the picture, y up.
Pixel In(const Bitmap& b, float fx, float fy) {
    int x = std::clamp(int(fx * float(b.width)), 0, b.width - 1);
    int y = std::clamp(int((1 - fy) * float(b.height)), 0, b.height - 1);
    const uint8_t* p = &b.rgba[(size_t(y) * size_t(b.width) + size_t(x)) * 4];
    return {p[0], p[1], p[2]};
}

class RenderTextureTest : public GLRenderTest {
protected:
    void SetUp() override {
        GLRenderTest::SetUp();
        if (IsSkipped()) return;
        // Far to the side of the window's camera, which sees none of it: a red box above the
        // view's centre, a green one below, a blue wall behind both.
        Mesh(Meshes::Box({2, 2, 2}), {100, 2, 0}, {1, 0, 0, 1}).GetMaterial().fog = false;
        Mesh(Meshes::Box({2, 2, 2}), {100, -2, 0}, {0, 1, 0, 1}).GetMaterial().fog = false;
        Mesh(Meshes::Box({10, 10, 1}), {100, 0, 5}, {0, 0, 1, 1}).GetMaterial().fog = false;
        GameObject& o = scene.CreateObject("tv");
        o.GetTransform().SetPosition({100, 0, -10});
        tv = &o.AddComponent<Camera>();
        tv->backgroundColor = {1, 1, 1, 1};
        target = std::make_shared<RenderTexture>(96, 64);
        tv->targetTexture = target;
    }

    Camera* tv = nullptr;
    std::shared_ptr<RenderTexture> target;
};

}  // namespace

TEST_F(RenderTextureTest, CameraDrawsIntoATextureThatAnImageShowsTheRightWayUp) {
    // The texture on an image over the left half of the window.
    UI::UISystem ui(UI::FontPaths{"", "", "", ""});
    GameObject& canvas = scene.CreateUIObject("canvas");
    canvas.AddComponent<Canvas>();
    GameObject& card = scene.CreateUIObject("card", &canvas.GetTransform());
    RectTransform& rt = *card.GetRectTransform();
    rt.SetAnchors({0, 0}, {0.5f, 1});
    rt.SetSizeDelta({0, 0});
    card.AddComponent<Image>().sprite = Sprite::FromTexture(target);

    int w = window.DrawableWidth(), h = window.DrawableHeight();
    render->SetScreenSize(w, h);
    ui.SetScreenArea(render->GetGameRect());
    UI::DrawList list = ui.Build(scene);
    Draw(&list);
    EXPECT_EQ(backend->GetStats().offscreen, 1);
    EXPECT_EQ(backend->GetStats().cameras, 2);

    Bitmap pixels;
    ASSERT_TRUE(backend->ReadTexture(*target, pixels));
    ASSERT_EQ(pixels.width, 96);
    ASSERT_EQ(pixels.height, 64);
    // Seen from 9 in front at 60 degrees the boxes sit a fifth of the height off centre.
    ExpectNear(In(pixels, 0.5f, 0.7f), {255, 0, 0});
    ExpectNear(In(pixels, 0.5f, 0.3f), {0, 255, 0});
    ExpectNear(In(pixels, 0.35f, 0.5f), {0, 0, 255});       // the wall
    ExpectNear(In(pixels, 0.02f, 0.98f), {255, 255, 255});  // the background
    EXPECT_EQ(pixels.rgba[3], 255) << "an opaque background keeps its alpha";

    // The window: the texture stretched over the left half, the main camera's black beside it.
    ExpectNear(At(0.25f, 0.7f), {255, 0, 0}, 8);
    ExpectNear(At(0.25f, 0.3f), {0, 255, 0}, 8);
    ExpectNear(At(0.175f, 0.5f), {0, 0, 255}, 8);
    ExpectNear(At(0.01f, 0.98f), {255, 255, 255}, 8);
    ExpectNear(At(0.75f, 0.5f), {0, 0, 0});

    // Without its target the camera draws into the window over the main one (higher depth).
    tv->depth = 1;
    tv->targetTexture = nullptr;
    Draw();
    EXPECT_EQ(backend->GetStats().offscreen, 0);
    ExpectNear(At(0.5f, 0.7f), {255, 0, 0});
    ExpectNear(At(0.75f, 0.5f), {0, 0, 255});
    ASSERT_TRUE(backend->ReadTexture(*target, pixels)) << "the texture keeps its last picture";
    ExpectNear(In(pixels, 0.5f, 0.7f), {255, 0, 0});
}

// The recorder's way: point the camera at the front of a ring, ask for one picture with another
// lens, put the camera back, rotate the ring. Each picture keeps the camera as it was asked.
TEST_F(RenderTextureTest, ShotsKeepTheCameraAsItWasWhenAsked) {
    std::vector<std::shared_ptr<RenderTexture>> ring;
    for (int i = 0; i < 3; ++i) ring.push_back(std::make_shared<RenderTexture>(48, 32));
    const Color colours[3] = {{1, 1, 0, 1}, {0, 1, 1, 1}, {1, 0, 1, 1}};
    for (int i = 0; i < 3; ++i) {
        camera->targetTexture = ring[0];
        camera->backgroundColor = colours[i];
        camera->GetTransform().SetPosition({100, 0, -10});
        camera->fieldOfView = i == 2 ? 20 : 60;
        camera->Render();
        camera->targetTexture = nullptr;
        camera->backgroundColor = {0, 0, 0, 1};
        camera->GetTransform().SetPosition({0, 0, -10});
        camera->fieldOfView = 60;
        std::rotate(ring.begin(), ring.end() - 1, ring.end());
    }
    EXPECT_EQ(camera->PendingShots().size(), 3u);
    tv->GetGameObject().SetActive(false);
    Draw();
    EXPECT_TRUE(camera->PendingShots().empty());
    EXPECT_EQ(backend->GetStats().offscreen, 3);
    ExpectNear(At(0.5f, 0.5f), {0, 0, 0});  // the window's picture is the camera as it is now

    // Newest first: ring[1] holds the last picture, ring[0] (the next to draw into) the oldest.
    Bitmap pixels;
    const RenderTexture* byAge[3] = {ring[0].get(), ring[2].get(), ring[1].get()};
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(backend->ReadTexture(*byAge[i], pixels));
        ExpectNear(In(pixels, 0.5f, 0.7f), {255, 0, 0});
        ExpectNear(In(pixels, 0.5f, 0.3f), {0, 255, 0});
        ExpectNear(In(pixels, 0.02f, 0.98f),
                   {int(colours[i].r * 255), int(colours[i].g * 255), int(colours[i].b * 255)});
    }
    // The narrow lens: the wall fills the picture, the boxes are out of view.
    ASSERT_TRUE(backend->ReadTexture(*byAge[2], pixels));
    ExpectNear(In(pixels, 0.02f, 0.98f), {0, 0, 255});
    ExpectNear(In(pixels, 0.5f, 0.7f), {0, 0, 255});

    Bitmap never;
    RenderTexture unused(8, 8);
    EXPECT_FALSE(backend->ReadTexture(unused, never)) << "nothing drew into it";
}

// The recorder's ring shares one depth buffer per size: every draw into such a target starts from a
// cleared depth, even from a camera that clears nothing, and the buffer outlives a target that goes.
TEST_F(RenderTextureTest, TargetsOfOneSizeShareADepthBufferEachDrawClears) {
    std::vector<std::shared_ptr<RenderTexture>> ring;
    for (int i = 0; i < 3; ++i) {
        ring.push_back(std::make_shared<RenderTexture>(96, 64));
        ring.back()->sharedDepth = true;
    }
    auto shoot = [&](int i, Vector3 from, Camera::ClearFlags clear) {
        tv->targetTexture = ring[size_t(i)];
        tv->clearFlags = clear;
        tv->GetTransform().SetPosition(from);
        Draw();
    };
    auto expectScene = [&](int i, const char* what) {
        Bitmap pixels;
        ASSERT_TRUE(backend->ReadTexture(*ring[size_t(i)], pixels)) << what;
        ExpectNear(In(pixels, 0.5f, 0.7f), {255, 0, 0});  // the red box in front of the wall
        ExpectNear(In(pixels, 0.5f, 0.3f), {0, 255, 0});
        ExpectNear(In(pixels, 0.35f, 0.5f), {0, 0, 255});
    };
    // Right against the red box: the depth left behind is near everywhere.
    shoot(0, {100, 2, -1.5f}, Camera::ClearFlags::SolidColor);
    shoot(1, {100, 0, -10}, Camera::ClearFlags::Nothing);
    expectScene(1, "a camera that clears nothing still starts from a cleared depth");

    ring[0].reset();
    for (int i = 0; i < 130; ++i)
        shoot(1, {100, 0, -10}, Camera::ClearFlags::SolidColor);  // pruned meanwhile
    shoot(2, {100, 0, -10}, Camera::ClearFlags::SolidColor);
    expectScene(2, "a target made after another one went");
    shoot(1, {100, 0, -10}, Camera::ClearFlags::SolidColor);
    expectScene(1, "a target that stayed");
}
