#include "framework/node/NodePause.h"

#include "framework/node/Node.h"

namespace Korvo {

void Node_Pause::Pause(Node* node) {
    if (!node || node->pause.state) return;
    node->pause.state = true;
    Engine::Rigidbody* rb = node->components.rigidBody;
    node->pause.velocity = rb ? rb->velocity : Engine::Vector3{};
    node->pause.angularVelocity = rb ? rb->angularVelocity : Engine::Vector3{};
    if (rb) rb->SetSimulate(false);
    node->PauseTweens();
}

void Node_Pause::Resume(Node* node) {
    if (!node || !node->pause.state) return;
    node->pause.state = false;
    if (Engine::Rigidbody* rb = node->components.rigidBody) {
        rb->velocity = node->pause.velocity;
        rb->angularVelocity = node->pause.angularVelocity;
        rb->SetSimulate(true);
    }
    node->ResumeTweens();
}

int Node_Pool::GetPoolIndex(const Node* node) {
    return node->poolIndex;
}

int Node_Pool::SetPoolIndex(Node* node, int index) {
    node->poolIndex = index;
    return index;
}

}  // namespace Korvo
