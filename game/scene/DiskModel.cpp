// The three disk shapes. Each begins at its origin and runs `leng` ahead, so a run of disks
// laid by the generator covers its whole stretch of z, one disk after the other, each three
// times its length lower. The contact sits on a child, where the ball looks for it: the top
// alone, which kicks the ball up. The rim is a contact of its own that does nothing to the
// ball, and it narrows downwards, so a ball driven forward against it below the top is pushed
// down off it. Upright and kicking, the rim held such a ball for good: friction and a kick at
// every touch outweighed gravity. It has no sides that look forward (see Split).
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Rendering.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/render/Meshes.h"
#include "game/scene/TrackModels.h"
#include "game/scene/TrackParts.h"
#include "game/scene/Tuning.h"
#include "game/track/Disk.h"

namespace Korvo::Application::Scene {

namespace T = Tuning::Track;

namespace {
constexpr int kCircleSides = 32;

// How far in the rim's lower edge lies from its upper one, in the shape's own units: 20 to 40
// degrees from upright over the scales disks are laid at, past the 14 at which friction would
// hold a ball, and steep enough for the steering to stop at it as at a side.
constexpr float kRimInset = 1.2f;

struct Faces {
    std::shared_ptr<Engine::Mesh> top, rim;
};

// The shape's top, and the rest with its lower outline drawn in by kRimInset (the outlines are
// regular about the middle, `apothem` from it to each side). The sides that look forward are
// left out: no ball comes at them from ahead, and one that got under the top over the back
// edge was held there for good, its forward speed pressing it into their inner faces, which
// lean back and up, against the top's underside. Without them it goes on out of the front.
Faces Split(const Engine::Mesh& shape, float apothem) {
    Faces out{std::make_shared<Engine::Mesh>(), std::make_shared<Engine::Mesh>()};
    out.top->name = shape.name + ".top";
    out.rim->name = shape.name + ".rim";
    const float in = 1 - kRimInset / apothem;
    for (size_t i = 0; i + 2 < shape.indices.size(); i += 3) {
        const uint32_t k[3] = {shape.indices[i], shape.indices[i + 1], shape.indices[i + 2]};
        const Engine::Vector3 a = shape.positions[k[0]], b = shape.positions[k[1]], c = shape.positions[k[2]];
        Engine::Vector3 n = Engine::Vector3::Cross(b - a, c - a).Normalized();
        const bool flat = std::fabs(n.y) > 0.9f;
        const bool top = flat && a.y > 0;
        // Outwards, seen from the middle of the shape.
        if (Engine::Vector3::Dot(n, a + b + c) < 0) n *= -1;
        if (!flat && n.z > 0) continue;
        Engine::Mesh& into = top ? *out.top : *out.rim;
        for (uint32_t v : k) {
            Engine::Vector3 p = shape.positions[v];
            if (p.y < 0) p = {p.x * in, p.y, p.z * in};
            into.indices.push_back(uint32_t(into.positions.size()));
            into.positions.push_back(p);
        }
    }
    out.top->RecalculateBounds();
    out.rim->RecalculateBounds();
    return out;
}

Engine::GameObject& Build(Engine::Scene& scene, Engine::Transform* parent, const char* name, int type,
                          std::shared_ptr<Engine::Mesh> mesh, float apothem, float jumpRate, float centre) {
    auto& o = scene.CreateObject(name, parent, false);
    auto& disk = o.AddComponent<Disk>();
    disk.diskType = type;
    disk.leng = T::diskLeng;
    disk.jumpRate = jumpRate;
    const Engine::Vector3 at{0, -T::diskThickness / 2, centre};
    Faces faces = Split(*mesh, apothem);
    auto& top = Parts::Mesh(scene, &o.GetTransform(), "mesh", std::move(mesh), Engine::Color::White(), at);
    top.GetGameObject().SetTag("DISK");
    top.GetGameObject().AddComponent<Engine::MeshCollider>().mesh = std::move(faces.top);
    disk.meshRender = &top;
    auto& rim = scene.CreateObject("rim", &o.GetTransform());
    rim.GetTransform().SetLocalPosition(at);
    rim.AddComponent<Engine::MeshCollider>().mesh = std::move(faces.rim);
    return o;
}
}  // namespace

Engine::GameObject& BuildDiskCircle(Engine::Scene& scene, Engine::Transform* parent) {
    return Build(scene, parent, "diskCircle", Disk::CIRCLE,
                 Engine::Meshes::Disk(T::diskLeng / 2, T::diskThickness, kCircleSides),
                 T::diskLeng / 2 * std::cos(Engine::kPi / kCircleSides), T::diskCircleJumpRate,
                 T::diskLeng / 2);
}

Engine::GameObject& BuildDiskDiamond(Engine::Scene& scene, Engine::Transform* parent) {
    const float w = T::diskLeng * 0.8f, l = T::diskLeng;
    return Build(scene, parent, "diskDiamond", Disk::DIAMOND,
                 Engine::Meshes::DiamondPrism(w, l, T::diskThickness), w * l / 2 / std::hypot(w, l),
                 T::diskDiamondJumpRate, T::diskLeng / 2);
}

Engine::GameObject& BuildDiskTriangle(Engine::Scene& scene, Engine::Transform* parent) {
    // Its back edge lies half the circumradius behind the centre, its corner one ahead.
    const float r = T::diskLeng / 1.5f;
    return Build(scene, parent, "diskTriangle", Disk::TRIANGLE,
                 Engine::Meshes::TrianglePrism(r, T::diskThickness), r / 2, T::diskTriangleJumpRate, r / 2);
}

}  // namespace Korvo::Application::Scene
