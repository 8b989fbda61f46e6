// A whole level played by the autopilot in the window at 540 x 960 on the machine's OpenGL
// (software under Xvfb): the menu, the run and the screens after it, every frame timed as the
// player waits for it (logic step, picture and swap). p50, p99, p99.9, the worst frames and the
// state each was drawn in.
// --shots DIR also writes every 300th picture there (for looking at; the read-back ends those
// frames' drawing early, so time runs without it).
//   velmora_run_frames_bench [--level L] [--seed N] [--no-ads] [--after SECONDS] [--shots DIR]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bench/autoplay/BenchSupport.h"
#include "engine/render/RenderBackend.h"
#include "game/core/Controller.h"
#include "tools/autopilot/Session.h"

namespace {

const char* StateName(int s) {
    static const char* names[] = {"none",   "lose",  "menu", "ready", "game",      "finish",
                                  "revive", "store", "more", "wheel", "promotion", "gamewin"};
    return s >= 0 && s < int(std::size(names)) ? names[s] : "?";
}

}  // namespace

int main(int argc, char** argv) {
    using namespace AutoplayBench;
    int level = 30, seed = 1;
    bool ads = true;
    double after = 6;  // seconds of the screens after the run
    const char* shots = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--level") && i + 1 < argc) level = std::atoi(argv[++i]);
        if (!std::strcmp(argv[i], "--seed") && i + 1 < argc) seed = std::atoi(argv[++i]);
        if (!std::strcmp(argv[i], "--after") && i + 1 < argc) after = std::atof(argv[++i]);
        if (!std::strcmp(argv[i], "--shots") && i + 1 < argc) shots = argv[++i];
        if (!std::strcmp(argv[i], "--no-ads")) ads = false;
    }
    SaveDir save;
    App::Options o = Seeded(save, uint32_t(seed), false);
    o.noAds = !ads;
    o.windowWidth = 540;
    o.windowHeight = 960;
    Tools::Session::Settings s;
    s.level = level;
    s.autoplay.runs = 1;
    Tools::Session session(o, s, stderr);
    if (!session.Start()) {
        std::printf("no window or OpenGL here: nothing measured\n");
        return 0;
    }
    App::Runtime& runtime = session.GetRuntime();
    const auto& controller = *session.Game().controller;

    struct Frame {
        double ms;
        int index, state, uploads;
    };
    std::vector<Frame> frames;
    frames.reserve(20000);
    std::vector<double> ms;
    ms.reserve(20000);
    const int limit = 60 * 60 * 5;  // a stuck run still ends
    int tail = -1;
    for (int i = 0; i < limit && tail != 0; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        session.Step();
        runtime.Draw();
        double t = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        if (shots && i % 300 == 0) {  // read back before the swap, outside the timing
            std::string error;
            const std::string file = std::string(shots) + "/frame-" + std::to_string(i) + ".png";
            if (!Engine::WriteScreenshot(*runtime.GetBackend(), file, error))
                std::fprintf(stderr, "%s\n", error.c_str());
        }
        const auto t1 = std::chrono::steady_clock::now();
        runtime.GetWindow().SwapBuffers();
        t += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t1).count();
        frames.push_back({t, i, int(controller.state), runtime.GetBackend()->GetStats().uploads});
        ms.push_back(t);
        if (tail > 0) --tail;
        if (tail < 0 && session.GetAutoplay().Done()) tail = int(after * 60);
    }
    const bool done = session.GetAutoplay().Done();
    const auto over = [&](double limitMs) {
        return std::count_if(frames.begin(), frames.end(), [&](const Frame& f) { return f.ms > limitMs; });
    };
    const long above16 = long(over(16.7)), above700 = long(over(700));
    const double p50 = Percentile(ms, 0.5), p99 = Percentile(ms, 0.99), p999 = Percentile(ms, 0.999);
    const double worst = ms.empty() ? 0 : ms.back();  // sorted by the percentiles
    std::printf(
        "level %d run, seed %d, %s, 540x960, %zu frames%s: p50 %.2f ms  p99 %.2f ms  p99.9 %.2f ms  "
        "max %.1f ms; above 16.7 ms: %ld, above 700 ms: %ld (goals p99 <= 16.7 ms, none above 700 ms)\n",
        level, seed, ads ? "ads" : "no ads", frames.size(), done ? "" : " (the run did not end)", p50, p99,
        p999, worst, above16, above700);
    // Where the time went: frames per state and the worst frames.
    std::printf("  frames and p99 by state:");
    for (int st = 0; st < 12; ++st) {
        std::vector<double> in;
        for (const Frame& f : frames)
            if (f.state == st) in.push_back(f.ms);
        if (!in.empty()) std::printf("  %s %zu (%.1f ms)", StateName(st), in.size(), Percentile(in, 0.99));
    }
    std::printf("\n  worst frames (uploads):");
    std::sort(frames.begin(), frames.end(), [](const Frame& a, const Frame& b) { return a.ms > b.ms; });
    for (size_t k = 0; k < std::min<size_t>(12, frames.size()); ++k)
        std::printf("  #%d %s %.1f ms (%d)", frames[k].index, StateName(frames[k].state), frames[k].ms,
                    frames[k].uploads);
    std::printf("\n");
    return done ? 0 : 1;
}
