#pragma once
// Data of the drawing components. The renderer module reads them each frame; the behaviour
// that needs no backend (material instances, particle and trail bookkeeping) lives here.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/RenderTexture.h"

namespace Engine {

// Anything drawn in the world. Each renderer owns its own material instance.
class Renderer : public Component {
public:
    Renderer() : Component(kRenderer) {}
    Material& GetMaterial() { return material; }
    const Material& GetMaterial() const { return material; }
    void SetMaterial(const Material& m) { material = m; }
    // World-space bounds, as the renderer module last computed them.
    Bounds GetBounds() const { return worldBounds; }
    bool IsVisible() const { return visible; }
    int sortingOrder = 0;
    bool castShadows = false;

    // Renderer module only.
    void SetComputedBounds(const Bounds& b) { worldBounds = b; }
    void SetVisible(bool v) { visible = v; }

protected:
    Material material;

private:
    Bounds worldBounds;
    bool visible = false;
};

class MeshRenderer : public Renderer {
public:
    std::shared_ptr<Mesh> mesh;
};

class SpriteRenderer : public Renderer {
public:
    SpriteRenderer() {
        material.lit = false;
        material.blend = BlendMode::Transparent;
    }
    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    // World size of the drawing; zero means the sprite's own size.
    Vector2 size{0, 0};
    Vector2 DrawSize() const;
};

// 3D text in the world.
class TextMesh : public Renderer {
public:
    TextMesh() {
        material.lit = false;
        material.blend = BlendMode::Transparent;
    }
    std::string text;
    Color color = Color::White();
    float characterSize = 0.1f;
    int fontSize = 48;
};

class TrailRenderer : public Renderer {
public:
    TrailRenderer() {
        material.lit = false;
        material.blend = BlendMode::Transparent;
    }
    struct Point {
        Vector3 position;
        float time;
    };
    float time = 0.4f;  // seconds a point lives
    float startWidth = 0.5f;
    float endWidth = 0.0f;
    Color startColor = Color::White();
    Color endColor{1, 1, 1, 0};
    float minVertexDistance = 0.1f;
    bool emitting = true;
    std::vector<Point> points;  // oldest first; kept by the renderer module
    void Clear() { points.clear(); }
};

class LineRenderer : public Renderer {
public:
    LineRenderer() {
        material.lit = false;
        material.blend = BlendMode::Transparent;
    }
    std::vector<Vector3> positions;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    bool useWorldSpace = true;
};

struct MinMax {
    float min = 0, max = 0;
};

class ParticleSystem : public Renderer {
public:
    ParticleSystem() {
        material.lit = false;
        material.blend = BlendMode::Additive;
        particles.reserve(64);
    }
    enum class Shape { Sphere, Cone, Box };
    enum class Space { Local, World };
    struct Particle {
        Vector3 position, velocity;
        float age = 0, lifetime = 1, size = 1;
        Color color = Color::White();
    };
    struct Burst {
        float time = 0;
        int count = 0;
    };

    // Authored settings.
    float duration = 1;
    bool looping = true;
    bool playOnAwake = true;
    MinMax startLifetime{1, 1};
    MinMax startSpeed{5, 5};
    MinMax startSize{1, 1};
    Color startColor = Color::White();
    Color endColor{1, 1, 1, 0};  // colour over life ends here (multiplied with the start)
    float endSizeFactor = 1;     // size over life ends at start size * this
    float rateOverTime = 10;
    std::vector<Burst> bursts;
    Shape shape = Shape::Cone;
    float shapeRadius = 0.5f;
    float shapeAngle = 25;  // degrees, cone
    Vector3 boxSize{1, 1, 1};
    float gravityModifier = 0;
    Space simulationSpace = Space::Local;
    int maxParticles = 500;
    std::shared_ptr<Texture> texture;

    // Play, Stop and Clear act on this system and on systems in its children, as an engine's do.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, bool clear = false);
    void Clear(bool withChildren = true);
    bool IsPlaying() const { return playing; }
    bool IsAlive() const { return playing || !particles.empty(); }

    // Simulation state, advanced by the renderer module.
    std::vector<Particle> particles;
    float playTime = 0;
    float emitCarry = 0;
    size_t nextBurst = 0;
    bool playing = false;
    bool autoStarted = false;

private:
    template <class F>
    void ForSelfAndChildren(bool withChildren, F&& f);
};

class Camera : public Component {
public:
    enum class ClearFlags { SolidColor, Depth, Nothing };
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    ClearFlags clearFlags = ClearFlags::SolidColor;
    bool orthographic = false;
    float orthographicSize = 5;
    int depth = 0;  // cameras draw in ascending depth
    Rect viewport{0, 0, 1, 1};
    // Set: the camera draws into this texture (viewport inside it) instead of the window, before
    // the window's cameras.
    std::shared_ptr<RenderTexture> targetTexture;

    // The camera as it is at one moment: what a picture is drawn with.
    struct Shot {
        std::shared_ptr<RenderTexture> target;  // null: the window
        Matrix4x4 localToWorld;
        float fieldOfView = 60, nearClipPlane = 0.3f, farClipPlane = 1000;
        bool orthographic = false;
        float orthographicSize = 5;
        Color backgroundColor;
        ClearFlags clearFlags = ClearFlags::SolidColor;
        Rect viewport{0, 0, 1, 1};
        Matrix4x4 GetViewMatrix() const;
    };
    static constexpr size_t kMaxPendingShots = 8;
    Shot Current() const;
    // Asks for one more picture as the camera is now (target, lens, pose), drawn at the next
    // drawing before the regular pictures; the camera may change right after. Beyond
    // kMaxPendingShots undrawn ones the oldest is dropped, so a run without drawing never grows.
    void Render();
    const std::vector<Shot>& PendingShots() const { return shots; }
    // Backends, once they have drawn (or, without a picture, skipped) the pending shots.
    void ClearShots() { shots.clear(); }

    Camera() : Component(kCamera) { shots.reserve(kMaxPendingShots); }
    // View matrix in GL conventions (camera looks down -z; world triangles wind clockwise).
    Matrix4x4 GetViewMatrix() const;
    Matrix4x4 GetProjectionMatrix(float aspect) const;

private:
    std::vector<Shot> shots;
};

}  // namespace Engine
