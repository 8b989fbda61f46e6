// The finish: a wide landing with the win particles over it.
#include "engine/core/GameObject.h"
#include "engine/core/Rendering.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/render/Meshes.h"
#include "game/scene/TrackModels.h"
#include "game/scene/TrackParts.h"
#include "game/scene/Tuning.h"
#include "game/track/FinishPlate.h"

namespace Korvo::Application::Scene {

namespace T = Tuning::Track;

Engine::GameObject& BuildFinishPlate(Engine::Scene& scene, Engine::Transform* parent) {
    auto& o = scene.CreateObject("finishPlate", parent, false);
    o.SetTag("FINISH");
    const Engine::Vector3 size{T::finishWidth, 2, T::finishLength};
    const Engine::Vector3 centre{0, -1, T::finishLength / 2 - 10};
    Parts::MeshOn(o, Engine::Meshes::Box(size, centre), Engine::Color::White());
    Parts::Box(o, size, centre, false);
    Parts::Box(o, {size.x, 4, size.z}, {0, 1, centre.z}, true);
    auto& finish = o.AddComponent<FinishPlate>();

    // A band across the landing marks the line.
    Parts::Mesh(scene, &o.GetTransform(), "line",
                Engine::Meshes::Box({T::finishWidth, 0.1f, 3}, {0, 0.05f, 0}), {1, 0.85f, 0.2f, 1},
                {0, 0, 8});

    auto& ps = scene.CreateObject("psGameWin", &o.GetTransform());
    ps.GetTransform().SetLocalPosition({0, 1, 20});
    auto& p = ps.AddComponent<Engine::ParticleSystem>();
    p.looping = false;
    p.playOnAwake = false;
    p.duration = 1.5f;
    p.rateOverTime = 0;
    p.bursts = {{0, 80}, {0.4f, 60}};
    p.startLifetime = {1.2f, 2.0f};
    p.startSpeed = {15, 30};
    p.startSize = {0.6f, 1.4f};
    p.startColor = {1, 0.85f, 0.3f, 1};
    p.shape = Engine::ParticleSystem::Shape::Cone;
    p.shapeAngle = 35;
    p.shapeRadius = 6;
    p.gravityModifier = 0.6f;
    p.simulationSpace = Engine::ParticleSystem::Space::World;
    finish.psGameWin = &p;
    return o;
}

}  // namespace Korvo::Application::Scene
