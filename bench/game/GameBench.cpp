// The whole game played by the autopilot, headless, as a player's ten minutes would go:
//   1. logic and physics per logic frame at level 30 (every frame in GAME after the first
//      run's first 600 frames, over several seeds): p50, p99, p99.9 (goal p99 <= 0.3 ms);
//   2. heap allocations per logic frame over 36,000 frames (ten minutes of game time) of runs
//      across levels 1 to 30, each run a level further, the screens between runs included
//      (finish, revive offer, menu, popups, as the autopilot meets them), counted from the
//      first frame after the scene is built and again after the first 600 (goal 0), with the
//      frames of each state they fell in;
//   3. resident memory at the end of those ten minutes and its peak (goal <= 50 MB headless);
//   4. how many times faster than real time those frames played (goal >= 200x).
// The machine may be shared: times vary with its load; counts are exact.
//   velmora_game_bench [--frames N] [--seeds S] [--ads] [--sites K]
//   (--ads: with the desktop's ads and videos, as a plain start; K: print the K most frequent
//   call stacks of the allocations after warm-up instead of the figures of parts 3 and 4)
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "bench/autoplay/BenchSupport.h"
#include "bench/support/CountingAllocator.h"
#include "game/core/BcData.h"
#include "game/core/Controller.h"
#include "tools/autopilot/Session.h"

namespace {

using Clock = std::chrono::steady_clock;
using Korvo::Application::BcData;
using Korvo::Application::Controller;
using namespace AutoplayBench;

constexpr int kWarmup = 600;
constexpr int kLevels = 30;
constexpr int kStates = Controller::GAMEWIN + 1;
const char* const kStateNames[kStates] = {"NONE",   "LOSE",  "MENU", "READY", "GAME",      "FINISH",
                                          "REVIVE", "STORE", "MORE", "WHEEL", "PROMOTION", "GAMEWIN"};

// Kilobytes of a /proc/self/status line ("VmRSS", "VmHWM").
long StatusKb(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const size_t n = std::strlen(key);
    while (std::getline(in, line))
        if (line.compare(0, n, key) == 0 && line.size() > n && line[n] == ':')
            return std::atol(line.c_str() + n + 1);
    return -1;
}

void LogicAtLevel30(int seeds, bool ads) {
    std::vector<double> all;
    for (int seed = 1; seed <= seeds; ++seed) {
        SaveDir save;
        App::Options o = Seeded(save, uint32_t(seed));
        o.noAds = !ads;
        Tools::Session::Settings s;
        s.level = kLevels;
        Tools::Session session(o, s, nullptr);
        if (!session.Start()) return;
        // Every run stays at level 30.
        session.GetAutoplay().onRun = [&](const Tools::RunRecord&) {
            session.GetRuntime().GetStore().SetInt(BcData::kLevel, kLevels);
        };
        session.Step(kWarmup);
        std::vector<double> ms;
        ms.reserve(20000);
        while (ms.size() < 20000 && session.GetRuntime().GetLoop().FrameCount() < 200000) {
            const bool inGame = session.Game().controller->state == Controller::GAME;
            const auto t0 = Clock::now();
            session.Step();
            const auto t1 = Clock::now();
            if (inGame) ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        }
        std::printf("  seed %d: %zu frames in GAME: p50 %.4f ms  p99 %.4f ms  p99.9 %.4f ms  max %.3f ms\n",
                    seed, ms.size(), Percentile(ms, 0.5), Percentile(ms, 0.99), Percentile(ms, 0.999),
                    Percentile(ms, 1.0));
        all.insert(all.end(), ms.begin(), ms.end());
    }
    std::printf(
        "logic and physics per logic frame at level 30, %d seeds, %zu frames: p50 %.4f ms  p99 %.4f ms  "
        "p99.9 %.4f ms  (goal p99 <= 0.3 ms)\n",
        seeds, all.size(), Percentile(all, 0.5), Percentile(all, 0.99), Percentile(all, 0.999));
}

void TenMinutes(int frames, bool ads, int sites) {
    SaveDir save;
    App::Options o = Seeded(save, 7);
    o.noAds = !ads;
    Tools::Session::Settings s;
    s.level = 1;
    Tools::Session session(o, s, nullptr);
    if (!session.Start()) return;
    int runs = 0, won = 0, highest = 0;
    // Each run ends a level further, from 1 to 30 and round again, won or not.
    session.GetAutoplay().onRun = [&](const Tools::RunRecord& r) {
        ++runs;
        won += r.won;
        highest = std::max(highest, r.level);
        session.GetRuntime().GetStore().SetInt(BcData::kLevel, r.level % kLevels + 1);
    };
    size_t total = 0, afterWarmup = 0;
    size_t byState[kStates] = {}, framesByState[kStates] = {}, allocatingByState[kStates] = {};
    int framesWithAllocations = 0;
    const auto t0 = Clock::now();
    for (int i = 0; i < frames; ++i) {
        if (i == kWarmup && sites) Engine::Bench::RecordSites(true);
        const int state = int(session.Game().controller->state);
        const size_t before = Engine::Bench::AllocationCount();
        session.Step();
        const size_t made = Engine::Bench::AllocationCount() - before;
        total += made;
        if (i < kWarmup) continue;
        afterWarmup += made;
        framesWithAllocations += made > 0;
        if (state >= 0 && state < kStates) {
            byState[state] += made;
            framesByState[state] += 1;
            allocatingByState[state] += made > 0;
        }
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    std::printf(
        "allocations over %d frames of autoplay, levels 1 to %d a level a run (%d runs, %d won, up to level "
        "%d), screens included: %zu from the first frame (%.4f per frame); after the first %d frames %zu "
        "(%.4f per frame) in %d frames (goal 0)\n",
        frames, kLevels, runs, won, highest, total, double(total) / frames, kWarmup, afterWarmup,
        double(afterWarmup) / std::max(1, frames - kWarmup), framesWithAllocations);
    for (int st = 0; st < kStates; ++st)
        if (framesByState[st])
            std::printf("  %-9s %6zu frames  %6zu allocations in %zu frames\n", kStateNames[st],
                        framesByState[st], byState[st], allocatingByState[st]);
    if (sites) {
        Engine::Bench::PrintSites(stdout, sites);
        return;
    }
    std::printf(
        "resident memory after those %d frames (%.1f minutes of game time): %.1f MB, peak %.1f MB (goal <= "
        "50 "
        "MB headless)\n",
        frames, frames / 3600.0, StatusKb("VmRSS") / 1024.0, StatusKb("VmHWM") / 1024.0);
    std::printf("headless speed: %d frames in %.2f s = %.0f frames/s = %.0fx real time (goal >= 200x)\n",
                frames, seconds, frames / seconds, frames / seconds / 60.0);
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 36000, seeds = 3, sites = 0;
    bool ads = false;
    for (int i = 1; i < argc; ++i) {
        const bool more = i + 1 < argc;
        if (!std::strcmp(argv[i], "--frames") && more)
            frames = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--seeds") && more)
            seeds = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--sites") && more)
            sites = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--ads"))
            ads = true;
    }
    // Memory first, so the timing part's runs leave nothing behind in the figures.
    TenMinutes(frames, ads, sites);
    if (!sites) LogicAtLevel30(seeds, ads);
    return 0;
}
