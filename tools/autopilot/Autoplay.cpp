#include "tools/autopilot/Autoplay.h"

#include "engine/input/Input.h"
#include "game/core/Controller.h"

namespace Tools {

void Autoplay::Setup(const Korvo::Application::Scene::GameScene& scene, Engine::Input& input,
                     const Engine::UI::CanvasLayout& layout, Settings s, Engine::PhysicsWorld* physics) {
    settings = s;
    pilot.emplace(
        scene, [&input](const Engine::InputEvent& e) { input.Queue(e); }, s.pilot, &layout);
    log.emplace(*scene.controller);
    if (s.watchFaults && physics) faults.emplace(*scene.controller, *physics);
}

void Autoplay::Update() {
    if (pilot && !done) pilot->Frame();
}

void Autoplay::LateUpdate() {
    if (!log || done) return;
    if (faults) faults->Frame();
    if (!log->Frame()) return;
    if (onRun) onRun(log->Last());
    if (settings.runs > 0 && log->Runs() >= settings.runs) {
        done = true;
        if (onDone) onDone();
    }
}

}  // namespace Tools
