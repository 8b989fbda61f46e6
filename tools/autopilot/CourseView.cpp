#include "tools/autopilot/CourseView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "framework/node/Pool.h"
#include "game/ball/Character.h"
#include "game/core/Controller.h"
#include "game/core/Elements.h"
#include "game/scene/Tuning.h"
#include "game/track/Boost.h"
#include "game/track/Disk.h"
#include "game/track/Entities/Plate.h"
#include "game/track/Roller.h"
#include "game/track/Trampoline.h"

namespace Tools {

namespace {

using Engine::Transform;
using Engine::Vector3;
namespace App = Korvo::Application;

// What the game's pieces and rules give the ball (see the track and the ball).
constexpr float kPlateAhead = 12, kPlateDrop = 10, kPlateHalfWidth = 3;
constexpr float kPlateTop = 0.26f;  // the solid collider's top over the drawn surface
constexpr float kTunnelRoad = 15, kTunnelLength = 75,
                kTunnelHalfWidth =
                    3.2f;  // the flat middle of the half pipe: sideways up its curve the floor rises
constexpr float kFinishBack = 10, kFinishLength = 140, kFinishHalfWidth = 18;
constexpr float kDt = 1.0f / 60;
constexpr int kHorizon = 300;  // frames looked ahead

struct Box {
    Vector3 a, b;  // the top face's two ends along z, at the middle across
    float halfWidth = 0;
};

// The top face of a box collider in world space: its near and far ends and half its width.
bool TopOf(const Engine::GameObject& object, Box& out) {
    const auto* c = object.GetComponent<Engine::BoxCollider>();
    if (!c || c->isTrigger || !c->IsEnabled()) return false;
    const Transform& t = object.GetTransform();
    const Vector3 top{c->center.x, c->center.y + c->size.y * 0.5f, c->center.z};
    Vector3 a = t.TransformPoint({top.x, top.y, top.z - c->size.z * 0.5f});
    Vector3 b = t.TransformPoint({top.x, top.y, top.z + c->size.z * 0.5f});
    if (a.z > b.z) std::swap(a, b);
    const Vector3 side = t.TransformPoint({top.x + c->size.x * 0.5f, top.y, top.z}) - t.TransformPoint(top);
    out = {a, b, std::sqrt(side.x * side.x + side.z * side.z)};
    return true;
}

// The first solid box under `t` that is no danger.
bool FindTop(const Transform& t, Box& out) {
    const Engine::GameObject& object = t.GetGameObject();
    if (!object.ActiveInHierarchy() || object.CompareTag("DANGER")) return false;
    if (TopOf(object, out)) return true;
    for (const Transform* child : t.GetChildren())
        if (FindTop(*child, out)) return true;
    return false;
}

}  // namespace

float CourseView::Surface::HalfWidthAt(float z) const {
    const float length = zEnd - zStart;
    if (length <= 0) return halfWidth;
    const float u = std::clamp((z - zStart) / length, 0.0f, 1.0f);  // 0 at the back, 1 at the front
    switch (shape) {
        case Shape::BAND:
            return halfWidth;
        case Shape::CIRCLE:
            return halfWidth * std::sqrt(std::max(0.0f, 1 - (2 * u - 1) * (2 * u - 1)));
        case Shape::DIAMOND:
            return halfWidth * (1 - std::fabs(2 * u - 1));
        case Shape::TRIANGLE:
            return halfWidth * (1 - u);
    }
    return halfWidth;
}

CourseView::CourseView(const App::Controller& c) : controller(c) {
    surfaces.reserve(256);
    seen.reserve(256);
    seenNext.reserve(256);
}

bool CourseView::Describe(Kind kind, const Transform& t, Surface& out) const {
    const Vector3 at = t.GetPosition();
    const Vector3 scale = t.GetLocalScale();
    out = {};
    out.kind = kind;
    out.transform = &t;
    out.x = at.x;
    out.zStart = at.z;
    out.yStart = at.y;
    switch (kind) {
        case Kind::PLATE: {
            out.zEnd = at.z + kPlateAhead * scale.z;
            out.yStart = at.y + kPlateTop;
            out.slope = kPlateDrop * scale.y / (kPlateAhead * scale.z);
            out.halfWidth = kPlateHalfWidth * std::fabs(scale.x);
            if (const auto* plate = t.GetGameObject().GetComponent<App::Entities::Plate>()) {
                out.group = plate->index;
                out.speed = float(plate->speed);
                if (plate->trampoline && plate->trampoline->states.create)
                    out.trampolineZ = plate->trampoline->GetTransform().GetPosition().z - 1.5f;
                if (plate->boost && plate->boost->states.create)
                    out.boostZ = plate->boost->GetTransform().GetPosition().z - 1.5f;
            }
            return true;
        }
        case Kind::TUNNEL:
            out.zEnd = at.z + kTunnelLength;
            out.yStart = at.y - kTunnelRoad;
            out.slope = 1;
            out.halfWidth = kTunnelHalfWidth;
            out.speed = 33;
            return true;
        case Kind::FINISH:
            out.zStart = at.z - kFinishBack;
            out.zEnd = at.z + kFinishLength - kFinishBack;
            out.halfWidth = kFinishHalfWidth;
            out.speed = 5;
            return true;
        case Kind::DISK: {
            const auto* disk = t.GetGameObject().GetComponent<App::Disk>();
            if (!disk) return false;
            const float length = disk->leng * scale.z;
            out.zEnd = at.z + length;
            out.speed = float(disk->speed);
            switch (disk->diskType) {
                case App::Disk::DIAMOND:
                    out.shape = Shape::DIAMOND;
                    out.halfWidth = 0.4f * length;
                    break;
                case App::Disk::TRIANGLE:
                    out.shape = Shape::TRIANGLE;
                    out.halfWidth = length / 1.5f * 0.866f;
                    break;
                default:
                    out.shape = Shape::CIRCLE;
                    out.halfWidth = 0.5f * length;
                    break;
            }
            return true;
        }
        case Kind::BEGIN:
        case Kind::SLOPE:
        case Kind::ROLLER: {
            Box top;
            if (!FindTop(t, top)) return false;
            out.x = (top.a.x + top.b.x) * 0.5f;
            out.zStart = top.a.z;
            out.zEnd = top.b.z;
            out.yStart = top.a.y;
            out.slope = top.b.z > top.a.z ? (top.a.y - top.b.y) / (top.b.z - top.a.z) : 0;
            out.halfWidth = top.halfWidth;
            out.speed = kind == Kind::SLOPE ? 40 : 0;
            if (const auto* roller = t.GetGameObject().GetComponent<App::Roller>())
                out.speed = float(roller->speed);
            return true;
        }
    }
    return false;
}

void CourseView::Gather(float zFrom, float zTo) {
    surfaces.clear();
    seenNext.clear();
    const App::Elements* e = controller.elements;
    if (!e) return;
    const struct {
        Korvo::Pool* pool;
        Kind kind;
    } pools[] = {
        {e->begin, Kind::BEGIN},        {e->tunnels, Kind::TUNNEL},   {e->plate, Kind::PLATE},
        {e->thinSlope, Kind::SLOPE},    {e->thinSlopeS, Kind::SLOPE}, {e->rollerEnd, Kind::ROLLER},
        {e->diskCircle, Kind::DISK},    {e->diskDiamond, Kind::DISK}, {e->diskTriangle, Kind::DISK},
        {e->finishPlate, Kind::FINISH},
    };
    for (const auto& p : pools) {
        if (!p.pool) continue;
        for (const Korvo::Node* node : p.pool->elements) {
            if (!node->states.create || !node->GetGameObject().ActiveInHierarchy()) continue;
            const Transform& t = node->GetTransform();
            Surface s;
            if (!Describe(p.kind, t, s) || s.zEnd < zFrom || s.zStart > zTo) continue;
            if (surfaces.size() < surfaces.capacity()) surfaces.push_back(s);
            if (seenNext.size() < seenNext.capacity()) seenNext.push_back({&t, t.GetPosition().x});
        }
    }
}

float CourseView::Drift(const Transform* t) const {
    for (const Seen& s : seen)
        if (s.transform == t) return (t->GetPosition().x - s.x) / kDt;
    return 0;
}

const CourseView::Surface* CourseView::Under(Vector3 at) const {
    const Surface* best = nullptr;
    for (const Surface& s : surfaces) {
        if (at.z < s.zStart || at.z > s.zEnd) continue;
        if (std::fabs(at.x - s.x) > s.HalfWidthAt(at.z) + kRadius) continue;
        const float gap = at.y - kRadius - s.TopAt(at.z);
        if (gap < -1.5f || gap > 1.2f) continue;
        if (!best || s.TopAt(at.z) > best->TopAt(at.z)) best = &s;
    }
    return best;
}

// The ball's motion as the game makes it, frame by frame, until it first comes down on a piece
// it is not riding now. Riding: the pieces under it now, and the plates in line with them.
bool CourseView::Predict(const App::Character& ball, const Surface* riding, Sight& sight) const {
    const Vector3 at = ball.GetTransform().GetPosition();
    float y = at.y, z = at.z, vy = ball.spedV.y;
    float speed = float(ball.speed), tramp = float(ball.trampoline);
    bool boost = ball.boost, tunnel = ball.tunnel, ground = riding != nullptr;
    const float g = Korvo::Application::Tuning::Ball::gravity;
    const float speedMin = float(ball.speedMin), decrease = float(ball.speedDecreaseFactor);
    const Surface* on = riding;
    float extraZ = 0;
    float lowest = y;
    for (const Surface& s : surfaces) lowest = std::min(lowest, s.TopAt(s.zEnd));

    auto inLine = [&](const Surface& s) {
        if (!riding || &s == riding) return &s == riding;
        return riding->kind == Kind::PLATE && s.kind == Kind::PLATE && s.group == riding->group &&
               std::fabs(s.x - riding->x) < 0.5f && std::fabs(s.yStart - riding->TopAt(s.zStart)) < 1.0f;
    };

    for (int frame = 1; frame <= kHorizon; ++frame) {
        float vz;
        if (tunnel) {
            vy = -40;
            vz = speed;
        } else {
            const float t = std::clamp(tramp, 0.0f, 1.0f);
            vz = speed + 40 * t;
            vy += -0.01f * t;
        }
        tramp -= 0.01f;
        if (!ground) speed = std::max(speedMin, speed - decrease);
        vy += g * kDt;
        const float ny = y + vy * kDt, nz = z + vz * kDt + extraZ;
        extraZ = 0;

        // Riding: held on the surface, with what its end and its pads do to the ball.
        if (on && nz >= on->zStart) {
            // In a tunnel the ball's motion is imposed, whatever the road's shape under it.
            if (tunnel && on->kind == Kind::TUNNEL && nz <= on->zEnd) {
                y = ny;
                z = nz;
                continue;
            }
            if (nz <= on->zEnd) {
                const float top = on->TopAt(nz) + kRadius;
                if (ny <= top + 0.2f) {
                    y = top;
                    vy = tunnel ? -40 : -on->slope * vz;
                    z = nz;
                    if (on->kind == Kind::PLATE) {
                        if (on->boostZ >= 0 && z - vz * kDt < on->boostZ && z >= on->boostZ) {
                            speed += 20;
                            boost = true;
                        }
                        if (on->trampolineZ >= 0 && z - vz * kDt < on->trampolineZ && z >= on->trampolineZ) {
                            if (boost) speed += 10;
                            vy = speed * speed / 100 + vy;
                            tramp = 1;
                            speed = 0;
                            on = nullptr;
                            ground = false;
                        }
                    }
                    continue;
                }
            } else {
                // Off its end.
                if (on->kind == Kind::ROLLER || on->kind == Kind::BEGIN) {
                    vy = 3 * std::clamp(vz, 50.0f, 80.0f);
                    speed = 0;
                    extraZ = 10 * kDt;
                } else if (on->kind == Kind::TUNNEL) {
                    tunnel = false;
                    speed = 40;
                }
                // Plates in line carry on.
                const Surface* next = nullptr;
                for (const Surface& s : surfaces)
                    if (&s != on && inLine(s) && nz >= s.zStart && nz <= s.zEnd) next = &s;
                on = next;
                ground = next != nullptr;
                if (next) {
                    z = nz;
                    y = std::max(ny, next->TopAt(nz) + kRadius);
                    continue;
                }
            }
        }
        if (on && ny > on->TopAt(std::min(nz, on->zEnd)) + kRadius + 1.5f) {
            on = nullptr;
            ground = false;
        }

        // Coming down on another piece: the highest top crossed in this frame.
        const Surface* hit = nullptr;
        for (const Surface& s : surfaces) {
            if (&s == on || inLine(s) || nz < s.zStart || nz > s.zEnd) continue;
            const float top = s.TopAt(nz);
            if (ny - kRadius > top || y - kRadius < s.TopAt(std::max(z, s.zStart)) - 2.0f) continue;
            if (!hit || top > hit->TopAt(nz)) hit = &s;
        }
        if (hit) {
            sight.landing = *hit;
            sight.landingZ = nz;
            sight.framesToLanding = frame;
            return true;
        }
        y = ny;
        z = nz;
        if (y < lowest - 60) return false;
    }
    return false;
}

float CourseView::Aim(const Surface& s, float z, float ballX, float ballZ, float ahead, float share) const {
    const float speed = Drift(s.transform);
    const float drift = speed * ahead;
    const float centre = std::clamp(s.x + drift, s.x - 10.0f, s.x + 10.0f);
    const float half = s.HalfWidthAt(z);
    // A piece moving across is met near its middle: its edge may be gone by the landing.
    if (std::fabs(speed) > 0.5f) share = std::min(share, 0.25f);
    const float room = std::max(0.0f, std::min(half - kSideMargin, half * share));
    float x = std::clamp(ballX, centre - room, centre + room);

    // Keep clear of the nearest danger of the piece.
    Danger danger;
    if (s.transform && NearestDanger(*s.transform, ballZ, 80, danger) && x > danger.xMin - kClearance &&
        x < danger.xMax + kClearance) {
        const float left = danger.xMin - kClearance, right = danger.xMax + kClearance;
        const float roomLeft = left - (centre - room), roomRight = (centre + room) - right;
        if (roomLeft > 0 || roomRight > 0)
            x = roomLeft >= roomRight ? left : right;
        else
            x = (x - left) < (right - x) ? left : right;
    }
    return x;
}

// Where the plates in line with `s` end: a group's plates join end to end and the ball rides
// them as one.
float CourseView::ChainEnd(const Surface& s) const {
    float end = s.zEnd;
    if (s.kind != Kind::PLATE) return end;
    for (bool more = true; more;) {
        more = false;
        for (const Surface& t : surfaces)
            if (t.kind == Kind::PLATE && t.group == s.group && std::fabs(t.x - s.x) < 0.5f &&
                std::fabs(t.zStart - end) < 1.0f && t.zEnd > end) {
                end = t.zEnd;
                more = true;
            }
    }
    return end;
}

CourseView::Sight CourseView::Look(const App::Character& ball) {
    const Vector3 at = ball.GetTransform().GetPosition();
    // The last look's places are what this look's drifts are measured from.
    seen.swap(seenNext);
    Gather(at.z - 40, at.z + 500);
    Sight sight;
    const Surface* riding = Under(at);
    if (ball.tunnel && !riding)
        for (const Surface& s : surfaces)
            if (s.kind == Kind::TUNNEL && at.z >= s.zStart && at.z <= s.zEnd) riding = &s;
    sight.grounded = riding != nullptr;
    if (riding) sight.current = *riding;
    const bool lands = Predict(ball, riding, sight);

    if (!lands) {
        // Nothing to come down on in sight: stay on what the ball rides; in the air, line up
        // with the next piece below ahead, the one chance left of coming down on it.
        sight.seen = riding != nullptr;
        sight.x = riding ? Aim(*riding, at.z, at.x, at.z, 0, 1.0f) : at.x;
        const Surface* next = nullptr;
        if (!riding)
            for (const Surface& s : surfaces)
                if (s.zEnd > at.z && s.TopAt(std::max(at.z, s.zStart)) < at.y &&
                    (!next || s.zStart < next->zStart))
                    next = &s;
        if (next) {
            sight.seen = true;
            sight.x = Aim(*next, std::max(at.z, next->zStart), at.x, at.z, 0, 0.5f);
        }
        return sight;
    }
    sight.seen = true;
    const float ahead = float(sight.framesToLanding) * kDt;
    // Coming down from high up, well inside the piece; onto the next piece at once, anywhere on it.
    const bool fromHigh = sight.framesToLanding > 12;
    const float aim = Aim(sight.landing, sight.landingZ, at.x, at.z, ahead, fromHigh ? 0.4f : 1.0f);
    if (!riding) {
        sight.x = aim;
        return sight;
    }
    // On a piece: keep on it, as near the landing's line as it allows (nearer its side when the
    // next piece follows on at once, sideways off), until the ball is about to leave it.
    const float vz = std::max(1.0f, float(ball.spedV.z));
    const float framesToEnd = (ChainEnd(*riding) - at.z) / vz / kDt;
    const float half = riding->HalfWidthAt(at.z);
    // Onto a piece that follows at once the ball may have to leave from the very edge.
    const float room = std::max(0.0f, fromHigh ? half - kSideMargin : half - kEdgeMargin);
    const float here = Aim(*riding, at.z, at.x, at.z, 0, 1.0f);
    const float leave = fromHigh ? 4.0f : 2.0f;
    sight.x = framesToEnd > leave && riding->kind != Kind::DISK
                  ? std::clamp(aim, riding->x - room, riding->x + room)
                  : aim;
    // In a tunnel the ball keeps to the middle of the floor till it drops out of the end.
    if (riding->kind == Kind::TUNNEL) sight.x = std::clamp(aim, here - 0.5f, here + 0.5f);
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
                Vector3 lo{INFINITY, INFINITY, INFINITY}, hi{-INFINITY, -INFINITY, -INFINITY};
                Vector3 centre{}, size{1, 1, 1};
                if (const auto* c = object.GetComponent<Engine::BoxCollider>()) {
                    centre = c->center;
                    size = c->size;
                }
                for (int i = 0; i < 8; ++i) {
                    const Vector3 p = t.TransformPoint({centre.x + size.x * ((i & 1) ? 0.5f : -0.5f),
                                                        centre.y + size.y * ((i & 2) ? 0.5f : -0.5f),
                                                        centre.z + size.z * ((i & 4) ? 0.5f : -0.5f)});
                    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
                    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
                }
                if (hi.z > z - 1 && lo.z < z + ahead && (!found || lo.z < out.zMin)) {
                    out = {lo.x, hi.x, lo.z, hi.z};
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
