// The coin: a gold disc facing the ball, bobbing; its sound stands beside it so it still plays
// once the coin has gone.
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Rendering.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/render/Meshes.h"
#include "game/scene/TrackModels.h"
#include "game/scene/TrackParts.h"
#include "game/scene/Tuning.h"
#include "game/track/Coin.h"

namespace Korvo::Application::Scene {

namespace T = Tuning::Track;

Engine::GameObject& BuildCoin(Engine::Scene& scene, Engine::Transform* parent) {
    auto& sound = scene.CreateObject("coinSound", parent);
    auto& source = sound.AddComponent<Engine::AudioSource>();
    source.SetSpatial(false);

    auto& o = scene.CreateObject("coin", parent, false);
    o.SetTag("COIN");
    auto& body =
        Parts::Mesh(scene, &o.GetTransform(), "mesh", Engine::Meshes::Cylinder(T::coinRadius, 0.12f, 20),
                    {1, 0.8f, 0.15f, 1}, {0, T::coinRadius + 0.2f, 0}, {90, 0, 0});
    body.GetMaterial().fog = true;
    auto& c = o.AddComponent<Engine::SphereCollider>();
    c.isTrigger = true;
    c.center = {0, T::coinRadius + 0.2f, 0};
    c.radius = T::coinRadius + 0.3f;
    auto& coin = o.AddComponent<Coin>();
    coin.audioSources.coin = &source;
    return o;
}

}  // namespace Korvo::Application::Scene
