// velmora_soak: seeded levels played headless by the autopilot, in sessions that take turns
// between the level and the endless types on one save folder, with the store, rewards and revive
// actions of SoakDriver between runs. The resident memory (and, under ASan, the live heap) is
// sampled at the start and at the end of every run; after the warm-up it may not grow past the
// margin. Each session ends with a leak check when LeakSanitizer is in.
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/ball/Character.h"
#include "game/core/BcData.h"
#include "game/core/Controller.h"
#include "runtime/Options.h"
#include "tools/autopilot/Session.h"
#include "tools/soak/BallReport.h"
#include "tools/soak/SoakDriver.h"

extern "C" {
// Present only in sanitizer builds.
size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));
int __lsan_do_recoverable_leak_check() __attribute__((weak));
}

namespace {

struct Settings {
    int levels = 0;
    uint32_t seed = 1;
    std::string saveDir;
    int64_t now = 1800000000;
    int sessionRuns = 0;  // 0: from the levels
    double marginMb = 0;  // 0: 10% of the warm memory plus 16 MB
};

struct Sample {
    int runs;
    double rssMb;
    double heapMb;
};

double ResidentMb() {
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double HeapMb() {
    return __sanitizer_get_current_allocated_bytes
               ? double(__sanitizer_get_current_allocated_bytes()) / (1024.0 * 1024.0)
               : 0;
}

template <class T>
bool Number(const char* text, T& out) {
    const std::string s(text);
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

bool Parse(int argc, char** argv, Settings& s) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        const char* v = argv[i + 1];
        bool ok = true;
        if (a == "--levels")
            ok = Number(v, s.levels) && s.levels > 0;
        else if (a == "--seed")
            ok = Number(v, s.seed);
        else if (a == "--save-dir")
            s.saveDir = v;
        else if (a == "--now")
            ok = Number(v, s.now);
        else if (a == "--session")
            ok = Number(v, s.sessionRuns) && s.sessionRuns > 0;
        else if (a == "--margin-mb")
            ok = Number(v, s.marginMb) && s.marginMb > 0;
        else
            ok = false;
        if (!ok) return false;
    }
    return argc % 2 == 1 && s.levels > 0 && !s.saveDir.empty();
}

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each run's line as it ends, into a log too
    Settings s;
    if (!Parse(argc, argv, s)) {
        std::fprintf(
            stderr,
            "usage: velmora_soak --levels N --save-dir DIR [--seed S] [--now EPOCH] [--session RUNS] "
            "[--margin-mb MB]\n");
        return 2;
    }
    const int perSession = s.sessionRuns > 0 ? s.sessionRuns : std::clamp(s.levels / 10, 3, 100);
    // Two level sessions and an endless one have each built what they keep.
    const int warmup = 3 * perSession;
    std::vector<Sample> samples{{0, ResidentMb(), HeapMb()}};
    std::printf("memory: start rss %.1f MB heap %.1f MB\n", samples[0].rssMb, samples[0].heapMb);

    Tools::SoakDriver::Counts total;
    int runs = 0, won = 0, leaks = 0, capped = 0, stuck = 0;
    int64_t now = s.now;
    try {
        for (int k = 0; runs < s.levels; ++k) {
            const bool endless = k % 3 == 2;
            const int count = std::min(perSession, s.levels - runs);
            App::Options o;
            o.headless = true;
            o.seed = s.seed + uint32_t(k);
            o.saveDir = s.saveDir;
            o.now = now;
            Tools::Session::Settings ss;
            ss.autoplay.runs = count;
            ss.endless = endless;
            Tools::SoakDriver* driver = nullptr;
            {
                Tools::Session session(o, ss);
                if (!session.Start()) {
                    std::fprintf(stderr, "velmora_soak: the game did not start\n");
                    return 1;
                }
                Tools::Autoplay& autoplay = session.GetAutoplay();
                Engine::GameObject& pilot = autoplay.GetGameObject();
                Korvo::Application::Controller& controller = *session.Game().controller;
                driver = &pilot.GetScene().CreateObject("SoakDriver").AddComponent<Tools::SoakDriver>();
                driver->Setup(controller, pilot, session.GetRuntime().GetClock(), now);
                autoplay.onRun = [&](const Tools::RunRecord& r) {
                    char line[200];
                    r.Format(line, sizeof line);
                    ++runs;
                    won += r.won;
                    samples.push_back({runs, ResidentMb(), HeapMb()});
                    std::printf("run %d: %s rss %.1f MB heap %.1f MB\n", runs, line, samples.back().rssMb,
                                samples.back().heapMb);
                };
                // A run that never ends (a stuck ball the autopilot cannot leave) must not hold the soak.
                const uint64_t cap = uint64_t(count) * 30000;
                uint64_t frames = 0;
                while (!autoplay.Done() && frames < cap && !driver->Stuck()) {
                    session.Step();
                    ++frames;
                }
                if (driver->Stuck()) {
                    // The player closes the game; the next session goes on from the save.
                    ++stuck;
                    const Engine::Vector3 at = controller.character
                                                   ? controller.character->GetTransform().GetPosition()
                                                   : Engine::Vector3{};
                    std::printf(
                        "session %d: run %d stuck in play for five minutes at level %d%s, ball at (%.1f, "
                        "%.1f, %.1f)\n",
                        k, runs + 1, controller.counter ? controller.counter->values.level : 0,
                        endless ? " endless" : "", at.x, at.y, at.z);
                    if (controller.character)
                        Tools::ReportBall(*controller.character, session.GetRuntime().GetServices().physics);
                } else if (!autoplay.Done()) {
                    ++capped;
                    std::printf(
                        "session %d: stopped after %llu frames in state %d (driver step %d) with runs to "
                        "go\n",
                        k, static_cast<unsigned long long>(frames), int(controller.state), driver->Step());
                }
                const Tools::SoakDriver::Counts& c = driver->GetCounts();
                total.promotions += c.promotions;
                total.finishes += c.finishes;
                total.presents += c.presents;
                total.spins += c.spins;
                total.storeVisits += c.storeVisits;
                total.purchases += c.purchases;
                total.selections += c.selections;
                total.reviveOffers += c.reviveOffers;
                total.reviveVideos += c.reviveVideos;
                total.revivesTaken += c.revivesTaken;
                total.letGo += c.letGo;
                total.timeouts += c.timeouts;
                now = driver->Now();
                std::printf("session %d (%s, seed %u): %d frames\n", k, endless ? "endless" : "levels",
                            *o.seed, int(frames));
            }
            if (__lsan_do_recoverable_leak_check && __lsan_do_recoverable_leak_check() != 0) ++leaks;
            const Sample& inGame = samples.back();
            std::printf(
                "memory: after run %d rss %.1f MB heap %.1f MB; with the game closed rss %.1f MB heap %.1f "
                "MB\n",
                runs, inGame.rssMb, inGame.heapMb, ResidentMb(), HeapMb());
            std::fflush(stdout);
            if (capped > 0) break;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "velmora_soak: %s\n", e.what());
        return 1;
    }

    std::printf(
        "soak: %d runs, %d won; daily rewards %d, finishes %d, presents %d, wheel spins %d, store visits %d, "
        "purchases %d, "
        "selections %d, revive offers %d, revive videos %d, revives taken %d, long runs let go %d, timeouts "
        "%d\n",
        runs, won, total.promotions, total.finishes, total.presents, total.spins, total.storeVisits,
        total.purchases, total.selections, total.reviveOffers, total.reviveVideos, total.revivesTaken,
        total.letGo, total.timeouts);
    int status = 0;
    if (stuck > 0) {
        std::printf("soak: FAILED, %d run(s) stuck in play\n", stuck);
        status = 1;
    }
    if (capped > 0) {
        std::printf("soak: FAILED, a session did not finish its runs\n");
        status = 1;
    }
    if (leaks > 0) {
        std::printf("soak: FAILED, %d session(s) leaked\n", leaks);
        status = 1;
    }
    const Sample& last = samples.back();
    auto warm =
        std::find_if(samples.begin(), samples.end(), [&](const Sample& x) { return x.runs >= warmup; });
    if (warm == samples.end() || warm == samples.end() - 1) {
        std::printf(
            "memory: end rss %.1f MB heap %.1f MB; too few runs after the warm-up (%d) to check growth\n",
            last.rssMb, last.heapMb, warmup);
        return status;
    }
    // The warm-up's peak, over sessions of both types (an endless run holds more than a level).
    double base = 0, peak = 0;
    for (auto it = samples.begin(); it != samples.end(); ++it) {
        double& top = it <= warm ? base : peak;
        top = std::max(top, it->rssMb);
    }
    const double margin = s.marginMb > 0 ? s.marginMb : base * 0.10 + 16;
    std::printf(
        "memory: end rss %.1f MB heap %.1f MB; warm-up (to run %d) peak rss %.1f MB, after it peak %.1f MB, "
        "margin %.1f MB, heap %.1f -> %.1f MB\n",
        last.rssMb, last.heapMb, warm->runs, base, peak, margin, warm->heapMb, last.heapMb);
    if (peak > base + margin) {
        std::printf("soak: FAILED, resident memory grew by %.1f MB after the warm-up\n", peak - base);
        status = 1;
    }
    return status;
}
