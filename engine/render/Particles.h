#pragma once
// CPU simulation of a ParticleSystem: emission by rate and bursts, ageing, gravity, motion.
// Visual randomness has its own generator so effects never shift the game's seeded stream.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Rendering.h"

namespace Engine::Particles {

constexpr float kGravity = 9.81f;

class Rng {
public:
    explicit Rng(uint32_t seed = 0x9e3779b9u) : state(seed ? seed : 1) {}
    uint32_t Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    float Unit() { return float(Next() >> 8) * (1.0f / 16777216.0f); }  // [0, 1)
    float Range(MinMax r) { return r.min + (r.max - r.min) * Unit(); }
    float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }

private:
    uint32_t state;
};

// Advances one system by dt: ages and moves live particles, then emits what the rate and the
// bursts due in this step ask for. `localToWorld` is the system's transform.
void Simulate(ParticleSystem& system, const Matrix4x4& localToWorld, float dt, Rng& rng);

// Adds `count` particles now (bursts, scripted emits), capped by maxParticles.
void Emit(ParticleSystem& system, const Matrix4x4& localToWorld, int count, Rng& rng);

// A particle's size and colour at its age (size and colour over life).
float SizeAt(const ParticleSystem& system, const ParticleSystem::Particle& p);
Color ColorAt(const ParticleSystem& system, const ParticleSystem::Particle& p);

// World-space position of a particle.
inline Vector3 WorldPosition(const ParticleSystem& system, const Matrix4x4& localToWorld,
                             const ParticleSystem::Particle& p) {
    return system.simulationSpace == ParticleSystem::Space::World ? p.position
                                                                  : localToWorld.MultiplyPoint(p.position);
}

// World bounds of the live particles (a point at the transform when there are none).
Bounds ComputeBounds(const ParticleSystem& system, const Matrix4x4& localToWorld);

}  // namespace Engine::Particles
