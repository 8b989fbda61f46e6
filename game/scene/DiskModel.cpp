// The three disk shapes. Each begins at its origin and runs `leng` ahead, so a run of disks
// laid by the generator covers its whole stretch of z, one disk after the other, each three
// times its length lower. The contact sits on a child, where the ball looks for it.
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
Engine::GameObject& Build(Engine::Scene& scene, Engine::Transform* parent, const char* name, int type,
                          std::shared_ptr<Engine::Mesh> mesh, float jumpRate, float centre) {
    auto& o = scene.CreateObject(name, parent, false);
    auto& disk = o.AddComponent<Disk>();
    disk.diskType = type;
    disk.leng = T::diskLeng;
    disk.jumpRate = jumpRate;
    auto& top = Parts::Mesh(scene, &o.GetTransform(), "mesh", std::move(mesh), Engine::Color::White(), {0, -T::diskThickness / 2, centre});
    top.GetGameObject().SetTag("DISK");
    top.GetGameObject().AddComponent<Engine::MeshCollider>();
    disk.meshRender = &top;
    return o;
}
}  // namespace

Engine::GameObject& BuildDiskCircle(Engine::Scene& scene, Engine::Transform* parent) {
    return Build(scene, parent, "diskCircle", Disk::CIRCLE, Engine::Meshes::Disk(T::diskLeng / 2, T::diskThickness, 32),
                 T::diskCircleJumpRate, T::diskLeng / 2);
}

Engine::GameObject& BuildDiskDiamond(Engine::Scene& scene, Engine::Transform* parent) {
    return Build(scene, parent, "diskDiamond", Disk::DIAMOND,
                 Engine::Meshes::DiamondPrism(T::diskLeng * 0.8f, T::diskLeng, T::diskThickness), T::diskDiamondJumpRate,
                 T::diskLeng / 2);
}

Engine::GameObject& BuildDiskTriangle(Engine::Scene& scene, Engine::Transform* parent) {
    // Its back edge lies half the circumradius behind the centre, its corner one ahead.
    const float r = T::diskLeng / 1.5f;
    return Build(scene, parent, "diskTriangle", Disk::TRIANGLE, Engine::Meshes::TrianglePrism(r, T::diskThickness),
                 T::diskTriangleJumpRate, r / 2);
}

}  // namespace Korvo::Application::Scene
