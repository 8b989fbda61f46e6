#include "framework/helpers/NodePhysics.h"

#include "engine/core/Services.h"
#include "engine/physics/PhysicsWorld.h"
#include "framework/node/Node.h"

namespace Korvo {

namespace {
using Engine::Vector3;
using VectorField = Vector3 Engine::Rigidbody::*;

Engine::Rigidbody* Body(Node* node) {
    return node->components.rigidBody;
}

Vector3 Get(Node* node, VectorField field) {
    auto* rb = Body(node);
    return rb ? rb->*field : Vector3{};
}

void Set(Node* node, VectorField field, Vector3 v) {
    if (auto* rb = Body(node)) rb->*field = v;
}

// One axis of the field; the other two kept.
void SetAxis(Node* node, VectorField field, float Vector3::*axis, double value) {
    if (auto* rb = Body(node)) (rb->*field).*axis = float(value);
}

constexpr VectorField kLinear = &Engine::Rigidbody::velocity;
constexpr VectorField kAngular = &Engine::Rigidbody::angularVelocity;
}  // namespace

Vector3 Node_Physics::GetVelocity(Node* node) {
    return Get(node, kLinear);
}
void Node_Physics::SetVelocity(Node* node, Vector3 v) {
    Set(node, kLinear, v);
}
void Node_Physics::SetVelocity(Node* node, double x, double y, double z) {
    Set(node, kLinear, {float(x), float(y), float(z)});
}
void Node_Physics::SetVelocityX(Node* node, double x) {
    SetAxis(node, kLinear, &Vector3::x, x);
}
void Node_Physics::SetVelocityY(Node* node, double y) {
    SetAxis(node, kLinear, &Vector3::y, y);
}
void Node_Physics::SetVelocityZ(Node* node, double z) {
    SetAxis(node, kLinear, &Vector3::z, z);
}

Vector3 Node_Physics::GetAngularVelocity(Node* node) {
    return Get(node, kAngular);
}
void Node_Physics::SetAngularVelocity(Node* node, Vector3 v) {
    Set(node, kAngular, v);
}
void Node_Physics::SetAngularVelocity(Node* node, double x, double y, double z) {
    Set(node, kAngular, {float(x), float(y), float(z)});
}
void Node_Physics::SetAngularVelocityX(Node* node, double x) {
    SetAxis(node, kAngular, &Vector3::x, x);
}
void Node_Physics::SetAngularVelocityY(Node* node, double y) {
    SetAxis(node, kAngular, &Vector3::y, y);
}
void Node_Physics::SetAngularVelocityZ(Node* node, double z) {
    SetAxis(node, kAngular, &Vector3::z, z);
}

void Node_Physics::ResetVelocity(Node* node) {
    SetVelocity(node, Engine::Vector3{});
    SetAngularVelocity(node, Engine::Vector3{});
}

void Node_Physics::SetForce(Node* node, double x, double y, double z) {
    if (auto* rb = Body(node)) rb->AddForce({float(x), float(y), float(z)});
}

void Node_Physics::SetTorque(Node* node, double x, double y, double z) {
    if (auto* rb = Body(node)) rb->AddTorque({float(x), float(y), float(z)});
}

void Node_Physics::SetExplosionForce(Node* node, Engine::Vector3 position, double radius, double power) {
    if (auto* rb = Body(node)) rb->AddExplosionForce(float(power), position, float(radius));
}

bool Node_Physics::GetGravity(Node* node) {
    auto* rb = Body(node);
    return rb && rb->useGravity;
}

void Node_Physics::SetGravity(Node* node, bool state) {
    if (auto* rb = Body(node)) rb->useGravity = state;
}

bool Node_Physics::GetSimulate(Node* node) {
    auto* rb = Body(node);
    return rb && rb->GetSimulate();
}

void Node_Physics::SetSimulate(Node* node, bool state) {
    if (auto* rb = Body(node)) rb->SetSimulate(state);
}

void Node_Physics::SetWorldGravity(Engine::Vector3 gravity) {
    if (Engine::PhysicsWorld* physics = Engine::Services::Current().physics) physics->SetGravity(gravity);
}

bool Node_Physics::Raycast(Engine::Vector3 origin, Engine::Vector3 direction, double distance,
                           Engine::RaycastHit& hit) {
    Engine::PhysicsWorld* physics = Engine::Services::Current().physics;
    return physics && physics->Raycast(origin, direction, float(distance), hit);
}

}  // namespace Korvo
