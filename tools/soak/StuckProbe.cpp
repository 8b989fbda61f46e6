// velmora_stuck_probe: plays seeds of one level (or the endless type) as the playability
// benchmark does and, for each run the fault watch calls stuck, tells the seed, the ball's
// place and motion and the pieces it touches.
// The type's runs are played as long as the benchmark lets them; --trace N reports the ball
// every N frames.
//   velmora_stuck_probe --level N|endless [--from S] [--to S] [--no-steer] [--endless-frames F] [--trace N]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "game/core/Controller.h"
#include "runtime/Options.h"
#include "tools/autopilot/Session.h"
#include "tools/soak/BallReport.h"

int main(int argc, char** argv) {
    int level = 1, from = 1, to = 200, endlessFrames = 18000;
    int trace = 0;
    bool endless = false, steer = true;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--no-steer"))
            steer = false;
        else if (i + 1 < argc && !std::strcmp(argv[i], "--level")) {
            endless = !std::strcmp(argv[i + 1], "endless");
            level = endless ? 1 : std::atoi(argv[i + 1]);
            ++i;
        } else if (i + 1 < argc && !std::strcmp(argv[i], "--from"))
            from = std::atoi(argv[++i]);
        else if (i + 1 < argc && !std::strcmp(argv[i], "--to"))
            to = std::atoi(argv[++i]);
        else if (i + 1 < argc && !std::strcmp(argv[i], "--trace"))
            trace = std::atoi(argv[++i]);
        else if (i + 1 < argc && !std::strcmp(argv[i], "--endless-frames"))
            endlessFrames = std::atoi(argv[++i]);
    }
    int stuck = 0;
    for (int seed = from; seed <= to; ++seed) {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmora-probe-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return 1;
        {
            App::Options o;
            o.headless = true;
            o.seed = uint32_t(seed);
            o.now = 1700000000;
            o.saveDir = pattern;
            o.noAds = true;
            Tools::Session::Settings s;
            s.level = level;
            s.endless = endless;
            s.autoplay.runs = 1;
            s.autoplay.watchFaults = true;
            s.autoplay.pilot.steer = steer;
            Tools::Session session(o, s, nullptr);
            if (!session.Start()) return 1;
            bool ended = false;
            session.GetAutoplay().onRun = [&](const Tools::RunRecord&) { ended = true; };
            const Tools::FaultWatch* watch = session.GetAutoplay().Faults();
            int frames = 0;
            while (!ended && frames < 2000000) {
                session.Step();
                ++frames;
                if (trace > 0 && frames % trace == 0)
                    if (auto* ball = session.Game().controller->character) {
                        std::printf("frame %d\n", frames);
                        Tools::ReportBall(*ball, session.GetRuntime().GetServices().physics);
                    }
                if (watch && watch->Stuck()) {
                    ++stuck;
                    std::printf("seed %d: stuck after %d frames\n", seed, frames);
                    // Two more frames show whether anything moves at all.
                    for (int k = 0; k < 3; ++k) {
                        if (auto* ball = session.Game().controller->character)
                            Tools::ReportBall(*ball, session.GetRuntime().GetServices().physics);
                        session.Step();
                    }
                    break;
                }
                if (endless && session.GetAutoplay().Log()->Last().frames >= endlessFrames) break;
            }
            if (watch && (watch->Counts().throughWall > 0 || watch->Counts().throughSurface > 0))
                std::printf("seed %d: through a surface %d, out through a wall %d\n", seed,
                            watch->Counts().throughSurface, watch->Counts().throughWall);
        }
        std::error_code ec;
        std::filesystem::remove_all(pattern, ec);
    }
    std::printf("%d stuck\n", stuck);
    return 0;
}
