#pragma once
// CPU-built geometry of the things that change every frame: sprites, particle billboards, trail
// ribbons and line strips, all in world space, appended into reused buffers.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Rendering.h"

namespace Engine::Geometry {

struct Vertex {
    Vector3 position;
    Vector2 uv;
    uint8_t r, g, b, a;
};
static_assert(sizeof(Vertex) == 24);

struct Buffers {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    void Clear() {
        vertices.clear();
        indices.clear();
    }
};

// What the camera looks like from the world: where it is and its screen axes.
struct Eye {
    Vector3 position;
    Vector3 right;
    Vector3 up;
};
Eye EyeOf(const Camera& camera);
Eye EyeOf(const Matrix4x4& cameraToWorld);

void AppendSprite(Buffers& out, const SpriteRenderer& sprite, const Matrix4x4& localToWorld);
void AppendParticles(Buffers& out, const ParticleSystem& system, const Matrix4x4& localToWorld,
                     const Eye& eye);
// `head` is the object's current position, drawn as the newest end while emitting.
void AppendTrail(Buffers& out, const TrailRenderer& trail, Vector3 head, float now, const Eye& eye);
void AppendLine(Buffers& out, const LineRenderer& line, const Matrix4x4& localToWorld, const Eye& eye);

}  // namespace Engine::Geometry
