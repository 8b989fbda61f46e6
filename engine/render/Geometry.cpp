#include "engine/render/Geometry.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Particles.h"

namespace Engine::Geometry {
namespace {

uint8_t Byte(float v) {
    return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

Vertex V(Vector3 p, Vector2 uv, Color c) {
    return {p, uv, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}

void QuadIndices(Buffers& out, uint32_t base) {
    out.indices.insert(out.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// One point of a camera-facing ribbon: two vertices across the direction of travel.
template <class PointAt>
void Ribbon(Buffers& out, size_t count, const Eye& eye, PointAt&& at) {
    if (count < 2) return;
    uint32_t base = uint32_t(out.vertices.size());
    Vector3 lastSide{0, 0, 0};
    for (size_t i = 0; i < count; ++i) {
        Vector3 p, prev, next;
        float width, u;
        Color color;
        at(i, p, width, color, u);
        float w0, w1;
        Color c0, c1;
        float u0, u1;
        at(i > 0 ? i - 1 : i, prev, w0, c0, u0);
        at(i + 1 < count ? i + 1 : i, next, w1, c1, u1);
        Vector3 along = next - prev;
        Vector3 side = Vector3::Cross(along, eye.position - p);
        if (side.SqrLength() < 1e-12f) side = lastSide.SqrLength() > 0 ? lastSide : eye.right;
        side = side.Normalized();
        lastSide = side;
        Vector3 half = side * (width * 0.5f);
        out.vertices.push_back(V(p - half, {u, 0}, color));
        out.vertices.push_back(V(p + half, {u, 1}, color));
    }
    for (uint32_t i = 0; i + 1 < count; ++i) {
        uint32_t a = base + 2 * i;
        out.indices.insert(out.indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
}

}  // namespace

Eye EyeOf(const Camera& camera) {
    return EyeOf(camera.GetTransform().GetLocalToWorld());
}

Eye EyeOf(const Matrix4x4& m) {
    return {m.GetPosition(), m.MultiplyVector(Vector3::Right()).Normalized(),
            m.MultiplyVector(Vector3::Up()).Normalized()};
}

void AppendSprite(Buffers& out, const SpriteRenderer& s, const Matrix4x4& m) {
    Vector2 size = s.DrawSize();
    if (size.x == 0 && size.y == 0) return;
    Vector2 pivot{0.5f, 0.5f};
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (s.sprite) {
        pivot = s.sprite->pivot;
        if (const Texture* t = s.sprite->texture.get(); t && t->width > 0 && t->height > 0) {
            const Rect& r = s.sprite->rect;
            u0 = r.x / float(t->width);
            v0 = r.y / float(t->height);
            u1 = (r.x + r.width) / float(t->width);
            v1 = (r.y + r.height) / float(t->height);
        }
    }
    if (s.flipX) std::swap(u0, u1);
    if (s.flipY) std::swap(v0, v1);
    float x0 = -pivot.x * size.x, y0 = -pivot.y * size.y, x1 = x0 + size.x, y1 = y0 + size.y;
    Color c = s.color * s.GetMaterial().color;
    uint32_t base = uint32_t(out.vertices.size());
    out.vertices.push_back(V(m.MultiplyPoint({x0, y0, 0}), {u0, v0}, c));
    out.vertices.push_back(V(m.MultiplyPoint({x1, y0, 0}), {u1, v0}, c));
    out.vertices.push_back(V(m.MultiplyPoint({x1, y1, 0}), {u1, v1}, c));
    out.vertices.push_back(V(m.MultiplyPoint({x0, y1, 0}), {u0, v1}, c));
    QuadIndices(out, base);
}

void AppendParticles(Buffers& out, const ParticleSystem& s, const Matrix4x4& m, const Eye& eye) {
    Color tint = s.GetMaterial().color;
    for (const ParticleSystem::Particle& p : s.particles) {
        Vector3 c = Particles::WorldPosition(s, m, p);
        float h = Particles::SizeAt(s, p) * 0.5f;
        Color col = Particles::ColorAt(s, p) * tint;
        Vector3 r = eye.right * h, u = eye.up * h;
        uint32_t base = uint32_t(out.vertices.size());
        out.vertices.push_back(V(c - r - u, {0, 0}, col));
        out.vertices.push_back(V(c + r - u, {1, 0}, col));
        out.vertices.push_back(V(c + r + u, {1, 1}, col));
        out.vertices.push_back(V(c - r + u, {0, 1}, col));
        QuadIndices(out, base);
    }
}

void AppendTrail(Buffers& out, const TrailRenderer& t, Vector3 head, float now, const Eye& eye) {
    size_t n = t.points.size();
    bool withHead = t.emitting && (n == 0 || Vector3::Distance(t.points.back().position, head) > 1e-4f);
    size_t count = n + (withHead ? 1 : 0);
    float life = std::max(1e-4f, t.time);
    Color tint = t.GetMaterial().color;
    Ribbon(out, count, eye, [&](size_t i, Vector3& p, float& width, Color& color, float& u) {
        float age = 0;
        if (i < n) {
            p = t.points[i].position;
            age = now - t.points[i].time;
        } else {
            p = head;
        }
        float f = std::clamp(age / life, 0.0f, 1.0f);
        width = t.startWidth + (t.endWidth - t.startWidth) * f;
        color = Color::Lerp(t.startColor, t.endColor, f) * tint;
        u = f;
    });
}

void AppendLine(Buffers& out, const LineRenderer& l, const Matrix4x4& m, const Eye& eye) {
    size_t n = l.positions.size();
    Color tint = l.GetMaterial().color;
    Ribbon(out, n, eye, [&](size_t i, Vector3& p, float& width, Color& color, float& u) {
        p = l.useWorldSpace ? l.positions[i] : m.MultiplyPoint(l.positions[i]);
        float f = n > 1 ? float(i) / float(n - 1) : 0;
        width = l.startWidth + (l.endWidth - l.startWidth) * f;
        color = Color::Lerp(l.startColor, l.endColor, f) * tint;
        u = f;
    });
}

}  // namespace Engine::Geometry
