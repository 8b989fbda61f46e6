#pragma once
// Watches a run for what must never happen: the ball's centre crossing a solid surface from
// above (it fell through the course), crossing a solid side (it left the course sideways
// through a wall), or a run going on far longer than its level's distance allows.
#include "engine/core/Math.h"

namespace Engine {
class PhysicsWorld;
}

namespace Korvo::Application {
class Controller;
}

namespace Tools {

class FaultWatch {
public:
    struct Faults {
        int throughSurface = 0;
        int throughWall = 0;
        int stuck = 0;
    };

    // The run is stuck past this many times the frames its distance takes at the expected speed.
    static constexpr float kStuckFactor = 3;
    static constexpr float kExpectedSpeed = 40;  // units per second, about a level-1 run's pace
    // An endless run is stuck when the ball gains less than this in z over kStuckWindow frames.
    static constexpr float kEndlessProgress = 10;
    static constexpr int kStuckWindow = 600;

    FaultWatch(const Korvo::Application::Controller& c, Engine::PhysicsWorld& world)
        : controller(c), physics(world) {}

    // Once per logic frame, after the game's frame.
    void Frame();
    // The run in progress has been declared stuck; the caller should give it up.
    bool Stuck() const { return stuckNow; }
    const Faults& Counts() const { return faults; }

private:
    void NewRun();

    const Korvo::Application::Controller& controller;
    Engine::PhysicsWorld& physics;
    Faults faults;
    bool inRun = false;
    bool hasLast = false;
    bool surfaceSeen = false, wallSeen = false, stuckNow = false;
    Engine::Vector3 last;
    int frames = 0;
    int windowStart = 0;
    float windowZ = 0;
};

}  // namespace Tools
