#include "engine/render/Particles.h"

#include <algorithm>
#include <cmath>

namespace Engine::Particles {
namespace {

Vector3 RandomUnit(Rng& rng) {
    float z = rng.Range(-1, 1);
    float a = rng.Range(0, 2 * kPi);
    float r = std::sqrt(std::max(0.0f, 1 - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

// Start position and direction in the system's own space.
void ShapeSample(const ParticleSystem& s, Rng& rng, Vector3& position, Vector3& direction) {
    switch (s.shape) {
        case ParticleSystem::Shape::Sphere: {
            direction = RandomUnit(rng);
            position = direction * (s.shapeRadius * std::cbrt(rng.Unit()));
            break;
        }
        case ParticleSystem::Shape::Cone: {
            // Base disk in the xy plane, directions spread up to shapeAngle about +z.
            float a = rng.Range(0, 2 * kPi);
            float r = std::sqrt(rng.Unit());
            Vector3 radial{std::cos(a) * r, std::sin(a) * r, 0};
            position = radial * s.shapeRadius;
            float tilt = std::tan(std::clamp(s.shapeAngle, 0.0f, 89.0f) * kDeg2Rad);
            direction = (Vector3::Forward() + radial * tilt).Normalized();
            break;
        }
        case ParticleSystem::Shape::Box: {
            position = {rng.Range(-0.5f, 0.5f) * s.boxSize.x, rng.Range(-0.5f, 0.5f) * s.boxSize.y,
                        rng.Range(-0.5f, 0.5f) * s.boxSize.z};
            direction = Vector3::Forward();
            break;
        }
    }
}

// At most the cap, so several large bursts cannot overflow the count.
int BurstsBetween(const ParticleSystem& s, float from, float to) {
    long long n = 0;
    for (const ParticleSystem::Burst& b : s.bursts)
        if (b.time >= from && b.time < to) n += std::max(0, b.count);
    return int(std::min<long long>(n, std::max(0, s.maxParticles)));
}

}  // namespace

void Emit(ParticleSystem& s, const Matrix4x4& localToWorld, int count, Rng& rng) {
    int room = std::max(0, s.maxParticles - int(s.particles.size()));
    count = std::min(count, room);
    bool world = s.simulationSpace == ParticleSystem::Space::World;
    for (int i = 0; i < count; ++i) {
        ParticleSystem::Particle p;
        Vector3 dir;
        ShapeSample(s, rng, p.position, dir);
        p.velocity = dir * rng.Range(s.startSpeed);
        if (world) {
            p.position = localToWorld.MultiplyPoint(p.position);
            p.velocity = localToWorld.MultiplyVector(p.velocity);
        }
        p.lifetime = std::max(1e-3f, rng.Range(s.startLifetime));
        p.size = rng.Range(s.startSize);
        p.color = s.startColor;
        s.particles.push_back(p);
    }
}

void Simulate(ParticleSystem& s, const Matrix4x4& localToWorld, float dt, Rng& rng) {
    // Age and move what is alive; the dead leave by swapping with the last.
    Vector3 gravity{0, -kGravity * s.gravityModifier, 0};
    if (s.gravityModifier != 0 && s.simulationSpace == ParticleSystem::Space::Local)
        gravity = localToWorld.Inverse().MultiplyVector(gravity);
    for (size_t i = 0; i < s.particles.size();) {
        ParticleSystem::Particle& p = s.particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            p = s.particles.back();
            s.particles.pop_back();
            continue;
        }
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        ++i;
    }
    if (!s.playing) return;

    // Emission over [playTime, playTime + dt), wrapping once per loop of the duration.
    float duration = std::max(1e-3f, s.duration);
    float from = s.playTime, to = s.playTime + dt;
    long long count = 0;
    if (to < duration || !s.looping) {
        count += BurstsBetween(s, from, std::min(to, duration));
    } else {
        count += BurstsBetween(s, from, duration);
        count += BurstsBetween(s, 0, to - duration);
    }
    float active = s.looping ? dt : std::max(0.0f, std::min(to, duration) - from);
    s.emitCarry += s.rateOverTime * active;
    // More than the cap is never emitted; clamping keeps a huge, infinite or bad rate from
    // overflowing the count and from poisoning the carry for later steps.
    const float cap = float(std::clamp(s.maxParticles, 0, 1 << 24));
    if (!(s.emitCarry >= 0)) s.emitCarry = 0;
    if (s.emitCarry > cap + 1) s.emitCarry = cap + 1;
    int byRate = int(s.emitCarry);
    s.emitCarry -= float(byRate);
    count += byRate;
    Emit(s, localToWorld, int(std::min<long long>(count, std::max(0, s.maxParticles))), rng);

    s.playTime = to;
    if (s.playTime >= duration) {
        if (s.looping) {
            s.playTime = std::fmod(s.playTime, duration);
        } else {
            s.playing = false;  // what was emitted lives out its lifetime
        }
    }
}

float SizeAt(const ParticleSystem& s, const ParticleSystem::Particle& p) {
    float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    return p.size * (1 + (s.endSizeFactor - 1) * t);
}

Color ColorAt(const ParticleSystem& s, const ParticleSystem::Particle& p) {
    float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    return Color::Lerp(p.color, p.color * s.endColor, t);
}

Bounds ComputeBounds(const ParticleSystem& s, const Matrix4x4& localToWorld) {
    if (s.particles.empty()) return {localToWorld.GetPosition(), {}};
    Vector3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    float pad = 0;
    for (const ParticleSystem::Particle& p : s.particles) {
        Vector3 w = WorldPosition(s, localToWorld, p);
        lo = {std::min(lo.x, w.x), std::min(lo.y, w.y), std::min(lo.z, w.z)};
        hi = {std::max(hi.x, w.x), std::max(hi.y, w.y), std::max(hi.z, w.z)};
        pad = std::max(pad, p.size * std::max(1.0f, s.endSizeFactor) * 0.5f);
    }
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f + Vector3{pad, pad, pad}};
}

}  // namespace Engine::Particles
