#include "game/core/Control.h"

#include "engine/core/Transform.h"
#include "framework/helpers/NodePhysics.h"
#include "framework/helpers/NodeTransform.h"
#include "framework/utils/Math.h"
#include "game/ball/Character.h"
#include "game/core/Controller.h"

namespace Korvo::Application {

bool Control::InGame() const { return controller && controller->state == Controller::GAME; }

bool Control::BallCreated() const {
    return controller && controller->character && controller->character->states.create;
}

float Control::Mapped() const {
    return (controller->GetMousePosition().x - controller->GetWidth() * 0.5f) / scale;
}

void Control::OnPointerDown() {
    if (!InGame() || !controller->character) return;
    bind = true;
    position = controller->character->GetTransform().GetPosition().x - Mapped();
}

void Control::OnPointerMove() { OnPointerUpdate(); }

void Control::OnPointerUpdate() {
    if (!InGame() || !bind || !BallCreated()) return;
    state = true;
    current = {position + Mapped(), 0};
    destination = controller->character->GetTransform().GetPosition().x - current.x;
    direction = destination < 0;
    step = Math::Abs(destination) / factor;
}

namespace {
// What float rounding may leave of a glide that has arrived, as a share of a step: without it a
// glide of 2 in steps of 1/3 can end one step past its target.
constexpr float kArrived = 1e-3f;
}  // namespace

void Control::UpdateGame() {
    if (!BallCreated()) return;
    Character* ball = controller->character;
    Engine::Vector3 at = ball->GetTransform().GetPosition();
    float x = at.x;
    if (state) {
        if (direction) {
            destination += step;
            x += step;
            if (destination >= -step * kArrived) state = false;
        } else {
            destination -= step;
            x -= step;
            if (destination <= step * kArrived) state = false;
        }
    }
    Node_Position::SetPosition(ball, Math::Range(x, -elementPositionRange, elementPositionRange), at.y, at.z);
    // The steering alone places the ball across: a sideways push from a plate's edge or a curved
    // floor would otherwise carry it on, frame after frame, against the finger.
    Node_Physics::SetVelocityX(ball, 0);
    if (Korvo::Node* rig = controller->cameras.parent) {
        float follow = Math::Range(x, -cameraPositionRange, cameraPositionRange) * cameraPositionFactor;
        Node_Position::SetPosition(rig, Math::Range(follow, -cameraPositionRange, cameraPositionRange), at.y, at.z);
    }
}

void Control::OnPointerUp() { Reset(); }

void Control::Reset() {
    bind = false;
    destination = 0;
    step = 0;
}

void Control::OnMenu() { Reset(); }
void Control::OnFinish() { Reset(); }
void Control::OnLose() { Reset(); }

}  // namespace Korvo::Application
