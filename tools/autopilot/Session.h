#pragma once
// A game run by the autopilot on the runtime: the game scene, the autopilot in it, and the
// runs' lines. The command line's --autoplay, the tests and the benchmarks all play this way.
#include <cstdio>
#include <optional>

#include "game/scene/GameScene.h"
#include "runtime/Runtime.h"
#include "tools/autopilot/Autoplay.h"

namespace Tools {

class Session {
public:
    struct Settings {
        Autoplay::Settings autoplay;
        int level = 0;             // start at this level instead of the saved one; 0 keeps it
        bool endless = false;      // the menu's endless choice, before the first run
        std::FILE* out = nullptr;  // one line per run, when set
    };

    // The runtime is made here; a named data folder that cannot be used throws App::StartError.
    Session(const App::Options& options, Settings settings, std::FILE* log = stderr);

    // Builds the game and puts the autopilot in it; false when nothing can draw.
    bool Start();
    // Logic frames, as fast as they go.
    void Step(int frames = 1);
    // Headless: steps until the runs are played (or --frames); windowed: the runtime's loop,
    // which ends with the runs. Returns the process exit code.
    int Run();

    App::Runtime& GetRuntime() { return runtime; }
    const Korvo::Application::Scene::GameScene& Game() const { return game; }
    Autoplay& GetAutoplay() { return *autoplay; }

private:
    void OnRun(const RunRecord& record);

    Settings settings;
    App::Runtime runtime;
    Korvo::Application::Scene::GameScene game;
    Autoplay* autoplay = nullptr;
};

}  // namespace Tools
