// The roller: a run of turning drums down a ramp with coin spots over it, that throws the ball
// up off its end and over to the next piece.
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Rendering.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/render/Meshes.h"
#include "game/scene/TrackModels.h"
#include "game/scene/TrackParts.h"
#include "game/scene/Tuning.h"
#include "game/track/Roller.h"

namespace Korvo::Application::Scene {

namespace T = Tuning::Track;

Engine::GameObject& BuildRoller(Engine::Scene& scene, Engine::Transform* parent) {
    auto& o = scene.CreateObject("roller", parent, false);
    auto& roller = o.AddComponent<Roller>();
    roller.leng = T::rollerLeng;
    // The bed points at the next piece, 100 below and `leng` ahead, but ends short of it: a
    // piece is taken away once 160 behind the ball, so the ball must be off it by then.
    const float ahead = T::rollerRampAhead;
    const float drop = 100 * ahead / T::rollerLeng;
    const float along = std::sqrt(drop * drop + ahead * ahead);
    const float pitch = std::atan2(drop, ahead) * 57.29578f;

    // One smooth surface carries the contact; the drums on it are what the eye sees.
    auto& bed = Parts::Mesh(scene, &o.GetTransform(), "bed",
                            Engine::Meshes::Box({T::rollerWidth, 1, along}, {0, -1.5f, along / 2}),
                            Engine::Color::White(), {}, {pitch, 0, 0});
    bed.GetGameObject().SetTag("ROLLER");
    Parts::Box(bed.GetGameObject(), {T::rollerWidth, 1, along}, {0, -0.5f, along / 2}, false);
    roller.meshRender = &bed;
    auto drum = Engine::Meshes::Cylinder(0.5f, T::rollerWidth + 0.4f, 12);
    for (float d = 1; d < along; d += T::rollerDrumSpacing)
        Parts::Mesh(scene, &bed.GetTransform(), "drum", drum, {0.85f, 0.85f, 0.9f, 1}, {0, -0.5f, d},
                    {0, 0, 90});

    // Off the end the ball is thrown up and over the rest of the way: a "JUMP" volume over the
    // last stretch of the bed.
    auto& jump = scene.CreateObject("jump", &bed.GetTransform());
    jump.SetTag("JUMP");
    Parts::Box(jump, {T::rollerWidth + 1, 3, 8}, {0, 1, along - 4}, true);

    const float c = std::cos(pitch / 57.29578f), s = std::sin(pitch / 57.29578f);
    for (float d = T::coinSpacing; d < along - 2; d += T::coinSpacing) {
        auto& spot = scene.CreateObject("pos", &o.GetTransform());
        spot.GetTransform().SetLocalPosition({0, -s * d + 1.2f, c * d});
        roller.poss.push_back(&spot.GetTransform());
    }
    return o;
}

}  // namespace Korvo::Application::Scene
