#pragma once
// The game's side of --record and --replay: after every frame it follows the runs as the
// autopilot's run log does and tells the runtime each run's line as it ends and the hash of the
// ball's whole path so far (every frame of every run, as the run log hashes one run). A replay
// is held against the recording by these.
#include <functional>
#include <optional>

#include "engine/core/Behaviour.h"
#include "tools/autopilot/RunLog.h"

namespace Engine {
class Scene;
}
namespace Korvo::Application {
class Controller;
}

namespace App {

class Runtime;

class PathCheck : public Engine::Behaviour {
public:
    // Adds one to the scene, after the game is built; the controller and runtime must outlive it.
    static PathCheck& Add(Engine::Scene& scene, const Korvo::Application::Controller& controller,
                          Runtime& runtime);

    // Each run as it ends.
    std::function<void(const Tools::RunRecord&)> onRun;

    void LateUpdate() override;

private:
    const Korvo::Application::Controller* controller = nullptr;
    Runtime* runtime = nullptr;
    std::optional<Tools::RunLog> log;
    uint64_t hash = Tools::RunLog::kHashStart;
};

}  // namespace App
