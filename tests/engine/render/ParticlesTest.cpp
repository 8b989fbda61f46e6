#include "engine/render/Particles.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

using namespace Engine;

namespace {

struct ParticlesTest : ::testing::Test {
    Scene scene;
    GameObject& object = scene.CreateObject("fx");
    ParticleSystem& ps = object.AddComponent<ParticleSystem>();
    Particles::Rng rng{7};

    void Run(float seconds) {
        int frames = int(seconds * 60 + 0.5f);
        for (int i = 0; i < frames; ++i)
            Particles::Simulate(ps, object.GetTransform().GetLocalToWorld(), 1.0f / 60.0f, rng);
    }
};

}  // namespace

TEST_F(ParticlesTest, EmitsAtRateAndDiesAtLifetime) {
    ps.rateOverTime = 30;
    ps.startLifetime = {1, 1};
    ps.duration = 5;
    ps.Play();
    Run(0.5f);
    EXPECT_NEAR(int(ps.particles.size()), 15, 1);
    Run(1.5f);
    EXPECT_NEAR(int(ps.particles.size()), 30, 1);  // steady state: rate x lifetime
    ps.Stop();
    Run(0.5f);
    EXPECT_NEAR(int(ps.particles.size()), 15, 1);  // the older half has gone
    Run(0.55f);
    EXPECT_TRUE(ps.particles.empty());
    EXPECT_FALSE(ps.IsAlive());
}

TEST_F(ParticlesTest, BurstsFireOncePerLoopAndStopWithANonLoopingDuration) {
    ps.rateOverTime = 0;
    ps.bursts = {{0.0f, 4}, {0.5f, 6}};
    ps.startLifetime = {10, 10};
    ps.duration = 1;
    ps.looping = true;
    ps.Play();
    Run(0.25f);
    EXPECT_EQ(ps.particles.size(), 4u);
    Run(0.5f);
    EXPECT_EQ(ps.particles.size(), 10u);
    Run(0.5f);  // the loop wrapped: the burst at 0 again
    EXPECT_EQ(ps.particles.size(), 14u);

    ps.Stop(true, true);
    ps.looping = false;
    ps.bursts.clear();
    ps.rateOverTime = 60;
    ps.Play();
    Run(2);
    EXPECT_FALSE(ps.IsPlaying());
    EXPECT_NEAR(int(ps.particles.size()), 60, 1);  // only the first second emitted
}

TEST_F(ParticlesTest, CapSizeAndColourOverLife) {
    ps.rateOverTime = 1000;
    ps.maxParticles = 50;
    ps.startSize = {2, 2};
    ps.endSizeFactor = 0;
    ps.startColor = {1, 0.5f, 0, 1};
    ps.endColor = {1, 1, 1, 0};
    ps.startLifetime = {2, 2};
    ps.Play();
    Run(1);
    ASSERT_EQ(ps.particles.size(), 50u);
    ParticleSystem::Particle p = ps.particles[0];
    p.age = 1;
    EXPECT_FLOAT_EQ(Particles::SizeAt(ps, p), 1);
    Color c = Particles::ColorAt(ps, p);
    EXPECT_FLOAT_EQ(c.g, 0.5f);
    EXPECT_FLOAT_EQ(c.a, 0.5f);
}

TEST_F(ParticlesTest, WorldSpaceParticlesStayBehindAMovingEmitter) {
    ps.rateOverTime = 0;
    ps.bursts = {{0, 5}};
    ps.startSpeed = {0, 0};
    ps.shapeRadius = 0;
    ps.startLifetime = {5, 5};
    for (auto space : {ParticleSystem::Space::World, ParticleSystem::Space::Local}) {
        ps.simulationSpace = space;
        ps.Stop(true, true);
        object.GetTransform().SetPosition({0, 0, 0});
        ps.Play();
        Run(0.1f);
        object.GetTransform().SetPosition({10, 0, 0});
        Run(0.1f);
        Vector3 w = Particles::WorldPosition(ps, object.GetTransform().GetLocalToWorld(), ps.particles[0]);
        EXPECT_NEAR(w.x, space == ParticleSystem::Space::World ? 0 : 10, 1e-4f);
    }
}

TEST_F(ParticlesTest, GravityPullsDownAndPlayStopClearReachChildren) {
    ps.rateOverTime = 0;
    ps.bursts = {{0, 1}};
    ps.startSpeed = {0, 0};
    ps.shapeRadius = 0;
    ps.gravityModifier = 1;
    ps.startLifetime = {5, 5};
    ps.Play();
    Run(1);
    EXPECT_NEAR(ps.particles[0].position.y, -0.5f * Particles::kGravity, 0.2f);

    GameObject& child = scene.CreateObject("child", &object.GetTransform());
    auto& sub = child.AddComponent<ParticleSystem>();
    ps.Stop();
    EXPECT_FALSE(sub.IsPlaying());
    ps.Play();
    EXPECT_TRUE(sub.IsPlaying());
    sub.particles.push_back({});
    ps.Clear();
    EXPECT_TRUE(sub.particles.empty());
    ps.Stop(false);
    EXPECT_TRUE(sub.IsPlaying());
}

TEST_F(ParticlesTest, HugeRatesFillToTheCapAndLeaveTheRateUsable) {
    for (float rate : {1e9f, 1e30f, std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(rate);
        ps.Stop(false, true);
        ps.maxParticles = 100;
        ps.startLifetime = {1, 1};
        ps.rateOverTime = rate;
        ps.Play(false);
        Run(1.0f / 60.0f);
        EXPECT_EQ(ps.particles.size(), 100u);
        Run(0.1f);
        EXPECT_EQ(ps.particles.size(), 100u);

        ps.Stop(false, true);
        ps.rateOverTime = 30;
        ps.Play(false);
        Run(0.5f);
        EXPECT_NEAR(int(ps.particles.size()), 15, 1);
    }
}
