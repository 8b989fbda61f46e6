#pragma once
// Keys and a pad steer as a finger does: while the steering axis is held, a pointer is pressed
// on the touch area and slides sideways, so the same glide moves the ball.
#include <functional>

#include "engine/core/Pointer.h"
#include "game/core/Entity.h"

namespace Korvo::Entities {
class Button;
}

namespace Korvo::Application {

class VirtualPointer : public Entity {
public:
    Korvo::Entities::Button* touchArea = nullptr;
    float speed = 1;  // pixels per frame at full deflection, as a fraction of the screen width
    // The confirm key in the menu: what a tap on the course does there (the menu's start).
    std::function<void()> confirm;

    void Update() override;

    bool IsHeld() const { return held; }

private:
    void Press();
    void Release();
    static Engine::PointerEventData Event(Engine::Vector2 at);
    bool held = false;
    float x = 0;
};

}  // namespace Korvo::Application
