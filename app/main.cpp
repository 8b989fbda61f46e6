// velmora: flags, backend choice, scene build, loop.
#include <csignal>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/PathCheck.h"
#include "game/core/BcData.h"
#include "game/core/Controller.h"
#include "game/scene/GameScene.h"
#include "runtime/FreeGames.h"
#include "runtime/Options.h"
#include "runtime/Runtime.h"
#include "tools/autopilot/Session.h"

#ifndef VELMORA_VERSION
#define VELMORA_VERSION "0.0.0"
#endif

namespace {

// --autoplay: the autopilot plays --levels runs (headless: one unless told; in the window: on
// until it closes) and prints one line per run.
int Autoplay(const App::Options& options) {
    Tools::Session::Settings s;
    s.autoplay.runs = options.levels.value_or(options.headless ? 1 : 0);
    s.endless = options.endless;
    s.out = stdout;
    Tools::Session session(options, s);
    if (!session.Start()) return 1;
    App::Runtime& runtime = session.GetRuntime();
    if (runtime.Recording()) App::PathCheck::Add(runtime.GetScene(), *session.Game().controller, runtime);
    return runtime.Finish(session.Run());
}

int Play(const App::Options& options) {
    App::Runtime runtime(options);
    const bool started = runtime.Start([&](Engine::Scene& scene) {
        runtime.Draw();  // the screen's size, which the steering's scale is made from
        Korvo::Application::Scene::GameScene game = Korvo::Application::Scene::BuildGameScene(scene);
        // A replay's game type is the recording's.
        if (runtime.GetOptions().endless)
            game.controller->ChangeGameType(Korvo::Application::BcData::ENDLESS);
        // The desktop opens the advertised games' own pages, not phone store pages.
        App::OfferFreeGames(runtime, *game.controller);
        if (runtime.Recording() || runtime.Replaying()) {
            App::PathCheck& check = App::PathCheck::Add(scene, *game.controller, runtime);
            // A replay prints its runs as --autoplay does, to set beside the recorded ones.
            if (runtime.Replaying())
                check.onRun = [](const Tools::RunRecord& r) {
                    char line[App::ReplayFile::kMaxRunLine + 1];
                    r.Format(line, sizeof line);
                    std::printf("%s\n", line);
                    std::fflush(stdout);
                };
        }
    });
    if (!started) return 1;
    return runtime.Finish(runtime.Run());
}

}  // namespace

int main(int argc, char** argv) {
    // Past a file size limit (ulimit -f) a write fails instead of killing the game, so the save
    // and the recording say why they were not written, as on a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
    std::vector<std::string> args(argv + 1, argv + argc);
    App::ParseResult parsed = App::ParseOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "velmora: %s\n%s", parsed.error.c_str(), App::Usage().c_str());
        return 2;
    }
    const App::Options& options = parsed.options;
    if (options.version) {
        std::printf("velmora %s\n", VELMORA_VERSION);
        return 0;
    }
    if (options.help) {
        std::printf("velmora %s\n%s", VELMORA_VERSION, App::Usage().c_str());
        return 0;
    }
    try {
        return options.autoplay ? Autoplay(options) : Play(options);
    } catch (const App::StartError& e) {
        std::fprintf(stderr, "velmora: %s\n", e.what());
        return e.ExitCode();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "velmora: %s\n", e.what());
        return 1;
    }
}
