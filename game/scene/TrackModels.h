#pragma once
// Builders of the track piece models, one per pool template, and of the generator with its
// plate component. Each returns a new, inactive object tree with every component wired.
#include "engine/core/Prefab.h"

namespace Engine {
class GameObject;
class Scene;
class Transform;
}  // namespace Engine

namespace Korvo::Application {
class Controller;
class Generator;
}  // namespace Korvo::Application

namespace Korvo::Application::Scene {

// Pool templates (Elements fields in brackets).
Engine::GameObject& BuildBeginTunnel(Engine::Scene& scene, Engine::Transform* parent);   // begin
Engine::GameObject& BuildTunnel(Engine::Scene& scene, Engine::Transform* parent);        // tunnels
Engine::GameObject& BuildPlate(Engine::Scene& scene, Engine::Transform* parent);         // plate
Engine::GameObject& BuildThinSlope(Engine::Scene& scene, Engine::Transform* parent);     // thinSlope
Engine::GameObject& BuildThinSlopeS(Engine::Scene& scene, Engine::Transform* parent);    // thinSlopeS
Engine::GameObject& BuildRoller(Engine::Scene& scene, Engine::Transform* parent);        // rollerEnd
Engine::GameObject& BuildDiskCircle(Engine::Scene& scene, Engine::Transform* parent);    // diskCircle
Engine::GameObject& BuildDiskDiamond(Engine::Scene& scene, Engine::Transform* parent);   // diskDiamond
Engine::GameObject& BuildDiskTriangle(Engine::Scene& scene, Engine::Transform* parent);  // diskTriangle
Engine::GameObject& BuildFinishPlate(Engine::Scene& scene, Engine::Transform* parent);   // finishPlate
Engine::GameObject& BuildCoin(Engine::Scene& scene, Engine::Transform* parent);          // coin
Engine::GameObject& BuildBoost(Engine::Scene& scene, Engine::Transform* parent);         // boost
Engine::GameObject& BuildDecoration1(Engine::Scene& scene, Engine::Transform* parent);   // decoration1
Engine::GameObject& BuildDecoration2(Engine::Scene& scene, Engine::Transform* parent);   // decoration2
Engine::GameObject& BuildDecoration3(Engine::Scene& scene, Engine::Transform* parent);   // decoration3
Engine::GameObject& BuildDecoration4(Engine::Scene& scene, Engine::Transform* parent);   // decoration4
Engine::GameObject& BuildDecoration5(Engine::Scene& scene, Engine::Transform* parent);   // decoration5
Engine::GameObject& BuildCharacterDecoration1(Engine::Scene& scene,
                                              Engine::Transform* parent);  // characterDecoration1
Engine::GameObject& BuildCharacterDecoration2(Engine::Scene& scene,
                                              Engine::Transform* parent);  // characterDecoration2
Engine::GameObject& BuildCharacterDecoration3(Engine::Scene& scene,
                                              Engine::Transform* parent);  // characterDecoration3
Engine::GameObject& BuildWheelParticle(Engine::Scene& scene, Engine::Transform* parent);  // wheelParticle

// The generator node with its one child, the plate track generator, tuned and active, and
// `components.plate` set. `controller` goes on both; the object is returned inactive.
Generator& BuildGenerator(Engine::Scene& scene, Engine::Transform* parent, Controller* controller);

// A pool template whose every game node (the piece and its pads, coins spots aside) knows the
// controller: pool->reference = Wired(BuildPlate, controller).
Engine::Prefab Wired(Engine::Prefab builder, Controller* controller);

}  // namespace Korvo::Application::Scene
