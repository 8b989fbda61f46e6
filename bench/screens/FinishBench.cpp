// The heaviest page, the finish screen with its video strip, over the course, drawn at 540 x 960
// on the machine's OpenGL (software under Xvfb): frame time (logic step, picture and swap) p50
// and p99, draw calls, and allocations per frame once warmed up. Then what showing and hiding
// each page allocates once it has been shown and hidden before.
//   velmora_finish_bench [--frames N] [--sites]
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

#include "bench/autoplay/BenchSupport.h"
#include "bench/support/CountingAllocator.h"
#include "engine/core/GameObject.h"
#include "game/core/BcData.h"
#include "game/core/Controller.h"
#include "game/rewards/ConNotifications.h"
#include "game/scene/GameScene.h"
#include "game/screens/CaptureScreen.h"
#include "game/screens/Finish.h"
#include "game/screens/Menu.h"
#include "game/screens/More.h"
#include "game/screens/Pause.h"
#include "game/screens/Process.h"
#include "game/screens/Revive.h"
#include "runtime/Runtime.h"

namespace {
using Korvo::Application::ConNotifications;
using Korvo::Application::Controller;
}  // namespace

int main(int argc, char** argv) {
    using namespace AutoplayBench;
    int frames = 1200;
    bool sites = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) frames = std::atoi(argv[++i]);
        if (!std::strcmp(argv[i], "--sites")) sites = true;
    }
    SaveDir save;
    App::Options o = Seeded(save, 4, false);
    o.noAds = false;  // the finish screen's video strip and the revive offer
    App::Runtime runtime(o);
    Korvo::Application::Scene::GameScene game;
    if (!runtime.Start([&](Engine::Scene& s) { game = Korvo::Application::Scene::BuildGameScene(s); })) {
        std::printf("no window or OpenGL here: nothing measured\n");
        return 0;
    }
    Controller& c = *game.controller;
    auto frame = [&] {
        runtime.Step();
        runtime.Draw();
        runtime.GetWindow().SwapBuffers();
    };
    auto run = [&](double seconds) {
        for (int i = 0; i < int(seconds * 60); ++i) frame();
    };
    auto toFinish = [&] {
        c.ChangeState(Controller::GAME, 0);
        run(1);
        c.counter->values.score.current = 1500;
        c.ChangeState(Controller::LOSE, 0);
        run(0.5);
        if (c.state == Controller::REVIVE) c.screens.revive->OnClose();
        run(4);  // the interstitial card, then the finish screen's entrance
    };
    run(1.5);
    toFinish();
    if (c.state != Controller::FINISH) {
        std::printf("the finish screen did not come (state %d)\n", int(c.state));
        return 1;
    }
    run(5);  // pools grown, every texture and glyph uploaded

    std::vector<double> ms;
    ms.reserve(size_t(frames));
    double calls = 0;
    size_t before = Engine::Bench::AllocationCount();
    if (sites) Engine::Bench::RecordSites(true);
    for (int i = 0; i < frames; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        frame();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        calls += runtime.GetBackend()->GetStats().drawCalls;
    }
    size_t allocations = Engine::Bench::AllocationCount() - before;
    if (sites) {
        Engine::Bench::RecordSites(false);
        Engine::Bench::PrintSites(stdout, 5);
    }
    std::printf(
        "finish screen over the course at 540x960, %d frames: p50 %.2f ms  p99 %.2f ms  draw calls %.0f  "
        "allocations %.2f per frame (goals p99 <= 16.7 ms, 0 allocations)\n",
        frames, Percentile(ms, 0.5), Percentile(ms, 0.99), calls / frames, double(allocations) / frames);

    // Each page shown and hidden three times to grow what it uses, then once counted.
    struct Page {
        const char* name;
        std::function<void()> show, hide;
    };
    std::vector<Page> pages = {
        {"pause popup", [&] { c.Pause(); }, [&] { c.popups.pause->OnClose(); }},
        {"settings screen", [&] { c.popups.pause->OnMore(); }, [&] { c.screens.more->OnClose(); }},
        {"capture screen", [&] { game.capture->Show(); }, [&] { game.capture->OnClose(); }},
        {"progress popup", [&] { c.popups.process->Show(); }, [&] { c.popups.process->Hide(); }},
        {"score banner", [&] { c.controllers.notifications->Show(ConNotifications::SCORE); },
         [&] { run(3); }},
    };
    // The play screens go by their flows: finish -> restart (in-game display) -> loss -> revive
    // offer -> no thanks -> finish; and finish -> home (menu) -> start -> loss -> finish.
    // With --sites the counted cycles' call stacks are recorded and the most frequent printed last.
    auto measure = [&](const char* name, const std::function<void()>& cycle) {
        for (int i = 0; i < 3; ++i) cycle();
        size_t start = Engine::Bench::AllocationCount();
        if (sites) Engine::Bench::RecordSites(true);
        cycle();
        if (sites) Engine::Bench::RecordSites(false);
        std::printf("  %-44s %zu allocations\n", name, Engine::Bench::AllocationCount() - start);
    };
    std::printf("showing and hiding each page once warmed up (the frames between included):\n");
    for (const Page& p : pages) {
        bool inPause = !std::strcmp(p.name, "settings screen");
        measure(p.name, [&] {
            if (inPause) {
                c.Pause();
                run(0.5);
            }
            p.show();
            run(1.5);
            p.hide();
            run(1);
            if (inPause) {
                c.popups.pause->OnClose();
                run(0.5);
            }
        });
    }
    measure("finish > in-game > revive > finish", [&] {
        c.screens.finish->OnRestart();
        run(1.5);
        c.counter->values.score.current = 1500;
        c.ChangeState(Controller::LOSE, 0);
        run(1);
        if (c.state == Controller::REVIVE) c.screens.revive->OnClose();
        run(4);
    });
    measure("finish > menu > in-game > finish", [&] {
        c.screens.finish->OnMore();
        run(1.5);
        c.screens.menu->OnStartTap();
        run(1.5);
        c.counter->values.score.current = 1500;
        c.ChangeState(Controller::LOSE, 0);
        run(1);
        if (c.state == Controller::REVIVE) c.screens.revive->OnClose();
        run(4);
    });
    // The same frames with no page changing, for comparison.
    measure("no page change (the same number of frames)", [&] { run(7.5); });
    std::printf("state %d\n", int(c.state));
    if (sites) Engine::Bench::PrintSites(stdout, 30);
    return 0;
}
