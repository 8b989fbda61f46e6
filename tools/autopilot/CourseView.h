#pragma once
// The autopilot's eyes: from the pieces laid ahead (the element pools), where the ball should
// be now. Reads the course only; never changes it.
#include "engine/core/Math.h"

namespace Engine {
class Transform;
}

namespace Korvo {
class Pool;
}

namespace Korvo::Application {
class Controller;
}

namespace Tools {

class CourseView {
public:
    enum class Kind { BEGIN, TUNNEL, PLATE, SLOPE, ROLLER, DISK, FINISH };

    // A piece as seen from above: its centre line and the stretch of z it covers.
    struct Piece {
        Kind kind = Kind::PLATE;
        const Engine::Transform* transform = nullptr;
        float x = 0;
        float halfWidth = 0;
        float zStart = 0;
        float zEnd = 0;
    };

    // A danger part: its extent across and along the course.
    struct Danger {
        float xMin = 0, xMax = 0, zMin = 0, zMax = 0;
    };

    struct Sight {
        bool seen = false;  // some piece lies under or ahead of the ball
        float x = 0;        // where the ball should be
        Piece piece;        // the piece it aims for
    };

    explicit CourseView(const Korvo::Application::Controller& c) : controller(c) {}

    // `lead`: how far ahead (in z) the ball should already be lined up with the next piece.
    Sight Look(Engine::Vector3 ball, float lead) const;

    // The nearest danger of a piece that is not yet behind `z`; false when there is none
    // within `ahead`.
    static bool NearestDanger(const Engine::Transform& piece, float z, float ahead, Danger& out);

    // The clearance kept from a danger's side: the ball's radius and a margin.
    static constexpr float kClearance = 1.3f;

private:
    template <class F>
    void ForEachPiece(F&& f) const;
    static bool Describe(Kind kind, const Engine::Transform& t, Piece& out);

    const Korvo::Application::Controller& controller;
};

}  // namespace Tools
