#include "tools/autopilot/FaultWatch.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "framework/node/Node.h"
#include "game/ball/Character.h"
#include "game/core/BcData.h"
#include "game/core/Controller.h"

namespace Tools {

using Korvo::Application::BcData;
using Korvo::Application::Controller;

namespace {
// A piece that moves itself (a moving plate or disk) may sweep into the ball's path: that is
// the piece passing the ball, not the ball passing through it.
bool Moving(const Engine::GameObject& object) {
    for (const Engine::Transform* t = &object.GetTransform(); t; t = t->GetParent())
        if (const auto* node = t->GetGameObject().GetComponent<Korvo::Node>())
            for (const auto& sequence : node->GetTweens())
                if (sequence.IsPlaying()) return true;
    return false;
}
}  // namespace

void FaultWatch::NewRun() {
    inRun = true;
    hasLast = false;
    surfaceSeen = wallSeen = stuckNow = false;
    frames = 0;
    windowStart = 0;
    windowZ = 0;
}

void FaultWatch::Frame() {
    if (controller.state != Controller::GAME) {
        inRun = false;
        return;
    }
    if (!inRun) NewRun();
    const Korvo::Application::Character* ball = controller.character;
    if (!ball || !ball->states.create || controller.pause) return;
    ++frames;
    const Engine::Vector3 at = ball->GetTransform().GetPosition();

    // The path of the centre since the last frame; a solid face across it was passed through.
    if (hasLast) {
        const Engine::Vector3 step = at - last;
        const float length = std::sqrt(step.x * step.x + step.y * step.y + step.z * step.z);
        Engine::RaycastHit hit;
        if (length > 1e-4f && physics.Raycast(last, step / length, length, hit) && hit.gameObject &&
            hit.gameObject != &ball->GetGameObject() && !hit.gameObject->CompareTag("DANGER") &&
            !Moving(*hit.gameObject)) {
            if (hit.normal.y > 0.5f && !surfaceSeen) {
                surfaceSeen = true;
                ++faults.throughSurface;
            } else if (std::fabs(hit.normal.x) > 0.5f && !wallSeen) {
                wallSeen = true;
                ++faults.throughWall;
            }
        }
    }
    last = at;
    hasLast = true;

    if (stuckNow || !controller.counter) return;
    const BcData& counter = *controller.counter;
    bool stuck = false;
    if (counter.gameType == BcData::ENDLESS) {
        if (frames - windowStart >= kStuckWindow) {
            stuck = at.z - windowZ < kEndlessProgress;
            windowStart = frames;
            windowZ = at.z;
        }
    } else {
        const float expected = counter.values.levelDistance / kExpectedSpeed * 60;
        stuck = float(frames) > kStuckFactor * expected;
    }
    if (stuck) {
        stuckNow = true;
        ++faults.stuck;
    }
}

}  // namespace Tools
