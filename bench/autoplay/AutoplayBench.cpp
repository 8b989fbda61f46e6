// The game's logic frame under the autopilot, headless: the time of one logic frame (physics,
// hooks, tweens) during a seeded level-30 run; heap allocations per frame (operator new, which
// Bullet's free lists also take their blocks from) after the first 600 frames, over 36,000 frames of
// consecutive runs; and how many times faster than real time a headless run plays.
//   velmora_autoplay_bench [--frames N] [--sites K]
//   (N: frames of the allocation and speed part; K: print the K most frequent call stacks of those
//   allocations instead of timing)
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "bench/autoplay/BenchSupport.h"
#include "bench/support/CountingAllocator.h"
#include "game/core/Controller.h"
#include "tools/autopilot/Session.h"

namespace {

using Clock = std::chrono::steady_clock;
using Korvo::Application::Controller;
using namespace AutoplayBench;

void FrameTimes() {
    SaveDir save;
    Tools::Session::Settings s;
    s.level = 30;
    Tools::Session session(Seeded(save, 1), s, nullptr);
    if (!session.Start()) return;
    std::vector<double> ms;
    ms.reserve(40000);
    int runs = 0;
    session.GetAutoplay().onRun = [&](const Tools::RunRecord&) { ++runs; };
    // The first run's first 600 frames grow the pools; then time every frame played in GAME.
    session.Step(600);
    while (ms.size() < 20000 && session.GetRuntime().GetLoop().FrameCount() < 200000) {
        const bool inGame = session.Game().controller->state == Controller::GAME;
        const auto t0 = Clock::now();
        session.Step();
        const auto t1 = Clock::now();
        if (inGame) ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    const size_t n = ms.size();
    std::printf(
        "logic frame, level 30, seed 1: %zu frames in GAME over %d runs: p50 %.4f ms  p99 %.4f ms  "
        "p99.9 %.4f ms  max %.4f ms  (goal p99 <= 0.3 ms)\n",
        n, runs, Percentile(ms, 0.5), Percentile(ms, 0.99), Percentile(ms, 0.999), Percentile(ms, 1.0));
}

void AllocationsAndSpeed(int frames, int sites) {
    SaveDir save;
    Tools::Session::Settings s;
    s.level = 10;
    Tools::Session session(Seeded(save, 3), s, nullptr);
    if (!session.Start()) return;
    int runs = 0, won = 0;
    session.GetAutoplay().onRun = [&](const Tools::RunRecord& r) {
        ++runs;
        won += r.won;
    };
    session.Step(600);
    if (sites) Engine::Bench::RecordSites(true);
    const int runsBefore = runs;
    int framesWithAllocations = 0, gameFrames = 0, gameFramesWithAllocations = 0;
    size_t total = 0, inGame = 0;
    const auto t0 = Clock::now();
    for (int i = 0; i < frames; ++i) {
        const bool game = session.Game().controller->state == Controller::GAME;
        const size_t before = Engine::Bench::AllocationCount();
        session.Step();
        const size_t made = Engine::Bench::AllocationCount() - before;
        total += made;
        framesWithAllocations += made > 0;
        if (game) {
            ++gameFrames;
            inGame += made;
            gameFramesWithAllocations += made > 0;
        }
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    std::printf(
        "allocations, from level 10, seed 3, after 600 frames: %d frames, %d runs (%d won): %zu allocations "
        "(%.4f per frame), %d frames allocated; in GAME %d frames, %zu allocations, %d frames allocated "
        "(goal 0)\n",
        frames, runs - runsBefore, won, total, double(total) / frames, framesWithAllocations, gameFrames,
        inGame, gameFramesWithAllocations);
    if (sites) {
        Engine::Bench::PrintSites(stdout, sites);
        return;
    }
    std::printf("headless speed: %d frames in %.2f s = %.0f frames/s = %.0fx real time (goal >= 200x)\n",
                frames, seconds, frames / seconds, frames / seconds / 60.0);
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 36000, sites = 0;
    for (int i = 1; i + 1 < argc; ++i) {
        if (!std::strcmp(argv[i], "--frames")) frames = std::atoi(argv[i + 1]);
        if (!std::strcmp(argv[i], "--sites")) sites = std::atoi(argv[i + 1]);
    }
    if (!sites) FrameTimes();
    AllocationsAndSpeed(frames, sites);
    return 0;
}
