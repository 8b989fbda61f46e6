#pragma once
// A hidden window with the real GL backend and a scene with one camera; pictures are read back
// and checked by probe pixels. Runs under Xvfb (llvmpipe); skipped with a message where no
// display can be opened.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include <unistd.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Meshes.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderScene.h"
#include "engine/ui/DrawList.h"
#include "engine/window/Window.h"

namespace Engine::Testing {

struct Pixel {
    int r, g, b;
};

class GLRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
            GTEST_SKIP() << "no display (run under Xvfb)";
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
        ASSERT_TRUE(backend) << error;  // a context that opens but cannot run the shaders is a fault
        scene.GetRenderSettings().fogColor = {0.9f, 0.6f, 0.2f, 1};
        scene.GetRenderSettings().fogStart = 20;
        scene.GetRenderSettings().fogEnd = 40;
        GameObject& c = scene.CreateObject("camera");
        c.GetTransform().SetPosition({0, 0, -10});
        camera = &c.AddComponent<Camera>();
        camera->backgroundColor = {0, 0, 0, 1};
        render = std::make_unique<RenderScene>(scene);
    }
    void TearDown() override {
        render.reset();
        backend.reset();  // GL objects go before the context
    }

    MeshRenderer& Mesh(std::shared_ptr<Engine::Mesh> mesh, Vector3 at, Color color, bool lit = false) {
        GameObject& o = scene.CreateObject("mesh");
        o.GetTransform().SetPosition(at);
        auto& mr = o.AddComponent<MeshRenderer>();
        mr.mesh = std::move(mesh);
        mr.GetMaterial().color = color;
        mr.GetMaterial().lit = lit;
        return mr;
    }

    void Draw(UI::DrawList* ui = nullptr) {
        int w = window.DrawableWidth(), h = window.DrawableHeight();
        render->SetScreenSize(w, h);
        render->Run(1.0f / 60);
        backend->BeginFrame(w, h);
        backend->DrawScene(*render);
        if (ui) backend->DrawUI(*ui);
        backend->EndFrame();
        ASSERT_TRUE(backend->ReadPixels(frame));
        window.SwapBuffers();
        ASSERT_EQ(frame.width, w);
        ASSERT_EQ(frame.height, h);
        if (const char* dir = std::getenv("VELMORA_RENDER_SHOTS")) {
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            SavePng(std::filesystem::path(dir) /
                        (std::string(info->name()) + "-" + std::to_string(++shots) + ".png"),
                    frame);
        }
    }
    // x, y as fractions of the picture, y up.
    Pixel At(float fx, float fy) const {
        int x = std::clamp(int(fx * float(frame.width)), 0, frame.width - 1);
        int y = std::clamp(int((1 - fy) * float(frame.height)), 0, frame.height - 1);
        const uint8_t* p = &frame.rgba[(size_t(y) * size_t(frame.width) + size_t(x)) * 4];
        return {p[0], p[1], p[2]};
    }
    static void ExpectNear(Pixel p, Pixel want, int tol = 3) {
        EXPECT_NEAR(p.r, want.r, tol);
        EXPECT_NEAR(p.g, want.g, tol);
        EXPECT_NEAR(p.b, want.b, tol);
    }
    bool Resize(int w, int h) {
        window.SetSize(w, h);
        std::vector<InputEvent> events;
        for (int i = 0; i < 200; ++i) {
            window.PollEvents(events);
            if (window.DrawableWidth() == w && window.DrawableHeight() == h) {
                window.SwapBuffers();  // GL takes the new size of its buffers at a swap
                return true;
            }
            SDL_Delay(5);
        }
        return false;
    }
    // Width and height in pixels of the run of non-background pixels through the centre.
    std::pair<int, int> SpanAtCentre() const {
        int cx = frame.width / 2, cy = frame.height / 2;
        auto lit = [&](int x, int y) {
            return frame.rgba[(size_t(y) * size_t(frame.width) + size_t(x)) * 4] > 128;
        };
        int w = 0, h = 0;
        for (int x = 0; x < frame.width; ++x) w += lit(x, cy);
        for (int y = 0; y < frame.height; ++y) h += lit(cx, y);
        return {w, h};
    }

    Window window;
    std::unique_ptr<RenderBackend> backend;
    Scene scene;
    Camera* camera = nullptr;
    std::unique_ptr<RenderScene> render;
    Bitmap frame;
    int shots = 0;
};

}  // namespace Engine::Testing
