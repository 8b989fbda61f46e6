#pragma once
// Plays as a person would: taps the course on the menu, then keeps a finger on the touch area
// and drags it so that the ball lines up with the piece ahead (see CourseView). Everything it
// does to the game goes through pointer events, except on the finish page, whose placeholder
// has no button yet: there it does what the page's restart button does (see Frame).
#include <functional>

#include "engine/core/InputEvent.h"
#include "game/scene/GameScene.h"
#include "tools/autopilot/CourseView.h"

namespace Korvo::Entities {
class Button;
}


namespace Tools {

class Autopilot {
public:
    // Where the events go: the engine's input queue in the game, a recorder in tests.
    using Sink = std::function<void(const Engine::InputEvent&)>;

    struct Settings {
        bool steer = true;     // false: taps to start and restarts, but never drags
        int waitFrames = 30;   // a person's pause on a page before pressing on
    };

    Autopilot(const Korvo::Application::Scene::GameScene& scene, Sink sink, Settings settings);

    // Once per logic frame, after the game's frame: looks and queues this frame's events,
    // which the input stage hands to the touch area at the next frame.
    void Frame();

    bool FingerDown() const { return down; }
    float TargetX() const { return targetX; }

private:
    void Press(Engine::Vector2 at);
    void Move(Engine::Vector2 at);
    void Lift();
    void Steer();
    void Restart();
    Korvo::Entities::Button* CloseButton() const;
    void PressClose(Korvo::Entities::Button& close);
    Engine::Vector2 OnScreen(const Korvo::Entities::Button& button) const;
    Engine::Vector2 Screen() const;

    Korvo::Application::Scene::GameScene scene;
    Sink sink;
    Settings settings;
    CourseView view;
    bool down = false;
    Engine::Vector2 finger;
    float downFingerX = 0;  // where the drag began, and the ball's x then
    float downBallX = 0;
    float targetX = 0;
    int lastState = -1;
    int framesInState = 0;
    int tapCooldown = 0;
    const Korvo::Entities::Button* lastClose = nullptr;
    int closeTaps = 0;
};

}  // namespace Tools
