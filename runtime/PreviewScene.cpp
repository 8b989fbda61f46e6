/*
 * Fills a scene with a camera, a descending track, a swaying ball and a title with a prompt. Each
 * builder adds its own objects straight to the scene, and nothing already there is cleared, so a
 * second call would add a second set. The ball's motion needs the current services to hold a tween
 * manager before the build starts.
 */
#include "runtime/PreviewScene.h"

#include <string>

#include "engine/assets/AssetCache.h"
#include "engine/core/GameObject.h"
#include "engine/core/Rendering.h"
#include "engine/core/Scene.h"
#include "engine/core/Services.h"
#include "engine/core/UI.h"
#include "engine/render/Meshes.h"
#include "engine/tween/Manager.h"

namespace App {

namespace {
using Engine::Color;
using Engine::Vector3;

// Shared by the camera's background and the fog, so that distant plates fade into the backdrop.
const Color kBackground = Color::Hex(0x363A7A);
// The plate ramp: width, drop and run at scale 1, thickness under the surface.
constexpr float kPlateWidth = 6, kPlateDrop = 10, kPlateAhead = 12, kPlateThickness = 1;

void BuildTrack(Engine::Scene& scene) {
    // One mesh serves all ten plates; only position and texture differ.
    auto ramp = Engine::Meshes::Ramp(kPlateWidth, kPlateDrop, kPlateAhead, kPlateThickness);
    for (int i = 0; i < 10; ++i) {
        auto& plate = scene.CreateObject("plate");
        // Each plate is moved by one full drop and run, so it starts where the one before ends:
        // plate 3 sits at y -30, z 36.
        plate.GetTransform().SetLocalPosition({0, -kPlateDrop * float(i), kPlateAhead * float(i)});
        auto& r = plate.AddComponent<Engine::MeshRenderer>();
        r.mesh = ramp;
        // Textures 2002 to 2006 in turn, so the ten plates go through them twice.
        r.GetMaterial().mainTexture = Engine::AssetCache::Texture("Plates/" + std::to_string(2002 + i % 5));
    }
}

void BuildBall(Engine::Scene& scene) {
    auto& ball = scene.CreateObject("ball");
    ball.GetTransform().SetLocalPosition({-1.5f, 1.2f, 6});
    auto& r = ball.AddComponent<Engine::MeshRenderer>();
    r.mesh = Engine::Meshes::Sphere(0.6f);
    r.GetMaterial().mainTexture = Engine::AssetCache::Texture("Balls/2003");
    auto& trail = ball.AddComponent<Engine::TrailRenderer>();
    trail.startColor = Color::Hex(0xFFD36E, 0.8f);
    // Sways across the plate, as a steered ball would.
    Engine::Transform* t = &ball.GetTransform();
    // The getter and setter keep the raw pointer t, so the ball has to outlive the sequence.
    auto& tweens = *Engine::Services::Current().tweens;
    // One pass takes x from -1.5 to 1.5 in 1.2 seconds, and the yoyo loop brings it back in the
    // next 1.2.
    tweens.CreateSequence()
        .Append(tweens
                    .To<Vector3>([t] { return t->GetLocalPosition(); },
                                 [t](const Vector3& p) { t->SetLocalPosition(p); }, Vector3{1.5f, 1.2f, 6},
                                 1.2f)
                    .SetEase(Engine::Tween::Ease::InOutSine))
        .SetLoops(-1, Engine::Tween::LoopType::Yoyo);
}

void BuildCamera(Engine::Scene& scene) {
    auto& cam = scene.CreateObject("camera");
    cam.GetTransform().SetLocalPosition({0, 9, -6});
    cam.GetTransform().SetLocalEulerAngles({38, 0, 0});
    auto& c = cam.AddComponent<Engine::Camera>();
    c.fieldOfView = 60;
    c.backgroundColor = kBackground;
    auto& rs = scene.GetRenderSettings();
    rs.fogColor = kBackground;
    // The last plate is placed about 151 units from the camera, well past the fog's end, so the
    // track has no visible edge.
    rs.fogStart = 30;
    rs.fogEnd = 110;
}

void BuildInterface(Engine::Scene& scene) {
    auto& canvas = scene.CreateUIObject("canvas");
    canvas.AddComponent<Engine::Canvas>();
    auto& title = scene.CreateUIObject("title", &canvas.GetTransform());
    auto& image = title.AddComponent<Engine::Image>();
    image.sprite = Engine::AssetCache::Sprite("UI/title2");
    // The size is taken from the sprite, so the sprite has to be set first.
    image.SetNativeSize();
    // Both anchors sit at the middle of the canvas's top edge, which makes the -300 below a
    // distance down from it.
    title.GetRectTransform()->SetAnchors({0.5f, 1}, {0.5f, 1});
    title.GetRectTransform()->SetAnchoredPosition({0, -300});
    auto& prompt = scene.CreateUIObject("prompt", &canvas.GetTransform());
    prompt.GetRectTransform()->SetSizeDelta({900, 120});
    prompt.GetRectTransform()->SetAnchoredPosition({0, -600});
    auto& text = prompt.AddComponent<Engine::UIText>();
    text.text = "TAP TO PLAY";
    text.fontSize = 72;
}
}  // namespace

void BuildPreviewScene(Engine::Scene& scene) {
    BuildCamera(scene);
    BuildTrack(scene);
    BuildBall(scene);
    BuildInterface(scene);
}

}  // namespace App
