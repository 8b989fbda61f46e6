// The real game scene drawn at 540 x 960 on the machine's OpenGL (software under Xvfb with
// llvmpipe) while the autopilot plays a seeded level: draw time per frame (the picture and the
// swap) p50, p99, p99.9, and draw calls per frame.
//   velmora_game_render_bench [--frames N] [--level L]
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "bench/autoplay/BenchSupport.h"
#include "tools/autopilot/Session.h"

int main(int argc, char** argv) {
    using namespace AutoplayBench;
    int frames = 3000, level = 10;
    for (int i = 1; i + 1 < argc; ++i) {
        if (!std::strcmp(argv[i], "--frames")) frames = std::atoi(argv[i + 1]);
        if (!std::strcmp(argv[i], "--level")) level = std::atoi(argv[i + 1]);
    }
    SaveDir save;
    App::Options o = Seeded(save, 1, false);
    o.windowWidth = 540;
    o.windowHeight = 960;
    Tools::Session::Settings s;
    s.level = level;
    Tools::Session session(o, s, stderr);
    if (!session.Start()) {
        std::printf("no window or OpenGL here: nothing measured\n");
        return 0;
    }
    App::Runtime& runtime = session.GetRuntime();
    auto frame = [&] {
        session.Step();
        runtime.Draw();
        runtime.GetWindow().SwapBuffers();
    };
    for (int i = 0; i < 300; ++i) frame();  // the course laid, the run under way, every model uploaded
    std::vector<double> ms;
    ms.reserve(size_t(frames));
    double calls = 0, triangles = 0, cameras = 0, offscreen = 0, uploads = 0;
    for (int i = 0; i < frames; ++i) {
        session.Step();
        const auto t0 = std::chrono::steady_clock::now();
        runtime.Draw();
        runtime.GetWindow().SwapBuffers();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        calls += runtime.GetBackend()->GetStats().drawCalls;
        triangles += runtime.GetBackend()->GetStats().triangles;
        cameras += runtime.GetBackend()->GetStats().cameras;
        offscreen += runtime.GetBackend()->GetStats().offscreen;
        uploads += runtime.GetBackend()->GetStats().uploads;
    }
    std::printf(
        "game scene at 540x960, level %d, seed 1, %d frames: p50 %.2f ms  p99 %.2f ms  p99.9 %.2f ms  "
        "draw calls %.0f  triangles %.0f  camera pictures %.2f (into textures %.2f)  uploads %.2f per frame "
        "(goal p99 <= 16.7 ms)\n",
        level, frames, Percentile(ms, 0.5), Percentile(ms, 0.99), Percentile(ms, 0.999), calls / frames,
        triangles / frames, cameras / frames, offscreen / frames, uploads / frames);
    return 0;
}
