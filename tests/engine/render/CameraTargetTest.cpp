// Cameras with render textures without a GPU: what a headless run goes through.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/RenderTexture.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderScene.h"

using namespace Engine;

TEST(CameraTarget, AimsAtItsTextureAndTheNullBackendLetsShotsGo) {
    Scene scene;
    Camera& camera = scene.CreateObject("camera").AddComponent<Camera>();
    RenderScene render(scene);
    render.SetScreenSize(540, 960);
    auto target = std::make_shared<RenderTexture>(200, 100);
    EXPECT_TRUE(target->renderTarget);
    EXPECT_TRUE(target->rgba.empty()) << "its pixels live on the GPU";

    EXPECT_NEAR(render.CameraAspect(camera), 540.0f / 960, 1e-4f);
    camera.targetTexture = target;
    camera.viewport = {0, 0, 0.5f, 1};
    EXPECT_NEAR(render.CameraAspect(camera), 1.0f, 1e-4f) << "the aspect of its part of the texture";
    Rect pixels = render.CameraPixels(camera);
    EXPECT_EQ(pixels.width, 100);
    EXPECT_EQ(pixels.height, 100);

    // A run that never draws keeps only the newest shots.
    for (int i = 0; i < 20; ++i) {
        camera.fieldOfView = float(10 + i);
        camera.Render();
    }
    ASSERT_EQ(camera.PendingShots().size(), Camera::kMaxPendingShots);
    EXPECT_EQ(camera.PendingShots().back().fieldOfView, 29);
    EXPECT_EQ(camera.PendingShots().front().fieldOfView, float(30 - Camera::kMaxPendingShots));
    EXPECT_EQ(camera.PendingShots().back().target, target);

    NullRenderer backend;
    render.Run(1.0f / 60);
    backend.BeginFrame(540, 960);
    backend.DrawScene(render);
    backend.EndFrame();
    EXPECT_TRUE(camera.PendingShots().empty());
    Bitmap out;
    EXPECT_FALSE(backend.ReadTexture(*target, out));
}
