#include "game/core/Control.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "framework/helpers/NodePhysics.h"
#include "framework/helpers/NodeTransform.h"
#include "framework/utils/Math.h"
#include "game/core/Controller.h"

namespace Korvo::Application {

bool Control::InGame() const {
    return controller && controller->state == Controller::GAME;
}

bool Control::BallCreated() const {
    return controller && controller->ball && controller->ball->states.create;
}

float Control::Mapped(const Engine::PointerEventData& pointer) const {
    return (pointer.position.x - controller->GetWidth() * 0.5f) / scale;
}

void Control::OnPointerDown(const Engine::PointerEventData& pointer) {
    if (!InGame() || !controller->ball) return;
    bind = true;
    position = controller->ball->GetTransform().GetPosition().x - Mapped(pointer);
}

void Control::OnPointerMove(const Engine::PointerEventData& pointer) {
    if (!InGame() || !bind || !BallCreated()) return;
    state = true;
    current = {position + Mapped(pointer), 0};
    destination = controller->ball->GetTransform().GetPosition().x - current.x;
    direction = destination < 0;
    step = Math::Abs(destination) / factor;
}

namespace {
// What float rounding may leave of a glide that has arrived, as a share of a step: without it a
// glide of 2 in steps of 1/3 can end one step past its target.
constexpr float kArrived = 1e-3f;
// Room left between the ball and a solid side it is steered against, and how steep a face
// must be to stop it (the sideways share of its normal).
constexpr float kSideSkin = 0.02f;
constexpr float kSteepSide = 0.5f;
// Height of the ball's upper side, as a share of its radius above the centre.
constexpr float kUpperSide = 0.7f;
// Above this upward share of its normal a face is a floor, which the ball climbs.
constexpr float kFacingUp = 0.05f;

// The first solid side along a ray: a hazard is there to be run into.
bool SolidSide(const Engine::GameObject& ball, Engine::Vector3 from, float sign, float length,
               Engine::RaycastHit& hit) {
    return Node_Physics::Raycast(from, {sign, 0, 0}, length, hit) && hit.gameObject &&
           hit.gameObject != &ball && std::fabs(hit.normal.x) >= kSteepSide &&
           !hit.gameObject->CompareTag("DANGER");
}
}  // namespace

float Control::Across(const Korvo::Node* ball, Engine::Vector3 at, float dx) const {
    if (dx == 0) return 0;
    const auto* sphere = ball->GetGameObject().GetComponent<Engine::SphereCollider>();
    const float radius = sphere ? sphere->radius * std::fabs(ball->GetTransform().GetLocalScale().x) : 0.0f;
    const float sign = dx > 0 ? 1.0f : -1.0f;
    const float length = std::fabs(dx) + radius;
    float made = std::fabs(dx);
    Engine::RaycastHit hit;
    // At the centre's height; a floor that curves up is climbed (the physics lifts the ball onto it).
    if (SolidSide(ball->GetGameObject(), at, sign, length, hit))
        made = Math::Min(made, Math::Max(0.0f, hit.distance - radius - kSideSkin));
    // A side that faces sideways or down (a rim narrowing downwards) meets the ball's upper half
    // before its middle: the ball stops where it would touch that face's plane.
    const float height = kUpperSide * radius;
    if (SolidSide(ball->GetGameObject(), {at.x, at.y + height, at.z}, sign, length, hit) &&
        hit.normal.y < kFacingUp) {
        const float reach = (radius + height * hit.normal.y) / std::fabs(hit.normal.x);
        made = Math::Min(made, Math::Max(0.0f, hit.distance - reach - kSideSkin));
    }
    return sign * made;
}

void Control::UpdateGame() {
    if (!BallCreated()) return;
    Korvo::Node* ball = controller->ball;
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
    // Placed directly, the ball would pass through the side of a piece beside it: it stops there.
    x = at.x + Across(ball, at, Math::Range(x, -elementPositionRange, elementPositionRange) - at.x);
    Node_Position::SetPosition(ball, x, at.y, at.z);
    // The steering alone places the ball across: a sideways push from a plate's edge or a curved
    // floor would otherwise carry it on, frame after frame, against the finger.
    Node_Physics::SetVelocityX(ball, 0);
    if (Korvo::Node* rig = controller->cameras.parent) {
        float follow = Math::Range(x, -cameraPositionRange, cameraPositionRange) * cameraPositionFactor;
        Node_Position::SetPosition(rig, Math::Range(follow, -cameraPositionRange, cameraPositionRange), at.y,
                                   at.z);
    }
}

void Control::OnPointerUp() {
    Reset();
}

void Control::Reset() {
    bind = false;
    destination = 0;
    step = 0;
}

void Control::OnMenu() {
    Reset();
}
void Control::OnFinish() {
    Reset();
}
void Control::OnLose() {
    Reset();
}

}  // namespace Korvo::Application
