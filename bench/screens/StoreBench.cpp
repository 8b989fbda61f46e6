// The store screen over the course, drawn at 540 x 960 on the machine's OpenGL (software under
// Xvfb): frame time p50 and p99 and allocations per frame while it sits open, then what opening it
// (show, every card refreshed, the scroll to the selected ball) and one card tap cost in time and
// allocations once warmed up.
//   velmora_store_screen_bench [--frames N] [--sites] [--still]   (--still: no ball pictures drawn)
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

#include "bench/autoplay/BenchSupport.h"
#include "bench/support/CountingAllocator.h"
#include "framework/node/Pool.h"
#include "game/core/Controller.h"
#include "game/scene/GameScene.h"
#include "game/store/ConStore.h"
#include "game/store/DisplayStoreElement.h"
#include "game/store/StoreScreen.h"
#include "game/store/StoreStudio.h"
#include "runtime/Runtime.h"

namespace {
using Korvo::Application::Controller;
using Korvo::Application::Item;
using Korvo::Application::Entities::DisplayStoreElement;
}  // namespace

int main(int argc, char** argv) {
    using namespace AutoplayBench;
    int frames = 1200;
    bool sites = false, still = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) frames = std::atoi(argv[++i]);
        if (!std::strcmp(argv[i], "--sites")) sites = true;
        if (!std::strcmp(argv[i], "--still")) still = true;
    }
    SaveDir save;
    App::Runtime runtime(Seeded(save, 4, false));
    Korvo::Application::Scene::GameScene game;
    if (!runtime.Start([&](Engine::Scene& s) { game = Korvo::Application::Scene::BuildGameScene(s); })) {
        std::printf("no window or OpenGL here: nothing measured\n");
        return 0;
    }
    Controller& c = *game.controller;
    auto& store = *c.screens.store;
    for (int i : {2003, 2004, 4006, 5001, 2001})
        c.controllers.store->GetItemByIndex(Item::Type::BALL, i)->ChangeState(&c, Item::State::NORMAL, false);
    auto frame = [&] {
        runtime.Step();
        runtime.Draw();
        runtime.GetWindow().SwapBuffers();
    };
    auto run = [&](double seconds) {
        for (int i = 0; i < int(seconds * 60); ++i) frame();
    };
    run(1.5);
    c.ChangeState(Controller::STORE, 0);
    run(5);  // every picture drawn, every texture and glyph uploaded
    if (still) store.studio->SetLive(false);

    std::vector<double> ms;
    ms.reserve(size_t(frames));
    double shots = 0;
    size_t before = Engine::Bench::AllocationCount();
    if (sites) Engine::Bench::RecordSites(true);
    for (int i = 0; i < frames; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        frame();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        shots += store.studio->shots;
    }
    size_t allocations = Engine::Bench::AllocationCount() - before;
    if (sites) {
        Engine::Bench::RecordSites(false);
        Engine::Bench::PrintSites(stdout, 5);
    }
    std::printf(
        "store screen over the course at 540x960, %d frames: p50 %.2f ms  p99 %.2f ms  ball pictures %.1f "
        "per frame  allocations %.2f per frame (goals p99 <= 16.7 ms, 0 allocations)\n",
        frames, Percentile(ms, 0.5), Percentile(ms, 0.99), shots / frames, double(allocations) / frames);

    // Opening (show, refresh, scroll) and one tap, each done three times to warm up, then timed.
    auto measure = [&](const char* name, const std::function<void()>& act,
                       const std::function<void()>& undo) {
        for (int i = 0; i < 3; ++i) {
            act();
            run(1.5);
            undo();
            run(1);
        }
        size_t start = Engine::Bench::AllocationCount();
        const auto t0 = std::chrono::steady_clock::now();
        act();
        const double took =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        std::printf("  %-40s %.2f ms, %zu allocations\n", name, took,
                    Engine::Bench::AllocationCount() - start);
        run(1.5);
        undo();
        run(1);
    };
    store.OnClose();
    run(1);
    measure(
        "open the store (show, refresh, scroll)", [&] { c.ChangeState(Controller::STORE, 0); },
        [&] { store.OnClose(); });
    c.ChangeState(Controller::STORE, 0);
    run(1.5);
    DisplayStoreElement* card = nullptr;
    for (Korvo::Node* n : store.elements->GetElements())
        if (auto* d = dynamic_cast<DisplayStoreElement*>(n); d && d->item && d->item->index == 2003) card = d;
    DisplayStoreElement* back = nullptr;
    for (Korvo::Node* n : store.elements->GetElements())
        if (auto* d = dynamic_cast<DisplayStoreElement*>(n); d && d->item && d->item->index == 2004) back = d;
    if (card && back)
        measure(
            "tap an owned card (select, refresh all)", [&] { card->Click(); }, [&] { back->Click(); });
    std::printf("state %d\n", int(c.state));
    return 0;
}
