// The opening tunnel and the tunnel with its two obstacle walls.
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Rendering.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/render/Meshes.h"
#include "game/scene/TrackModels.h"
#include "game/scene/TrackParts.h"
#include "game/scene/Tuning.h"
#include "game/track/BeginTunnel.h"
#include "game/track/Tunnel.h"

namespace Korvo::Application::Scene {

namespace T = Tuning::Track;

namespace {
constexpr Engine::Color kDanger{0.95f, 0.15f, 0.2f, 1};
// How far back and up the road's contact begins before its drawn mouth (each of y and z), and
// how far the plain floor behind it reaches on (see BuildTunnel).
constexpr float kLeadIn = 2;
constexpr float kApron = 2;

// Where the start pad ends. Rolling off it the ball leaves the "JUMP" volume at the pad's
// end: launched up at three times the floor of that volume's clamp (50) and carried ahead at
// the airborne speed floor, it comes down on the first piece, 120 below and 70 ahead of the
// origin, a few units past its start.
float PadEnd() {
    const float g = -Tuning::Ball::gravity;
    const float lift = 3 * 50.0f;
    const float drop = 120 + T::beginLandingDepth;
    const float t = (lift + std::sqrt(lift * lift + 2 * g * drop)) / g;
    return 70 + T::beginLandingPast - float(Tuning::Ball::speedMin) * t;
}

// An obstacle wall standing on the road, its origin at the road surface.
Engine::GameObject& Wall(Engine::Scene& scene, Engine::Transform* parent, const char* name, float x) {
    auto& o = scene.CreateObject(name, parent);
    o.SetTag("DANGER");
    o.GetTransform().SetLocalPosition({x, -25, 10});
    Parts::MeshOn(o,
                  Engine::Meshes::Box({T::tunnelWallWidth, T::tunnelWallHeight, 1.5f},
                                      {0, T::tunnelWallHeight / 2 - 1, 0}),
                  kDanger);
    Parts::Box(o, {T::tunnelWallWidth, T::tunnelWallHeight, 1.5f}, {0, T::tunnelWallHeight / 2 - 1, 0},
               false);
    return o;
}
}  // namespace

Engine::GameObject& BuildBeginTunnel(Engine::Scene& scene, Engine::Transform* parent) {
    auto& o = scene.CreateObject("begin", parent, false);
    auto& begin = o.AddComponent<BeginTunnel>();
    begin.leng = T::beginTunnelLeng;
    const float end = PadEnd();

    // The pad the ball starts on, the volume over its end that throws the ball out of the
    // tunnel, and the shell around it.
    auto& road =
        Parts::Mesh(scene, &o.GetTransform(), "road",
                    Engine::Meshes::Box({5, 1, end + 6}, {0, -1, end / 2 - 3}), Engine::Color::White());
    road.GetGameObject().SetTag("BEGIN");
    Parts::Box(road.GetGameObject(), {5, 1, end + 6}, {0, -1, end / 2 - 3}, false);
    begin.roadRender = &road;
    auto& jump = scene.CreateObject("jump", &o.GetTransform());
    jump.SetTag("JUMP");
    Parts::Box(jump, {5, 3, 4}, {0, 0.5f, end - 2}, true);

    Engine::Meshes::TunnelShellDesc shell;
    shell.start = {0, 0.5f, -6};
    shell.end = {0, 0.5f, end};
    shell.innerRadius = 4;
    shell.outerRadius = 4.6f;
    shell.arcFrom = -20;
    shell.arcTo = 200;
    // Inner faces only: the camera above the tunnel looks through its cover at the ball.
    begin.topRender =
        &Parts::Mesh(scene, &o.GetTransform(), "top",
                     Parts::InnerFaces(*Engine::Meshes::TunnelShell(shell), shell.start, shell.end),
                     Engine::Color::White());
    // The mouth: a ring framing the way out.
    begin.meshRender = &Parts::Mesh(scene, &o.GetTransform(), "mesh", Engine::Meshes::Ring(4.6f, 5.6f, 0.8f),
                                    Engine::Color::White(), {0, 0.5f, end}, {90, 0, 0});
    return o;
}

Engine::GameObject& BuildTunnel(Engine::Scene& scene, Engine::Transform* parent) {
    auto& o = scene.CreateObject("tunnel", parent, false);
    auto& tunnel = o.AddComponent<Tunnel>();
    tunnel.leng = T::tunnelLeng;

    // The road's floor follows y = -15 - z, where the walls and the coins are placed: the axis
    // sits one radius above it, square to the 45-degree slope.
    const float r = T::tunnelRadius;
    const float lift = r * 0.70710678f;
    Engine::Meshes::TunnelShellDesc road;
    road.start = {0, -15 + lift, lift};
    road.end = {0, -15 - T::tunnelLeng + lift, T::tunnelLeng + lift};
    road.innerRadius = r;
    road.outerRadius = r + 0.6f;
    road.arcFrom = 200;
    road.arcTo = 340;
    auto& roadRender = Parts::Mesh(scene, &o.GetTransform(), "road", Engine::Meshes::TunnelShell(road),
                                   Engine::Color::White());
    roadRender.GetGameObject().SetTag("TUNNEL");
    // The ball touches only the floor's inside: rims and outside would catch it at the ends.
    // The contact reaches a little behind the mouth: a ball coming down there lands on the floor
    // instead of under the floor's first edge, where the tunnel's push held it for good.
    Engine::Meshes::TunnelShellDesc contact = road;
    contact.start = road.start + Engine::Vector3{0, kLeadIn, -kLeadIn};
    roadRender.GetGameObject().AddComponent<Engine::MeshCollider>().mesh =
        Parts::InnerFaces(*Engine::Meshes::TunnelShell(contact), contact.start, contact.end);
    // Behind it, the same floor once more as a plain contact. A ball coming down on the first
    // edge of the road's contact was held there for good, the tunnel's push (down and forward)
    // pressing it into the edge; now it lands on this, flush with that edge, and runs on over
    // it. This one's own first edge pushes nothing.
    Engine::Meshes::TunnelShellDesc apron = contact;
    apron.start = contact.start + Engine::Vector3{0, kApron, -kApron};
    apron.end = contact.start;
    scene.CreateObject("apron", &o.GetTransform()).AddComponent<Engine::MeshCollider>().mesh =
        Parts::InnerFaces(*Engine::Meshes::TunnelShell(apron), apron.start, apron.end);
    tunnel.roadRender = &roadRender;

    // The cover starts past the mouth, so a ball dropping in from the piece before clears it.
    Engine::Meshes::TunnelShellDesc top = road;
    const float from = T::tunnelCoverFrom;
    top.start = {0, -15 - from + lift, from + lift};
    top.arcFrom = -20;
    top.arcTo = 200;
    // Inner faces only: from the camera above, the cover is see-through and the ball shows.
    tunnel.topRender = &Parts::Mesh(scene, &o.GetTransform(), "top",
                                    Parts::InnerFaces(*Engine::Meshes::TunnelShell(top), top.start, top.end),
                                    Engine::Color::White());

    const float side = T::tunnelWallWidth / 2;
    tunnel.left = &Wall(scene, &o.GetTransform(), "left", -side);
    tunnel.right = &Wall(scene, &o.GetTransform(), "right", side);
    tunnel.dangerRender = tunnel.left->GetComponent<Engine::MeshRenderer>();
    return o;
}

}  // namespace Korvo::Application::Scene
