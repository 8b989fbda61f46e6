#pragma once
// The base of every scene object of the game: a created/destroyed state separate from
// construction, owned tweens, pause, and pool membership.
#include "engine/core/Math.h"
#include "framework/node/Tweener.h"

namespace Korvo {

class Pool;

class Node : public Tweener {
public:
    struct Pause {
        bool state = false;
        Engine::Vector3 velocity;
        Engine::Vector3 angularVelocity;
    };
    struct States {
        bool create = false;
        bool pool = false;
    };

    // Makes the node live; returns it so calls chain.
    Node* Create(bool action);
    void Destroy(bool action);

    bool autocreate = false;
    int poolIndex = 0;
    Pool* pool = nullptr;
    Pause pause;
    States states;

    // Engine hooks.
    void Awake() override;
    void Start() override;
    void OnDisable() override;

protected:
    // Runs once, when the object first wakes, after the component cache is filled.
    virtual void OnStart() {}
    virtual void OnCreate() {}
    virtual void OnDestroy() {}
    // The start decision: created or auto-created nodes go live, the others start inactive.
    void StartDecision();
};

}  // namespace Korvo
