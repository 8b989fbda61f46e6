#include <gtest/gtest.h>

#include "Probe.h"
#include "framework/node/NodePause.h"
#include "tests/support/World.h"

using namespace Korvo;
using Engine::Vector3;

namespace {
Probe& MakeProbe(Engine::Scene& scene, bool autocreate, bool withBody = false) {
    auto& o = scene.CreateObject("probe", nullptr, false);
    if (withBody) o.AddComponent<Engine::Rigidbody>();
    auto& p = o.AddComponent<Probe>();
    p.autocreate = autocreate;
    o.SetActive(true);
    return p;
}
}  // namespace

TEST(Node, StartDecisionFollowsAutocreate) {
    Support::World w;
    Probe& live = MakeProbe(w.scene, true);
    Probe& idle = MakeProbe(w.scene, false);
    w.Step();
    EXPECT_TRUE(live.states.create);
    EXPECT_TRUE(live.GetGameObject().ActiveSelf());
    EXPECT_EQ(live.creates, 1);
    EXPECT_FALSE(idle.states.create);
    EXPECT_FALSE(idle.GetGameObject().ActiveSelf());
    EXPECT_EQ(idle.creates + idle.destroys, 0) << "the start decision runs no hooks for idle nodes";
    EXPECT_EQ(live.starts + idle.starts, 2);
}

TEST(Node, CreateAndDestroyAreIdempotent) {
    Support::World w;
    Probe& p = MakeProbe(w.scene, true, true);
    w.Step();
    p.components.rigidBody->velocity = {1, 2, 3};
    EXPECT_EQ(p.Create(true), &p);
    EXPECT_EQ(p.creates, 1);
    EXPECT_EQ(p.components.rigidBody->velocity, (Vector3{1, 2, 3})) << "a created node keeps its velocities";

    p.Destroy(true);
    EXPECT_EQ(p.destroys, 1);
    p.Destroy(true);
    EXPECT_EQ(p.destroys, 1) << "destroying a destroyed node does nothing";
    p.Create(true);
    EXPECT_EQ(p.creates, 2);
    EXPECT_EQ(p.components.rigidBody->velocity, (Vector3{})) << "Create(true) zeroes the body";
}

TEST(Node, ButtonAnimationSurvivesSoftStops) {
    Support::World w;
    Probe& p = MakeProbe(w.scene, true);
    w.Step();
    auto plain = p.GetSequence();
    plain.AppendInterval(5);
    p.Sequence();
    auto button = p.GetSequence();
    button.AppendInterval(5).SetId("button.animation");
    p.Sequence();

    p.StopTweens(false);
    EXPECT_FALSE(plain.IsValid());
    EXPECT_TRUE(button.IsValid());
    p.GetGameObject().SetActive(false);  // the disabled hook is a soft stop too
    EXPECT_TRUE(button.IsValid());
    p.StopTweens(true);
    EXPECT_FALSE(button.IsValid());
    EXPECT_TRUE(p.GetTweens().empty());
}

TEST(Node, NamedSequenceLookup) {
    Support::World w;
    Probe& p = MakeProbe(w.scene, true);
    w.Step();
    auto s = p.GetSequence();
    s.AppendInterval(0.1f).SetId("animation");
    p.Sequence();
    EXPECT_EQ(p.GetTween("animation"), s);
    s.Pause();
    EXPECT_FALSE(p.GetTween("animation").IsValid()) << "only playing sequences are found";
    s.Play();
    w.Run(0.2);
    EXPECT_FALSE(p.GetTween("animation").IsValid()) << "a finished sequence is not found";
    p.GetSequence().AppendInterval(1).SetId("x");
    p.Sequence();
    p.GetSequence().AppendInterval(1).SetId("x");
    p.Sequence();
    p.StopTween("x");
    EXPECT_FALSE(p.GetTween("x").IsValid());
}

TEST(Node, OpenSequenceIsSharedUntilClosed) {
    Support::World w;
    Probe& p = MakeProbe(w.scene, true);
    w.Step();
    auto a = p.GetSequence();
    EXPECT_EQ(p.GetSequence(), a);
    p.Sequence();
    auto b = p.GetSequence();
    EXPECT_NE(a, b);
    p.Sequence();
    // Two sequences built in one frame start together.
    int firedA = 0, firedB = 0;
    a.AppendCallback([&] { firedA = int(w.loop.FrameCount()); });
    b.AppendCallback([&] { firedB = int(w.loop.FrameCount()); });
    w.Step();
    EXPECT_EQ(firedA, firedB);
    EXPECT_EQ(p.GetTweens().size(), 2u);
}

TEST(Node, PauseTwiceResumeOnceKeepsFirstVelocities) {
    Support::World w;
    Probe& p = MakeProbe(w.scene, true, true);
    w.Step();
    auto* rb = p.components.rigidBody;
    rb->velocity = {0, 0, 5};
    rb->angularVelocity = {1, 0, 0};
    auto s = p.GetSequence();
    s.AppendInterval(10);
    p.Sequence();

    Node_Pause::Pause(&p);
    EXPECT_FALSE(rb->GetSimulate());
    EXPECT_FALSE(s.IsPlaying());
    rb->velocity = {9, 9, 9};
    Node_Pause::Pause(&p);
    Node_Pause::Resume(&p);
    EXPECT_TRUE(rb->GetSimulate());
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_EQ(rb->velocity, (Vector3{0, 0, 5}));
    EXPECT_EQ(rb->angularVelocity, (Vector3{1, 0, 0}));
    Node_Pause::Resume(&p);
    EXPECT_FALSE(p.pause.state);
}
