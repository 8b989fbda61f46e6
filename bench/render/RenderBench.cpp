// A frame of the game's size at 540 x 960 on the machine's OpenGL: 400 meshes along a
// descending track, 500 particles, 2 trails on the ball and 300 interface elements. Reports frame
// time percentiles, draw calls and heap allocations per frame after warm-up, and writes a
// screenshot of the scene (VELMORA_BENCH_SHOT, default in the temp folder).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "bench/support/CountingAllocator.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/UI.h"
#include "engine/render/Meshes.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderScene.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/FontAtlas.h"
#include "engine/ui/UIBuilder.h"
#include "engine/window/Window.h"

namespace {

using namespace Engine;

constexpr float kDt = 1.0f / 60.0f;

std::shared_ptr<Texture> Stripes(Color a, Color b, int size = 64) {
    auto t = std::make_shared<Texture>();
    t->width = t->height = size;
    t->rgba.resize(size_t(size * size * 4));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            bool edge = x < 3 || x >= size - 3;
            Color c = edge ? Color::White() : (((y / 8) % 2) ? a : b);
            uint8_t* p = &t->rgba[size_t((y * size + x) * 4)];
            p[0] = uint8_t(c.r * 255);
            p[1] = uint8_t(c.g * 255);
            p[2] = uint8_t(c.b * 255);
            p[3] = 255;
        }
    return t;
}

std::shared_ptr<Texture> Disc(int size = 32) {
    auto t = std::make_shared<Texture>();
    t->width = t->height = size;
    t->rgba.resize(size_t(size * size * 4));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float dx = (float(x) + 0.5f) / float(size) * 2 - 1, dy = (float(y) + 0.5f) / float(size) * 2 - 1;
            float a = std::clamp(1 - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            uint8_t* p = &t->rgba[size_t((y * size + x) * 4)];
            p[0] = p[1] = p[2] = 255;
            p[3] = uint8_t(a * 255);
        }
    return t;
}

struct BenchScene {
    Scene scene;
    std::unique_ptr<RenderScene> render;
    GameObject* ball = nullptr;
    GameObject* cameraObject = nullptr;
    UIText* score = nullptr;
    std::vector<Vector3> path;  // where the ball rolls
    int meshes = 0;
    int uiElements = 0;

    MeshRenderer& AddMesh(std::shared_ptr<Mesh> mesh, Vector3 at, std::shared_ptr<Texture> tex, Color color,
                          Vector3 scale = Vector3::One(), Quaternion rot = {}) {
        GameObject& o = scene.CreateObject("piece");
        o.GetTransform().SetPosition(at);
        o.GetTransform().SetLocalScale(scale);
        o.GetTransform().SetRotation(rot);
        auto& mr = o.AddComponent<MeshRenderer>();
        mr.mesh = std::move(mesh);
        mr.GetMaterial().mainTexture = std::move(tex);
        mr.GetMaterial().color = color;
        ++meshes;
        return mr;
    }

    void Build() {
        RenderSettings& rs = scene.GetRenderSettings();
        rs.fogColor = Color::Hex(0xbfe3f2);
        rs.fogStart = 60;
        rs.fogEnd = 220;
        rs.ambientLight = {0.6f, 0.6f, 0.65f, 1};
        rs.lightColor = {0.55f, 0.55f, 0.5f, 1};
        rs.lightDirection = {-0.4f, -1, 0.5f};

        auto plate = Meshes::Ramp(6, 10, 12, 1);  // the plate ramp
        auto disk = Meshes::Disk(3, 0.6f, 20);
        auto diamond = Meshes::DiamondPrism(6, 6, 0.6f);
        auto triangle = Meshes::TrianglePrism(3.5f, 0.6f);
        auto coin = Meshes::Cylinder(0.6f, 0.15f, 16);
        auto deco = Meshes::Box({4, 30, 4});
        auto prism = Meshes::TrianglePrism(3, 24);
        Meshes::TunnelShellDesc td;
        td.end = {0, -60, 60};
        auto tunnel = Meshes::TunnelShell(td);
        std::shared_ptr<Texture> plates[] = {Stripes(Color::Hex(0xff7a59), Color::Hex(0xff9a7a)),
                                             Stripes(Color::Hex(0x59b7ff), Color::Hex(0x7ac8ff)),
                                             Stripes(Color::Hex(0x8be07a), Color::Hex(0xa6eb98))};
        auto scenery = Stripes(Color::Hex(0xd8f0fa), Color::Hex(0xc8e6f5), 32);
        auto gold = Stripes(Color::Hex(0xffd23f), Color::Hex(0xffc61a), 16);

        // The track: groups of plates, disk runs and a tunnel, going down and forward.
        Vector3 head{0, 0, 0};
        int piece = 0;
        while (meshes < 250) {
            int kind = piece % 7;
            if (kind == 6) {
                AddMesh(tunnel, head, plates[2], Color::White());
                path.push_back(head);
                head += Vector3{0, -60, 60};
            } else if (kind == 3) {
                for (int d = 0; d < 4; ++d) {
                    auto& m = AddMesh(d % 3 == 0   ? disk
                                      : d % 3 == 1 ? diamond
                                                   : triangle,
                                      head, plates[1], Color::White(), {0.7f, 1, 0.7f});
                    (void)m;
                    path.push_back(head);
                    head += Vector3{float((d % 2) * 2 - 1), -6, 8};
                }
            } else {
                for (int p = 0; p < 3; ++p) {
                    AddMesh(plate, head, plates[0], Color::White());
                    if (p == 1)
                        for (int c = 0; c < 3; ++c)
                            AddMesh(coin, head + Vector3{0, 1.2f - 3.3f * float(c), 2 + 4 * float(c)}, gold,
                                    Color::White(), Vector3::One(), Quaternion::Euler(0, 0, 90));
                    path.push_back(head);
                    head += Vector3{0, -10, 12};
                }
                head.x += (piece % 2 ? 4.0f : -4.0f);
            }
            ++piece;
        }
        // Scenery beside the track fills the rest.
        for (int i = 0; meshes < 400; ++i) {
            float z = float(i / 2) * 28;
            float side = i % 2 ? 1.0f : -1.0f;
            float y = -z * 0.85f - 20 + float(i % 5) * 6;
            AddMesh(i % 3 ? deco : prism, {side * (22 + float(i % 4) * 9), y, z}, scenery, Color::White());
        }

        // The ball with its two trails and an effect; a second effect ahead.
        ball = &scene.CreateObject("ball");
        auto& ballMesh = ball->AddComponent<MeshRenderer>();
        ballMesh.mesh = Meshes::Sphere(1);
        ballMesh.GetMaterial().mainTexture = gold;
        for (float x : {-0.5f, 0.5f}) {
            GameObject& t = scene.CreateObject("trail", &ball->GetTransform());
            t.GetTransform().SetLocalPosition({x, 0, 0});
            auto& trail = t.AddComponent<TrailRenderer>();
            trail.time = 0.5f;
            trail.startWidth = 0.6f;
            trail.startColor = Color::Hex(0xffffff, 0.8f);
        }
        auto glow = Disc();
        for (int i = 0; i < 2; ++i) {
            GameObject& fx = scene.CreateObject("fx", i == 0 ? &ball->GetTransform() : nullptr);
            if (i == 1) fx.GetTransform().SetPosition(path[path.size() / 8] + Vector3{0, 2, 0});
            auto& ps = fx.AddComponent<ParticleSystem>();
            ps.rateOverTime = 250;
            ps.startLifetime = {1, 1};
            ps.startSpeed = {2, 6};
            ps.startSize = {0.3f, 0.8f};
            ps.shape = ParticleSystem::Shape::Sphere;
            ps.simulationSpace = ParticleSystem::Space::World;
            ps.startColor = i ? Color::Hex(0xffe066) : Color::Hex(0xff8c42);
            ps.gravityModifier = 0.3f;
            ps.texture = glow;
        }

        cameraObject = &scene.CreateObject("camera");
        auto& cam = cameraObject->AddComponent<Camera>();
        cam.backgroundColor = rs.fogColor;
        cam.fieldOfView = 60;
        cam.farClipPlane = 400;
        render = std::make_unique<RenderScene>(scene);
        BuildUI(glow);
    }

    void BuildUI(const std::shared_ptr<Texture>& glow) {
        GameObject& root = scene.CreateUIObject("canvas");
        root.AddComponent<Canvas>();
        auto panelTex = Stripes(Color::Hex(0xffffff), Color::Hex(0xf2f2f2), 32);
        auto panel = Sprite::FromTexture(panelTex);
        auto dot = Sprite::FromTexture(glow);
        auto add = [&](Vector2 pos, Vector2 size) -> GameObject& {
            GameObject& o = scene.CreateUIObject("ui", &root.GetTransform());
            o.GetRectTransform()->SetAnchoredPosition(pos);
            o.GetRectTransform()->SetSizeDelta(size);
            ++uiElements;
            return o;
        };
        // A grid of cards, like the store screen: panel, icon and label each.
        for (int i = 0; i < 100; ++i) {
            Vector2 p{-405.0f + float(i % 10) * 90, -800.0f + float(i / 10) * 120};
            auto& card = add(p, {80, 100}).AddComponent<Image>();
            card.sprite = panel;
            card.color = Color::Hex(0x2e86de, 0.6f);
            auto& icon = add(p + Vector2{0, 10}, {50, 50}).AddComponent<Image>();
            icon.sprite = dot;
            icon.color = Color::Hex(0xffd23f);
            auto& label = add(p + Vector2{0, -35}, {80, 30}).AddComponent<UIText>();
            label.text = std::to_string(100 + i * 25);
            label.fontSize = 24;
            label.color = Color::White();
        }
        // The score at the top changes every frame.
        score = &add({0, 800}, {600, 120}).AddComponent<UIText>();
        score->text.assign(32, ' ');  // room for any score: changing it never allocates
        score->fontSize = 96;
    }
};

void BM_RenderFrame(benchmark::State& state) {
    Window window;
    WindowOptions options;
    options.vsync = false;
    std::string error;
    if (!window.Open(options, error)) {
        error.insert(0, "no window: ");
        state.SkipWithError(error.c_str());
        for (auto _ : state) {
        }
        return;
    }
    auto backend = CreateGLRenderer(error);
    if (!backend) {
        error.insert(0, "no renderer: ");
        state.SkipWithError(error.c_str());
        for (auto _ : state) {
        }
        return;
    }
    const std::string driver = window.RendererName();
    std::fprintf(stderr, "GL driver: %s\n", driver.empty() ? "unknown" : driver.c_str());
    state.SetLabel(driver);
    auto bench = std::make_unique<BenchScene>();
    bench->Build();
    UI::FontAtlas fonts;
    UI::UIBuilder builder(fonts);
    UI::CanvasLayout layout;
    UI::DrawList list;
    std::vector<InputEvent> events;
    events.reserve(64);
    char scoreText[32];
    int frameNo = 0;
    size_t segment = 0;
    float along = 0;

    auto frame = [&](bool withUI) {
        events.clear();
        window.PollEvents(events);
        // The ball rolls along the track; the camera follows above and behind.
        const auto& path = bench->path;
        along += kDt * 1.5f;
        while (along >= 1) {
            along -= 1;
            segment = (segment + 1) % (path.size() - 1);
        }
        Vector3 p = Vector3::Lerp(path[segment], path[segment + 1], along) + Vector3{0, 1.5f, 1};
        bench->ball->GetTransform().SetPosition(p);
        bench->cameraObject->GetTransform().SetPosition(p + Vector3{0, 14, -16});
        bench->cameraObject->GetTransform().SetRotation(Quaternion::Euler(38, 0, 0));
        std::snprintf(scoreText, sizeof scoreText, "%d", 100000 + frameNo * 7);  // six digits throughout
        bench->score->text.assign(scoreText);
        ++frameNo;

        int w = window.DrawableWidth(), h = window.DrawableHeight();
        bench->render->SetScreenSize(w, h);
        bench->render->Run(kDt);
        layout.SetScreenArea(bench->render->GetGameRect());
        builder.Build(bench->scene, layout, list);
        backend->BeginFrame(w, h);
        backend->DrawScene(*bench->render);
        if (withUI) backend->DrawUI(list);
        backend->EndFrame();
    };

    for (int i = 0; i < 240; ++i) {  // warm-up: every segment of the track seen, pools grown
        frame(true);
        window.SwapBuffers();
    }
    // Beside the benchmark unless told: a shared /tmp name would be any user's to replace.
    const char* shotEnv = std::getenv("VELMORA_BENCH_SHOT");
    std::error_code ec;
    const auto exeDir = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
    std::string shot = shotEnv ? shotEnv : (exeDir / "velmora-render-bench.png").string();
    // The world alone, then with the interface over it.
    std::string world = std::filesystem::path(shot).replace_extension().string() + "-world.png";
    for (const auto& [path, withUI] : {std::pair{world, false}, std::pair{shot, true}}) {
        frame(withUI);
        if (WriteScreenshot(*backend, path, error))
            std::fprintf(stderr, "screenshot: %s\n", path.c_str());
        else
            std::fprintf(stderr, "screenshot failed: %s\n", error.c_str());
        window.SwapBuffers();
    }
    for (int i = 0; i < 2 * int(bench->path.size()); ++i) {  // a whole lap so every piece has been uploaded
        frame(true);
        window.SwapBuffers();
    }

    std::vector<double> times;
    times.reserve(100000);
    RenderStats total{};
    size_t frames = 0;
    const size_t before = Bench::AllocationCount();
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        frame(true);
        window.SwapBuffers();
        auto t1 = std::chrono::steady_clock::now();
        if (times.size() < times.capacity())
            times.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        const RenderStats& s = backend->GetStats();
        total.drawCalls += s.drawCalls;
        total.triangles += s.triangles;
        ++frames;
    }
    const size_t allocations = Bench::AllocationCount() - before;
    std::sort(times.begin(), times.end());
    auto pct = [&](double q) {
        return times.empty() ? 0.0 : times[std::min(times.size() - 1, size_t(q * double(times.size())))];
    };
    state.counters["p50_ms"] = pct(0.50);
    state.counters["p99_ms"] = pct(0.99);
    state.counters["p999_ms"] = pct(0.999);
    state.counters["draw_calls"] = double(total.drawCalls) / double(frames);
    state.counters["triangles"] = double(total.triangles) / double(frames);
    state.counters["allocs_per_frame"] = double(allocations) / double(frames);
    state.counters["meshes"] = bench->meshes;
    state.counters["ui_elements"] = bench->uiElements;
    size_t particles = 0;
    for (const auto& item : bench->render->Items())
        if (item.kind == RenderScene::Kind::Particles)
            particles += static_cast<ParticleSystem*>(item.renderer)->particles.size();
    state.counters["particles"] = double(particles);
    bench.reset();
    backend.reset();
}
BENCHMARK(BM_RenderFrame)->Iterations(3000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
