#pragma once
// The autopilot's eyes: from the pieces laid ahead (the element pools), where the ball will come
// down and where it should be across the course. Reads the course and the ball only; never
// changes either.
#include <array>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {
class Transform;
}

namespace Korvo::Application {
class Character;
class Controller;
}  // namespace Korvo::Application

namespace Tools {

class CourseView {
public:
    enum class Kind { BEGIN, TUNNEL, PLATE, SLOPE, ROLLER, DISK, FINISH };
    enum class Shape { BAND, CIRCLE, DIAMOND, TRIANGLE };

    // A piece's top as seen from the side and from above: y = yStart - slope * (z - zStart)
    // over [zStart, zEnd], `halfWidth` either side of x (at its widest, for disks).
    struct Surface {
        Kind kind = Kind::PLATE;
        Shape shape = Shape::BAND;
        const Engine::Transform* transform = nullptr;
        int group = -1;  // plates of one group share it
        float x = 0, halfWidth = 0;
        float zStart = 0, zEnd = 0, yStart = 0, slope = 0;
        float speed = 0;         // what a landing on it gives
        float trampolineZ = -1;  // a plate's pad, when it has one (world z), or -1
        float boostZ = -1;
        float TopAt(float z) const { return yStart - slope * (z - zStart); }
        // Half the width across at z (the widest for bands).
        float HalfWidthAt(float z) const;
    };

    // A danger part: its extent across and along the course.
    struct Danger {
        float xMin = 0, xMax = 0, zMin = 0, zMax = 0;
    };

    struct Sight {
        bool seen = false;      // some piece lies ahead to come down on
        float x = 0;            // where the ball should be now
        bool grounded = false;  // the ball rides `current`
        Surface current;        // the piece under the ball (when grounded)
        Surface landing;        // the piece it comes down on next
        float landingZ = 0;
        int framesToLanding = 0;
    };

    explicit CourseView(const Korvo::Application::Controller& c);

    // Where the ball should be, from its motion and the pieces ahead. Call once per frame: it
    // also follows how the pieces move sideways.
    Sight Look(const Korvo::Application::Character& ball);

    // The nearest danger of a piece that is not yet behind `z`; false when there is none
    // within `ahead`.
    static bool NearestDanger(const Engine::Transform& piece, float z, float ahead, Danger& out);

    // The clearance kept from a danger's side: the ball's radius and a margin.
    static constexpr float kClearance = 1.3f;
    // The ball's radius, the room it keeps from a piece's side, and from the edge it must leave by.
    static constexpr float kRadius = 0.5f;
    static constexpr float kSideMargin = 1.0f;
    static constexpr float kEdgeMargin = 0.1f;

private:
    struct Flight;
    void Gather(float zFrom, float zTo);
    bool Describe(Kind kind, const Engine::Transform& t, Surface& out) const;
    const Surface* Under(Engine::Vector3 at) const;
    bool Predict(const Korvo::Application::Character& ball, const Surface* riding, Sight& sight) const;
    float Drift(const Engine::Transform* t) const;
    float ChainEnd(const Surface& s) const;
    // Where on `s` the ball goes: the nearest place within `share` of its half width.
    float Aim(const Surface& s, float z, float ballX, float ballZ, float ahead, float share) const;

    const Korvo::Application::Controller& controller;
    std::vector<Surface> surfaces;
    // Each piece's x at the last look, to see which way moving pieces go.
    struct Seen {
        const Engine::Transform* transform;
        float x;
    };
    std::vector<Seen> seen, seenNext;
};

}  // namespace Tools
