#include "app/PathCheck.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/ball/Character.h"
#include "game/core/Controller.h"
#include "runtime/Runtime.h"

namespace App {

PathCheck& PathCheck::Add(Engine::Scene& scene, const Korvo::Application::Controller& c, Runtime& r) {
    PathCheck& check = scene.CreateObject("PathCheck").AddComponent<PathCheck>();
    check.controller = &c;
    check.runtime = &r;
    check.log.emplace(c);
    r.SetPathHash(check.hash);
    return check;
}

void PathCheck::LateUpdate() {
    if (!log) return;
    // The frames the run log hashes: in a run, the ball made, not paused.
    const Korvo::Application::Character* ball = controller->character;
    if (controller->state == Korvo::Application::Controller::GAME && ball && ball->states.create &&
        !controller->pause) {
        const Engine::Vector3 at = ball->GetTransform().GetPosition();
        hash = Tools::RunLog::Hash(hash, at.x, at.y, at.z);
        runtime->SetPathHash(hash);
    }
    if (!log->Frame()) return;
    char line[ReplayFile::kMaxRunLine + 1];
    log->Last().Format(line, sizeof line);
    runtime->CheckRun(line);
    if (onRun) onRun(log->Last());
}

}  // namespace App
