// The effect decorations (a spark by the ball, the speed line, the landing streak) and the
// wheel's particle.
#include <string>

#include "engine/assets/AssetCache.h"
#include "engine/core/GameObject.h"
#include "engine/core/Rendering.h"
#include "engine/core/Scene.h"
#include "engine/core/UI.h"
#include "engine/render/Meshes.h"
#include "game/scene/TrackModels.h"
#include "game/scene/TrackParts.h"
#include "game/track/CharacterDecoration1.h"
#include "game/track/CharacterDecoration2.h"
#include "game/track/CharacterDecoration3.h"
#include "game/track/WheelParticle.h"

namespace Korvo::Application::Scene {

Engine::GameObject& BuildCharacterDecoration1(Engine::Scene& scene, Engine::Transform* parent) {
    auto& o = scene.CreateObject("characterDecoration1", parent, false);
    Parts::Glow(Parts::MeshOn(o, Engine::Meshes::Sphere(0.3f, 8, 6, true), {}), {1, 1, 1, 0.9f});
    o.AddComponent<CharacterDecoration1>();
    return o;
}

Engine::GameObject& BuildCharacterDecoration2(Engine::Scene& scene, Engine::Transform* parent) {
    // A unit-long thin quad along y, stretched 20 to 40 times as it streams past the camera.
    auto& o = scene.CreateObject("characterDecoration2", parent, false);
    Parts::Glow(Parts::MeshOn(o, Engine::Meshes::Quad(0.05f, 1), {}), {1, 1, 1, 0});
    o.AddComponent<CharacterDecoration2>();
    return o;
}

Engine::GameObject& BuildCharacterDecoration3(Engine::Scene& scene, Engine::Transform* parent) {
    auto& o = scene.CreateObject("characterDecoration3", parent, false);
    auto& decoration = o.AddComponent<CharacterDecoration3>();
    auto& e = scene.CreateObject("element", &o.GetTransform());
    // Lies flat under the ball; its length runs along local y, so the streak points where it moves.
    e.GetTransform().SetLocalEulerAngles({90, 0, 0});
    Parts::Glow(Parts::MeshOn(e, Engine::Meshes::Quad(0.25f, 1), {}), {1, 1, 1, 0.7f});
    auto& node = e.AddComponent<Korvo::Node>();
    node.autocreate = true;
    decoration.element = &node;
    return o;
}

Engine::GameObject& BuildWheelParticle(Engine::Scene& scene, Engine::Transform* parent) {
    auto& o = scene.CreateUIObject("wheelParticle", parent, false);
    o.AddComponent<Engine::Image>().raycastTarget = false;
    auto& particle = o.AddComponent<WheelParticle>();
    for (int i = 1; i <= 4; ++i)
        particle.sprites.push_back(Engine::AssetCache::Sprite("UI/sparkle" + std::to_string(i)));
    return o;
}

}  // namespace Korvo::Application::Scene
