#include "framework/helpers/NodePhysics.h"

#include "framework/node/Node.h"

namespace Korvo {

namespace {
Engine::Rigidbody* Body(Node* node) { return node->components.rigidBody; }
}  // namespace

Engine::Vector3 Node_Physics::GetVelocity(Node* node) {
    auto* rb = Body(node);
    return rb ? rb->velocity : Engine::Vector3{};
}

void Node_Physics::SetVelocity(Node* node, Engine::Vector3 v) {
    if (auto* rb = Body(node)) rb->velocity = v;
}

void Node_Physics::SetVelocity(Node* node, double x, double y, double z) {
    SetVelocity(node, Engine::Vector3{float(x), float(y), float(z)});
}

void Node_Physics::SetVelocityX(Node* node, double x) {
    if (auto* rb = Body(node)) rb->velocity.x = float(x);
}

void Node_Physics::SetVelocityY(Node* node, double y) {
    if (auto* rb = Body(node)) rb->velocity.y = float(y);
}

void Node_Physics::SetVelocityZ(Node* node, double z) {
    if (auto* rb = Body(node)) rb->velocity.z = float(z);
}

Engine::Vector3 Node_Physics::GetAngularVelocity(Node* node) {
    auto* rb = Body(node);
    return rb ? rb->angularVelocity : Engine::Vector3{};
}

void Node_Physics::SetAngularVelocity(Node* node, Engine::Vector3 v) {
    if (auto* rb = Body(node)) rb->angularVelocity = v;
}

void Node_Physics::SetAngularVelocity(Node* node, double x, double y, double z) {
    SetAngularVelocity(node, Engine::Vector3{float(x), float(y), float(z)});
}

void Node_Physics::SetAngularVelocityX(Node* node, double x) {
    if (auto* rb = Body(node)) rb->angularVelocity.x = float(x);
}

void Node_Physics::SetAngularVelocityY(Node* node, double y) {
    if (auto* rb = Body(node)) rb->angularVelocity.y = float(y);
}

void Node_Physics::SetAngularVelocityZ(Node* node, double z) {
    if (auto* rb = Body(node)) rb->angularVelocity.z = float(z);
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

}  // namespace Korvo
