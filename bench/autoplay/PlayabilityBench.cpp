// Playability: over many seeds per level, how often the autopilot wins at levels 1, 5, 10, 20
// and 30 and how far it gets in the endless type; the same with no steering at all; and the
// faults that must never happen (the ball through a surface it was above, a run stuck for
// more than three times its expected length, the ball out sideways through a wall).
// Figures only; nothing is asserted.
//   velmora_playability_bench [--seeds N] [--levels 1,5,10,20,30,endless] [--endless-frames F]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/autoplay/BenchSupport.h"
#include "tools/autopilot/Session.h"

namespace {

using namespace AutoplayBench;

struct Tally {
    int runs = 0, won = 0;
    double distance = 0;
    int capped = 0;  // endless runs still going at the frame cap
    Tools::FaultWatch::Faults faults;
};

struct Level {
    int number;
    bool endless;
};

void PlaySeed(const Level& level, uint32_t seed, bool steer, int endlessFrames, Tally& t) {
    SaveDir save;
    Tools::Session::Settings s;
    s.level = level.endless ? 1 : level.number;
    s.endless = level.endless;
    s.autoplay.runs = 1;
    s.autoplay.watchFaults = true;
    s.autoplay.pilot.steer = steer;
    Tools::Session session(Seeded(save, seed), s, nullptr);
    if (!session.Start()) return;
    Tools::RunRecord record;
    bool ended = false;
    session.GetAutoplay().onRun = [&](const Tools::RunRecord& r) {
        record = r;
        ended = true;
    };
    const Tools::FaultWatch* watch = session.GetAutoplay().Faults();
    int frames = 0;
    while (!ended) {
        session.Step();
        ++frames;
        if (watch && watch->Stuck()) break;
        if (level.endless && session.GetAutoplay().Log()->Last().frames >= endlessFrames) {
            ++t.capped;
            record = session.GetAutoplay().Log()->Last();
            break;
        }
        if (frames > 2000000) break;
    }
    ++t.runs;
    t.won += ended && record.won;
    t.distance += record.distance;
    if (watch) {
        t.faults.throughSurface += watch->Counts().throughSurface;
        t.faults.throughWall += watch->Counts().throughWall;
        t.faults.stuck += watch->Counts().stuck;
    }
}

std::vector<Level> ParseLevels(const char* text) {
    std::vector<Level> out;
    std::string all = text;
    size_t at = 0;
    while (at <= all.size()) {
        size_t comma = all.find(',', at);
        std::string item = all.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        if (item == "endless")
            out.push_back({1, true});
        else if (!item.empty())
            out.push_back({std::atoi(item.c_str()), false});
        if (comma == std::string::npos) break;
        at = comma + 1;
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    int seeds = 200, endlessFrames = 18000;
    std::vector<Level> levels = ParseLevels("1,5,10,20,30,endless");
    for (int i = 1; i + 1 < argc; ++i) {
        if (!std::strcmp(argv[i], "--seeds")) seeds = std::atoi(argv[i + 1]);
        if (!std::strcmp(argv[i], "--levels")) levels = ParseLevels(argv[i + 1]);
        if (!std::strcmp(argv[i], "--endless-frames")) endlessFrames = std::atoi(argv[i + 1]);
    }
    for (bool steer : {true, false}) {
        for (const Level& level : levels) {
            Tally t;
            for (int seed = 1; seed <= seeds; ++seed)
                PlaySeed(level, uint32_t(seed), steer, endlessFrames, t);
            const char* who = steer ? "autopilot" : "no steering";
            if (level.endless)
                std::printf("%-11s endless : %d runs, mean distance %.0f (%d still going after %d frames)",
                            who, t.runs, t.runs ? t.distance / t.runs : 0.0, t.capped, endlessFrames);
            else
                std::printf("%-11s level %2d: %d runs, %d won = %.1f%%, mean distance %.0f", who,
                            level.number, t.runs, t.won, t.runs ? 100.0 * t.won / t.runs : 0.0,
                            t.runs ? t.distance / t.runs : 0.0);
            std::printf("; faults: through a surface %d, stuck %d, out through a wall %d\n",
                        t.faults.throughSurface, t.faults.stuck, t.faults.throughWall);
            std::fflush(stdout);
        }
    }
    return 0;
}
