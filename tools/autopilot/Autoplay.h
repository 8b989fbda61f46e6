#pragma once
// The autopilot as a part of the scene, so any loop drives it (the window's, a headless run,
// a test's frame by frame): its frame hook looks and queues pointer events into the engine's
// input, and its late-frame hook, after everything else of the frame, follows the runs and
// reports each one as it ends.
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Behaviour.h"
#include "tools/autopilot/Autopilot.h"
#include "tools/autopilot/FaultWatch.h"
#include "tools/autopilot/RunLog.h"

namespace Engine {
class Input;
class PhysicsWorld;
}  // namespace Engine

namespace Tools {

class Autoplay : public Engine::Behaviour {
public:
    using RunEnded = std::function<void(const RunRecord&)>;

    struct Settings {
        Autopilot::Settings pilot;
        int runs = 0;              // stop after this many runs; 0 plays on
        bool watchFaults = false;  // needs `physics`
    };

    // Call once, right after adding the component. `input`, `layout` (where the canvases sit on
    // the screen) and `physics` must outlive it.
    void Setup(const Korvo::Application::Scene::GameScene& scene, Engine::Input& input,
               const Engine::UI::CanvasLayout& layout, Settings settings,
               Engine::PhysicsWorld* physics = nullptr);
    // Each run as it ends.
    RunEnded onRun;
    // Once, in the frame the last of `runs` runs has ended.
    std::function<void()> onDone;

    void Update() override;
    void LateUpdate() override;

    bool Done() const { return done; }
    const RunLog* Log() const { return log ? &*log : nullptr; }
    const FaultWatch* Faults() const { return faults ? &*faults : nullptr; }
    const Autopilot* Pilot() const { return pilot ? &*pilot : nullptr; }

private:
    Settings settings;
    std::optional<Autopilot> pilot;
    std::optional<RunLog> log;
    std::optional<FaultWatch> faults;
    bool done = false;
};

}  // namespace Tools
