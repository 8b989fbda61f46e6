#pragma once
// Plays as a person would, through pointer events only: taps the course on the menu, keeps a
// finger on the touch area and drags it so that the ball lines up with the piece ahead (see
// CourseView), and between runs taps the buttons a person would press: the revive offer's video
// or its decline, the finish screen's restart (or next), and the close button of every popup that
// waits for one. A tap goes where the button is on the screen, and only once the button has come
// to rest, takes taps, and is what the screen shows at that point (no card or veil over it); until
// then it waits, as a person watches an advertisement to its end. It never buys anything.
#include <functional>

#include "engine/core/InputEvent.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/Raycaster.h"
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
        bool steer = true;    // false: taps to start and restarts, but never drags
        int waitFrames = 30;  // a person's pause on a page before pressing on
        // Takes the revive offer's video once this share of the level's distance is covered
        // (the endless type: this many units); declines it below.
        float reviveShare = 0.4f;
        float reviveEndless = 1500;
    };

    // `layout` is where the canvases sit on the screen (the runtime's); without one, a canvas
    // of the default design over the whole screen.
    Autopilot(const Korvo::Application::Scene::GameScene& scene, Sink sink, Settings settings,
              const Engine::UI::CanvasLayout* layout = nullptr);

    // Once per logic frame, after the game's frame: looks and queues this frame's events,
    // which the input stage hands to the interface at the next frame.
    void Frame();

    bool FingerDown() const { return down; }
    float TargetX() const { return targetX; }
    // Taps made on buttons (the menu's course tap included), and revives taken and declined.
    int Taps() const { return taps; }
    int RevivesTaken() const { return revivesTaken; }
    int RevivesDeclined() const { return revivesDeclined; }

private:
    void Press(Engine::Vector2 at);
    void Move(Engine::Vector2 at);
    void Lift();
    void Steer();
    void BetweenRuns();
    // The button a person would press now, topmost page first; null while none shows.
    Korvo::Entities::Button* Choose() const;
    Korvo::Entities::Button* ReviveChoice() const;
    Korvo::Entities::Button* CalendarDay() const;
    bool RunWentWell() const;
    // Taps `button` when it takes the tap where it is; false (and nothing sent) otherwise.
    bool Tap(Korvo::Entities::Button& button);
    static float Shown(const Engine::GameObject& object);
    // What a press at `at` would reach: the object whose handler gets it, or null.
    const Engine::GameObject* Reaches(Engine::Vector2 at);
    Engine::Vector2 OnScreen(const Korvo::Entities::Button& button) const;
    Engine::Vector2 Screen() const;
    const Engine::UI::CanvasLayout& Layout() const;
    // Where a steering finger at `x` goes down: a height on the touch area that no page covers,
    // or -1 while every one is covered.
    float FingerHeight(float x);

    Korvo::Application::Scene::GameScene scene;
    Sink sink;
    Settings settings;
    const Engine::UI::CanvasLayout* layout;
    Engine::UI::CanvasLayout ownLayout;
    Engine::UI::Raycaster raycaster;
    CourseView view;
    bool down = false;
    Engine::Vector2 finger;
    float fingerHeight = 0;
    float downFingerX = 0;  // where the drag began, and the ball's x then
    float downBallX = 0;
    float targetX = 0;
    int lastState = -1;
    int framesInState = 0;
    int tapCooldown = 0;
    // The button being watched until it comes to rest: where it was and for how many frames.
    const Korvo::Entities::Button* watched = nullptr;
    Engine::Vector2 watchedAt;
    int stillFrames = 0;
    int waiting = 0;  // frames between runs without a tap
    bool reported = false;
    int taps = 0, revivesTaken = 0, revivesDeclined = 0;
};

}  // namespace Tools
