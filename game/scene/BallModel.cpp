#include "game/scene/BallModel.h"

#include <string_view>

#include "engine/assets/AssetCache.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Physics.h"
#include "engine/core/Rendering.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/render/Meshes.h"
#include "framework/audio/Sound.h"
#include "game/ball/Character.h"
#include "game/ball/UVChainLightning.h"
#include "game/scene/Tuning.h"

namespace Korvo::Application::Scene {

namespace T = Tuning::Ball;
using Engine::Color;
using Engine::GameObject;
using Engine::ParticleSystem;
using Engine::Vector3;

namespace {

Engine::AudioSource* Sound(GameObject& on, std::string_view stem) {
    auto& source = on.AddComponent<Engine::AudioSource>();
    source.SetClip(Audio::Sound::Clip(stem));
    source.SetVolume(T::soundVolume);
    return &source;
}

Engine::Material Unlit(Color color, Engine::BlendMode blend) {
    Engine::Material m;
    m.color = color;
    m.lit = false;
    m.blend = blend;
    return m;
}

Engine::MeshRenderer& Mesh(GameObject& o, std::shared_ptr<Engine::Mesh> mesh, Color color) {
    auto& r = o.AddComponent<Engine::MeshRenderer>();
    r.mesh = std::move(mesh);
    r.GetMaterial().color = color;
    return r;
}

GameObject& Part(Engine::Scene& scene, Engine::Transform& parent, const char* name,
                 std::shared_ptr<Engine::Mesh> mesh, Color color, Vector3 position,
                 Vector3 scale = Vector3::One()) {
    GameObject& o = scene.CreateObject(name, &parent);
    o.GetTransform().SetLocalPosition(position);
    o.GetTransform().SetLocalScale(scale);
    Mesh(o, std::move(mesh), color);
    return o;
}

// What tells one effect from another; the rest is shared.
struct Look {
    const char* name;
    const char* texture;
    Color start;
    Color end;
    float rate;
    float life;
    float speed;
    float size;
    float endSize;
    float gravity;
};

ParticleSystem* Particles(Engine::Scene& scene, Engine::Transform& parent, const Look& look) {
    GameObject& o = scene.CreateObject(look.name, &parent, false);
    auto& ps = o.AddComponent<ParticleSystem>();
    ps.playOnAwake = false;
    ps.looping = true;
    ps.simulationSpace = ParticleSystem::Space::World;  // left behind as the ball rushes on
    ps.shape = ParticleSystem::Shape::Sphere;
    ps.shapeRadius = T::radius * 0.8f;
    ps.rateOverTime = look.rate;
    ps.startLifetime = {look.life * 0.7f, look.life};
    ps.startSpeed = {look.speed * 0.5f, look.speed};
    ps.startSize = {look.size * 0.6f, look.size};
    ps.endSizeFactor = look.endSize;
    ps.startColor = look.start;
    ps.endColor = look.end;
    ps.gravityModifier = look.gravity;
    ps.maxParticles = 160;
    ps.texture = Engine::AssetCache::Texture(look.texture);
    return &ps;
}

ParticleSystem* Burst(Engine::Scene& scene, Engine::Transform& parent, const Look& look) {
    ParticleSystem* ps = Particles(scene, parent, look);
    ps->looping = false;
    ps->duration = look.life;
    ps->rateOverTime = 0;
    ps->bursts = {{0, T::hitBurst}};
    ps->shapeRadius = T::radius;
    return ps;
}

Engine::TrailRenderer* Trail(Engine::Scene& scene, Engine::Transform& parent, const char* name, float width,
                             float time, Color color) {
    GameObject& o = scene.CreateObject(name, &parent);
    auto& trail = o.AddComponent<Engine::TrailRenderer>();
    trail.time = time;
    trail.startWidth = width;
    trail.endWidth = 0;
    trail.startColor = color;
    trail.endColor = {color.r, color.g, color.b, 0};
    trail.minVertexDistance = 0.25f;
    trail.GetMaterial().mainTexture = Engine::AssetCache::Texture("Particles/trail");
    return &trail;
}

Korvo::Node* BuildRing(Engine::Scene& scene, Engine::Transform& parent) {
    GameObject& o = scene.CreateObject("decoration", &parent);
    o.GetTransform().SetLocalPosition({0, -T::radius + 0.05f, 0});
    auto& r = o.AddComponent<Engine::MeshRenderer>();
    r.mesh = Engine::Meshes::Ring(T::ringRadius * 0.78f, T::ringRadius, 0.02f, 40);
    r.SetMaterial(Unlit({0.85f, 0.95f, 1.0f, 1}, Engine::BlendMode::Transparent));
    return &o.AddComponent<Korvo::Node>();
}

UVChainLightning* BuildBolt(Engine::Scene& scene, int n) {
    static constexpr const char* kNames[] = {"bolt1", "bolt2", "bolt3"};
    GameObject& o = scene.CreateObject(kNames[n], nullptr, false);
    auto& line = o.AddComponent<Engine::LineRenderer>();
    line.startWidth = T::boltWidth;
    line.endWidth = T::boltWidth * 0.4f;
    line.startColor = {0.75f, 0.9f, 1.0f, 1};
    line.endColor = {0.45f, 0.6f, 1.0f, 0.9f};
    line.SetMaterial(Unlit(Color::White(), Engine::BlendMode::Additive));
    line.useWorldSpace = true;
    line.positions.reserve(UVChainLightning::kMaxPoints);  // a strike mid-run allocates nothing
    GameObject& top = scene.CreateObject("start", &o.GetTransform());
    auto& bolt = o.AddComponent<UVChainLightning>();
    bolt.lineRenderer = &line;
    bolt.start = &top.GetTransform();
    bolt.yOffset = T::boltHeight;
    bolt.displacement = T::boltDisplacement;
    bolt.detail = T::boltDetail;
    return &bolt;
}

}  // namespace

// Ball 2002 is a rabbit: body, head, long ears, a tail and dark eyes.
Korvo::Node* BuildTuzi(Engine::Scene& scene, Engine::Transform& parent) {
    GameObject& root = scene.CreateObject("tuzi", &parent);
    Engine::Transform& t = root.GetTransform();
    const Color fur{0.97f, 0.95f, 0.93f};
    const Color pink{1.0f, 0.62f, 0.72f};
    const Color dark{0.12f, 0.1f, 0.12f};
    auto ball = Engine::Meshes::Sphere(0.5f, 16, 10);
    auto ear = Engine::Meshes::Sphere(0.5f, 10, 8);
    Part(scene, t, "body", ball, fur, {0, 0, 0}, {0.9f, 0.8f, 1.0f});
    Part(scene, t, "head", ball, fur, {0, 0.42f, 0.34f}, {0.62f, 0.58f, 0.6f});
    for (float side : {-1.0f, 1.0f}) {
        GameObject& e = Part(scene, t, "ear", ear, fur, {0.13f * side, 0.92f, 0.26f}, {0.16f, 0.62f, 0.09f});
        e.GetTransform().SetLocalEulerAngles({-12, 0, 12 * side});
        Part(scene, e.GetTransform(), "inner", ear, pink, {0, 0.02f, 0.35f}, {0.6f, 0.85f, 0.4f});
        Part(scene, t, "eye", ball, dark, {0.15f * side, 0.5f, 0.62f}, Vector3::One() * 0.08f);
    }
    Part(scene, t, "nose", ball, pink, {0, 0.36f, 0.66f}, Vector3::One() * 0.07f);
    Part(scene, t, "tail", ball, fur, {0, -0.05f, -0.5f}, Vector3::One() * 0.26f);
    return &root.AddComponent<Korvo::Node>();
}

Character& BuildBall(Engine::Scene& scene, Engine::Transform* parent) {
    GameObject& o = scene.CreateObject("ball", parent, false);
    o.SetTag("Player");
    auto& body = o.AddComponent<Engine::Rigidbody>();
    body.mass = T::mass;
    body.continuousCollision = true;
    body.freezeRotation = true;  // the spin is drawn, not simulated
    body.angularDrag = 0;
    o.AddComponent<Engine::SphereCollider>().radius = T::radius;
    Engine::MeshRenderer& mesh = Mesh(o, Engine::Meshes::Sphere(T::radius, 28, 18), Color::White());
    auto& ball = o.AddComponent<Character>();

    // The companion: everything that must not spin with the ball.
    GameObject& content = scene.CreateObject("content", nullptr, false);
    Engine::Transform& c = content.GetTransform();
    ball.content = &content.AddComponent<Korvo::Node>();
    ball.content->autocreate = true;
    ball.decoration = BuildRing(scene, c);
    ball.tuzi = BuildTuzi(scene, c);
    ball.meshRenderer = &mesh;

    ball.trail1 = Trail(scene, c, "trail1", T::trailWidth, T::trailTime, {1, 1, 1, 0.45f});
    ball.trail2 =
        Trail(scene, c, "trail2", T::trailWidth * 0.35f, T::trailTime * 1.6f, {0.7f, 0.9f, 1, 0.8f});

    const float r = T::flightRate, l = T::flightLife, s = T::flightSize;
    ball.fireParticles = Particles(scene, c,
                                   {"fire",
                                    "Particles/flame",
                                    {1, 0.62f, 0.18f, 1},
                                    {1, 0.12f, 0.02f, 0},
                                    r,
                                    l,
                                    2.5f,
                                    s * 1.2f,
                                    0.2f,
                                    -0.6f});
    ball.linghtParticles = Particles(scene, c,
                                     {"light",
                                      "Particles/spark",
                                      {0.7f, 0.92f, 1, 1},
                                      {0.3f, 0.5f, 1, 0},
                                      r,
                                      l * 0.8f,
                                      4,
                                      s * 0.7f,
                                      0.1f,
                                      0});
    ball.teleParticles = Particles(
        scene, c,
        {"tele", "Particles/soft", {0.82f, 0.42f, 1, 0.9f}, {0.35f, 0.1f, 1, 0}, r, l, 1.5f, s, 1.6f, 0});
    ball.shuiParticles = Particles(scene, c,
                                   {"shui",
                                    "Particles/droplet",
                                    {0.35f, 0.75f, 1, 1},
                                    {0.2f, 0.45f, 1, 0},
                                    r,
                                    l * 1.2f,
                                    3,
                                    s * 0.6f,
                                    0.5f,
                                    0.8f});
    ball.snowParticles = Particles(scene, c,
                                   {"snow",
                                    "Particles/snowflake",
                                    {1, 1, 1, 1},
                                    {0.75f, 0.9f, 1, 0},
                                    r * 0.7f,
                                    l * 1.8f,
                                    1.5f,
                                    s * 0.7f,
                                    0.6f,
                                    0.15f});
    ball.teleFollowParticles = Particles(scene, c,
                                         {"teleFollow",
                                          "Particles/ring",
                                          {0.75f, 0.4f, 1, 0.6f},
                                          {0.4f, 0.2f, 1, 0},
                                          T::followRate,
                                          0.5f,
                                          0.3f,
                                          0.9f,
                                          1.8f,
                                          0});
    ball.teleHitParticles = Burst(scene, c,
                                  {"teleHit",
                                   "Particles/spark",
                                   {0.9f, 0.6f, 1, 1},
                                   {0.5f, 0.2f, 1, 0},
                                   0,
                                   0.55f,
                                   10,
                                   0.7f,
                                   0.2f,
                                   0.4f});
    ball.psTuziStar = Particles(scene, c,
                                {"tuziStar",
                                 "Particles/star",
                                 {1, 0.92f, 0.35f, 1},
                                 {1, 0.55f, 0.8f, 0},
                                 T::starRate,
                                 0.7f,
                                 2,
                                 0.6f,
                                 0.3f,
                                 -0.2f});

    ball.uvLight1 = BuildBolt(scene, 0);
    ball.uvLight2 = BuildBolt(scene, 1);
    ball.uvLight3 = BuildBolt(scene, 2);

    ball.audioSources.plate = Sound(content, "Sounds/plate");
    ball.audioSources.boost = Sound(content, "Sounds/boost");
    ball.audioSources.trampoline = Sound(content, "Sounds/trampoline");
    ball.audioSourcesStates.coin = Audio::State(T::coinPitchPause, 1.0);

    ball.speedStart = T::speedStart;
    ball.speedMin = T::speedMin;
    ball.speedDecreaseFactor = T::speedDecreaseFactor;
    ball.rotationDecreaseFactor = T::rotationDecreaseFactor;

    // Wired: the companion and the bolts may wake; the ball waits for its controller.
    content.SetActive(true);
    for (UVChainLightning* bolt : {ball.uvLight1, ball.uvLight2, ball.uvLight3})
        bolt->GetGameObject().SetActive(true);
    return ball;
}

}  // namespace Korvo::Application::Scene
