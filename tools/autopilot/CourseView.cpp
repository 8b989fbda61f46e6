#include "tools/autopilot/CourseView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "framework/node/Pool.h"
#include "game/core/Controller.h"
#include "game/core/Elements.h"
#include "game/track/BeginTunnel.h"
#include "game/track/Disk.h"
#include "game/track/Roller.h"
#include "game/track/Slope.h"
#include "game/track/Tunnel.h"

namespace Tools {

namespace {

using Engine::Transform;
using Engine::Vector3;
namespace App = Korvo::Application;

// Lengths along z where a model leaves its own at 0: what the generator advances past them.
constexpr float kBeginLength = 70;
constexpr float kTunnelLength = 75;
constexpr float kRollerLength = 170;
constexpr float kPlateAhead = 12;  // a plate's far end lies 12 ahead of its origin at scale 1
constexpr float kPlateHalfWidth = 3;
constexpr float kFinishLength = 60;
constexpr float kUnknownHalfWidth = 1.5f;

struct Box {
    float xMin = INFINITY, xMax = -INFINITY, zMin = INFINITY, zMax = -INFINITY;
    bool Empty() const { return xMin > xMax; }
    void Add(Vector3 p) {
        xMin = std::min(xMin, p.x);
        xMax = std::max(xMax, p.x);
        zMin = std::min(zMin, p.z);
        zMax = std::max(zMax, p.z);
    }
};

// The world extent of an object's box collider (its transform's unit box when it has none).
Box Extent(const Engine::GameObject& object) {
    Box box;
    const Transform& t = object.GetTransform();
    Vector3 centre{}, size{1, 1, 1};
    if (const auto* collider = object.GetComponent<Engine::BoxCollider>()) {
        centre = collider->center;
        size = collider->size;
    }
    for (int i = 0; i < 8; ++i) {
        Vector3 corner{centre.x + size.x * ((i & 1) ? 0.5f : -0.5f), centre.y + size.y * ((i & 2) ? 0.5f : -0.5f),
                       centre.z + size.z * ((i & 4) ? 0.5f : -0.5f)};
        box.Add(t.TransformPoint(corner));
    }
    return box;
}

// The solid width of a piece whose model sets it: the union of its box colliders, dangers aside.
void SolidExtent(const Transform& t, Box& box) {
    const Engine::GameObject& object = t.GetGameObject();
    if (!object.ActiveInHierarchy()) return;
    if (!object.CompareTag("DANGER"))
        if (const auto* collider = object.GetComponent<Engine::BoxCollider>(); collider && collider->IsEnabled()) {
            Box own = Extent(object);
            box.xMin = std::min(box.xMin, own.xMin);
            box.xMax = std::max(box.xMax, own.xMax);
        }
    for (const Transform* child : t.GetChildren()) SolidExtent(*child, box);
}

template <class T>
float LengthOr(const Transform& t, float fallback) {
    const T* piece = t.GetGameObject().GetComponent<T>();
    return piece && piece->leng > 0 ? piece->leng : fallback;
}

}  // namespace

bool CourseView::Describe(Kind kind, const Transform& t, Piece& out) {
    const Vector3 at = t.GetPosition();
    const Vector3 scale = t.GetLocalScale();
    out.kind = kind;
    out.transform = &t;
    out.x = at.x;
    out.zStart = at.z;
    float length = 0;
    switch (kind) {
        case Kind::BEGIN: length = LengthOr<App::BeginTunnel>(t, kBeginLength); break;
        case Kind::TUNNEL: length = LengthOr<App::Tunnel>(t, kTunnelLength); break;
        case Kind::PLATE: length = kPlateAhead * scale.z; break;
        case Kind::SLOPE: length = LengthOr<App::Slope>(t, kRollerLength); break;
        case Kind::ROLLER: length = LengthOr<App::Roller>(t, kRollerLength); break;
        case Kind::DISK: length = LengthOr<App::Disk>(t, kPlateAhead) * scale.z; break;
        case Kind::FINISH: length = kFinishLength; break;
    }
    out.zEnd = at.z + length;
    if (kind == Kind::PLATE) {
        out.halfWidth = kPlateHalfWidth * std::fabs(scale.x);
    } else {
        Box box;
        SolidExtent(t, box);
        if (box.Empty()) {
            out.halfWidth = kUnknownHalfWidth;
        } else {
            out.x = (box.xMin + box.xMax) * 0.5f;
            out.halfWidth = (box.xMax - box.xMin) * 0.5f;
        }
    }
    return true;
}

template <class F>
void CourseView::ForEachPiece(F&& f) const {
    const App::Elements* e = controller.elements;
    if (!e) return;
    const struct {
        Korvo::Pool* pool;
        Kind kind;
    } pools[] = {
        {e->begin, Kind::BEGIN},         {e->tunnels, Kind::TUNNEL},      {e->plate, Kind::PLATE},
        {e->thinSlope, Kind::SLOPE},     {e->thinSlopeS, Kind::SLOPE},    {e->rollerEnd, Kind::ROLLER},
        {e->diskCircle, Kind::DISK},     {e->diskDiamond, Kind::DISK},    {e->diskTriangle, Kind::DISK},
        {e->finishPlate, Kind::FINISH},
    };
    for (const auto& p : pools) {
        if (!p.pool) continue;
        for (const Korvo::Node* node : p.pool->elements)
            if (node->states.create && node->GetGameObject().ActiveInHierarchy()) f(p.kind, node->GetTransform());
    }
}

CourseView::Sight CourseView::Look(Vector3 ball, float lead) const {
    // The piece under the ball is the last one begun before it; the next is the first begun after.
    bool hasCurrent = false, hasNext = false;
    Piece current, next;
    ForEachPiece([&](Kind kind, const Transform& t) {
        const float z = t.GetPosition().z;
        if (z <= ball.z) {
            if (hasCurrent && z <= current.zStart) return;
            Describe(kind, t, current);
            hasCurrent = true;
        } else {
            if (hasNext && z >= next.zStart) return;
            Describe(kind, t, next);
            hasNext = true;
        }
    });
    Sight sight;
    if (hasCurrent && ball.z > current.zEnd) hasCurrent = false;  // over a gap
    if (!hasCurrent && !hasNext) return sight;
    const bool ahead = hasNext && (!hasCurrent || next.zStart - ball.z < lead || ball.z + lead > current.zEnd);
    sight.seen = true;
    sight.piece = ahead ? next : current;
    sight.x = sight.piece.x;

    // Keep clear of the nearest danger of the piece the ball is on or heading for.
    Danger danger;
    const Transform* watched[2] = {hasCurrent ? current.transform : nullptr, sight.piece.transform};
    for (const Transform* t : watched) {
        if (!t || !NearestDanger(*t, ball.z, lead * 2 + 10, danger)) continue;
        if (sight.x < danger.xMin - kClearance || sight.x > danger.xMax + kClearance) continue;
        const float left = danger.xMin - kClearance, right = danger.xMax + kClearance;
        const float pieceMin = sight.piece.x - sight.piece.halfWidth, pieceMax = sight.piece.x + sight.piece.halfWidth;
        const float roomLeft = left - pieceMin, roomRight = pieceMax - right;
        // The side with more room of the piece, or the nearer side when the piece's width is not known.
        if (roomLeft > 0 || roomRight > 0)
            sight.x = roomLeft >= roomRight ? left : right;
        else
            sight.x = (sight.x - left) < (right - sight.x) ? left : right;
        break;
    }
    return sight;
}

bool CourseView::NearestDanger(const Transform& piece, float z, float ahead, Danger& out) {
    bool found = false;
    struct Walk {
        float z, ahead;
        Danger& out;
        bool& found;
        void operator()(const Transform& t) const {
            const Engine::GameObject& object = t.GetGameObject();
            if (!object.ActiveInHierarchy()) return;
            if (object.CompareTag("DANGER")) {
                Box box = Extent(object);
                if (box.zMax > z - 1 && box.zMin < z + ahead && (!found || box.zMin < out.zMin)) {
                    out = {box.xMin, box.xMax, box.zMin, box.zMax};
                    found = true;
                }
            }
            for (const Transform* child : t.GetChildren()) (*this)(*child);
        }
    };
    Walk{z, ahead, out, found}(piece);
    return found;
}

}  // namespace Tools
