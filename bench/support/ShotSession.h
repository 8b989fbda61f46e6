#pragma once
// The real game scene at 540 x 960 for the picture harnesses: `NAME OUTDIR [LANGUAGE]` on the
// command line, a fresh save folder, seed 4 and a fixed wall clock, so pictures repeat.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "game/scene/GameScene.h"
#include "runtime/Runtime.h"

namespace Bench {

class ShotSession {
public:
    // `adjust` may change the options before the runtime starts.
    ShotSession(int argc, char** argv, const char* name,
                const std::function<void(App::Options&)>& adjust = {});

    // False after a usage error or a failed start; then main returns ExitCode().
    bool Ready() const { return ready; }
    int ExitCode() const { return exitCode; }

    Korvo::Application::Controller& Controller() { return *game.controller; }
    const Korvo::Application::Scene::GameScene& Game() const { return game; }
    App::Runtime& Runtime() { return *runtime; }

    // Logic frames, each drawn.
    void Run(int frames);
    // Writes OUTDIR/NAME[_LANGUAGE].png of the current state.
    void Shot(const char* name);

private:
    std::filesystem::path out;
    std::string suffix;
    std::unique_ptr<App::Runtime> runtime;
    Korvo::Application::Scene::GameScene game;
    bool ready = false;
    int exitCode = 0;
};

}  // namespace Bench
