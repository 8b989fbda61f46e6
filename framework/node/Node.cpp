#include "framework/node/Node.h"

#include "engine/core/GameObject.h"
#include "framework/node/Pool.h"

namespace Korvo {

Node* Node::Create(bool action) {
    if (states.create) return this;
    states.create = true;
    GetGameObject().SetActive(true);
    if (action) {
        if (Engine::Rigidbody* rb = components.rigidBody) {
            rb->velocity = {};
            rb->angularVelocity = {};
        }
        OnCreate();
    }
    return this;
}

void Node::Destroy(bool action) {
    if (action && !states.create) return;
    states.create = false;
    GetGameObject().SetActive(false);  // the disabled hook stops the non-button sequences
    if (states.pool && pool) pool->Destroy(poolIndex);
    if (action) {
        StopTweens(true);
        OnDestroy();
    }
}

void Node::Awake() {
    FillComponents();
    OnStart();
}

void Node::Start() {
    StartDecision();
}

void Node::StartDecision() {
    if (states.create || autocreate)
        Create(true);
    else
        Destroy(false);
}

void Node::OnDisable() {
    StopTweens(false);
}

}  // namespace Korvo
