#pragma once
// Turns a sideways drag into the ball's x: relative to where the finger went down, reached by
// a glide over `factor` frames. The camera rig follows part of the way. The finger comes as the
// touch area's pointer event; nothing here asks the input where it is.
#include "engine/core/Math.h"
#include "engine/core/Pointer.h"
#include "game/core/Entity.h"

namespace Korvo::Application {

class Control : public Entity {
public:
    bool bind = false;       // a drag began in GAME
    bool state = false;      // gliding
    bool direction = false;  // towards larger x
    Engine::Vector2 current;
    float step = 0;
    float position = 0;
    float destination = 0;

    // Authored.
    float scale = 1;   // screen pixels per world unit
    float factor = 1;  // frames a glide takes
    float elementPositionRange = 0;
    float cameraPositionRange = 0;
    float cameraPositionFactor = 0;

    virtual void OnPointerDown(const Engine::PointerEventData& pointer);
    virtual void OnPointerUp();
    // Every physics step while the finger holds the touch area: the glide aims afresh from
    // where the ball is now to where the finger is.
    virtual void OnPointerMove(const Engine::PointerEventData& pointer);
    virtual void OnMenu();
    virtual void OnFinish();
    virtual void OnLose();
    virtual void Reset();
    virtual void UpdateGame();

private:
    // The pointer's x in world units from the centre of the screen.
    float Mapped(const Engine::PointerEventData& pointer) const;
    // Of a sideways move by `dx` from `at`, what the ball can make before it meets a solid side.
    float Across(const Korvo::Node* ball, Engine::Vector3 at, float dx) const;
    bool InGame() const;
    bool BallCreated() const;
};

}  // namespace Korvo::Application
