// The two thin slopes: a wide one narrowed per level, and a narrow one laid nearer the middle.
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Rendering.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/render/Meshes.h"
#include "game/scene/TrackModels.h"
#include "game/scene/TrackParts.h"
#include "game/scene/Tuning.h"
#include "game/track/Slope.h"

namespace Korvo::Application::Scene {

namespace T = Tuning::Track;

namespace {
// A straight ramp from the origin down 1.2 per unit ahead, `leng` ahead, `width` across; coin
// spots every `spacing` along it.
Engine::GameObject& Thin(Engine::Scene& scene, Engine::Transform* parent, const char* name, float leng,
                         float width) {
    auto& o = scene.CreateObject(name, parent, false);
    auto& slope = o.AddComponent<Slope>();
    slope.leng = leng;
    const float along = leng * std::sqrt(1 + 1.2f * 1.2f);
    const float pitch = std::atan(1.2f) * 57.29578f;
    auto& mesh = Parts::Mesh(scene, &o.GetTransform(), "meshRender",
                             Engine::Meshes::Box({width, 1, along}, {0, -0.5f, along / 2}),
                             Engine::Color::White(), {}, {pitch, 0, 0});
    mesh.GetGameObject().SetTag("SLOP");
    Parts::Box(mesh.GetGameObject(), {width, 1, along}, {0, -0.5f, along / 2}, false);
    slope.meshRender = &mesh;
    for (float d = T::coinSpacing; d < along - 2; d += T::coinSpacing) {
        auto& spot = scene.CreateObject("pos", &o.GetTransform());
        spot.GetTransform().SetLocalPosition({0, -1.2f * d / std::sqrt(2.44f) + 1.2f, d / std::sqrt(2.44f)});
        slope.poss.push_back(&spot.GetTransform());
    }
    return o;
}
}  // namespace

Engine::GameObject& BuildThinSlope(Engine::Scene& scene, Engine::Transform* parent) {
    return Thin(scene, parent, "thinSlope", T::thinSlopeLeng, T::thinSlopeWidth);
}

Engine::GameObject& BuildThinSlopeS(Engine::Scene& scene, Engine::Transform* parent) {
    return Thin(scene, parent, "thinSlopeS", T::thinSlopeSLeng, T::thinSlopeSWidth);
}

}  // namespace Korvo::Application::Scene
