// Cost of building the interface's draw list and of one pointer raycast for a screen of 300
// elements (images of every kind, texts, masks and canvas groups), with the heap allocations
// each makes once the buffers and the glyph atlas have grown (both must be 0).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/CountingAllocator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/FontAtlas.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/UIBuilder.h"

namespace {

using namespace Engine;
using namespace Engine::UI;

constexpr int kPanels = 10;
constexpr int kPerPanel = 29;  // with the panels: 300 elements

struct Screen {
    Scene scene;
    CanvasLayout layout;
    std::shared_ptr<Sprite> sprite;
    int elements = 0;

    Screen() {
        layout.SetScreenSize({540, 960});
        auto tex = std::make_shared<Texture>();
        tex->width = tex->height = 64;
        tex->rgba.assign(64 * 64 * 4, 255);
        sprite = Sprite::FromTexture(tex);
        sprite->border = {16, 16, 16, 16};

        GameObject& canvas = scene.CreateUIObject("Canvas");
        canvas.AddComponent<Canvas>();
        layout.Apply(scene);
        static const char* labels[] = {"LEVEL 12",       "1234",     "PLAY",
                                       "NEXT REWARD IN", "你好世界", "\xEF\x80\x84 3"};
        for (int p = 0; p < kPanels; ++p) {
            GameObject& panel = scene.CreateUIObject("panel", &canvas.GetTransform());
            panel.GetRectTransform()->SetSizeDelta({1000, 180});
            panel.GetRectTransform()->SetAnchoredPosition({0, 850.0f - float(p) * 190});
            Image& back = panel.AddComponent<Image>();
            back.sprite = sprite;
            back.type = Image::Type::Sliced;
            panel.AddComponent<CanvasGroup>().alpha = 0.9f;
            if (p % 3 == 0) panel.AddComponent<Mask>();
            ++elements;
            for (int i = 0; i < kPerPanel; ++i) {
                GameObject& e = scene.CreateUIObject("e", &panel.GetTransform());
                e.GetRectTransform()->SetSizeDelta({90, 60});
                e.GetRectTransform()->SetAnchoredPosition(
                    {-450.0f + float(i % 10) * 100, float(i / 10) * 60 - 60});
                ++elements;
                if (i % 3 == 2) {
                    UIText& t = e.AddComponent<UIText>();
                    t.text = labels[(p + i) % 6];
                    t.fontSize = 28;
                    t.font = (p + i) % 6 == 5 ? FontFace::Icons : FontFace::SansBold;
                    t.bestFit = i % 2 == 0;
                    continue;
                }
                Image& image = e.AddComponent<Image>();
                image.sprite = sprite;
                image.color = Color::Hex(0x33aaff);
                if (i % 4 == 1) {
                    image.type = Image::Type::Filled;
                    image.fillMethod =
                        i % 8 == 1 ? Image::FillMethod::Radial360 : Image::FillMethod::Horizontal;
                    image.fillAmount = 0.6f;
                }
            }
        }
    }
};

void BM_BuildDrawList(benchmark::State& state) {
    Screen screen;
    FontAtlas fonts;
    UIBuilder builder(fonts);
    DrawList list;
    for (int i = 0; i < 10; ++i) builder.Build(screen.scene, screen.layout, list);  // warm-up

    const size_t before = Bench::AllocationCount();
    size_t builds = 0;
    for (auto _ : state) {
        builder.Build(screen.scene, screen.layout, list);
        ++builds;
    }
    const size_t allocations = Bench::AllocationCount() - before;
    benchmark::DoNotOptimize(list.vertices.data());
    state.counters["elements"] = screen.elements;
    state.counters["vertices"] = double(list.vertices.size());
    state.counters["commands"] = double(list.commands.size());
    state.counters["allocs_per_build"] = double(allocations) / double(builds);
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMicrosecond);

void BM_Raycast(benchmark::State& state) {
    Screen screen;
    Raycaster raycaster;
    for (int i = 0; i < 10; ++i) raycaster.Raycast(screen.scene, screen.layout, {270, 480});

    const size_t before = Bench::AllocationCount();
    size_t casts = 0;
    float y = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(raycaster.Raycast(screen.scene, screen.layout, {270, y}));
        y = y >= 960 ? 0 : y + 7;
        ++casts;
    }
    state.counters["allocs_per_cast"] = double(Bench::AllocationCount() - before) / double(casts);
}
BENCHMARK(BM_Raycast)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
