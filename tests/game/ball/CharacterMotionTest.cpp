// The ball's motion step, spin, flight timer and burn, landing effects, and the start and end
// of a run.
#include <cmath>

#include "framework/helpers/NodeTransform.h"
#include "game/ball/UVChainLightning.h"
#include "game/track/Trampoline.h"
#include "tests/game/ball/BallWorld.h"

namespace Korvo::Application::Test {
namespace {

using Engine::Vector3;

struct StepCase {
    const char* name;
    bool hasEnd;
    bool tunnel;
    double trampoline;
    Vector3 expected;  // from v = (1.5, -3, 7) at speed 30
};

class MotionStep : public BallWorld, public ::testing::WithParamInterface<StepCase> {};

TEST_P(MotionStep, ImposesTheForwardSpeed) {
    const StepCase& c = GetParam();
    Start();
    ball->hasEnd = c.hasEnd;
    ball->tunnel = c.tunnel;
    ball->trampoline = c.trampoline;
    ball->speed = 30;
    Velocity() = {1.5f, -3, 7};
    ball->UpdateGame();
    EXPECT_NEAR(Velocity().x, c.expected.x, 1e-5) << c.name;
    EXPECT_NEAR(Velocity().y, c.expected.y, 1e-5) << c.name;
    EXPECT_NEAR(Velocity().z, c.expected.z, 1e-4) << c.name;
    EXPECT_EQ(ball->spedV, Velocity()) << c.name;
    EXPECT_NEAR(ball->trampoline, c.trampoline - 0.01, 1e-12) << c.name;
    EXPECT_NEAR(ball->rotation, c.expected.z, 1e-4) << c.name << ": spins at its forward speed";
}

INSTANTIATE_TEST_SUITE_P(Modes, MotionStep,
                         ::testing::Values(StepCase{"free", false, false, 0, {1.5f, -3, 30}},
                                           StepCase{"tunnel", false, true, 0, {1.5f, -40, 30}},
                                           StepCase{"finish", true, false, 0, {1.5f, -100, 30}},
                                           StepCase{"finishInTunnel", true, true, 1, {1.5f, -100, 30}},
                                           StepCase{"trampoline", false, false, 1, {1.5f, -3.01f, 70}},
                                           StepCase{"trampolineHalf", false, false, 0.5, {1.5f, -3.005f, 50}},
                                           StepCase{"trampolineSpent", false, false, -0.3, {1.5f, -3, 30}},
                                           StepCase{"trampolineOver", false, false, 1.5, {1.5f, -3.01f, 70}}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(BallWorld, AirborneSpeedDecaysToItsFloorAndGroundedSpeedHolds) {
    Start();
    ball->speedMin = 28;
    ball->speedDecreaseFactor = 0.1;
    ball->ground = false;
    ball->speed = 30;
    ball->UpdateGame();
    EXPECT_NEAR(ball->speed, 29.9, 1e-9);
    for (int i = 0; i < 40; ++i) ball->UpdateGame();
    EXPECT_EQ(ball->speed, 28);
    ball->ground = true;
    ball->speed = 50;
    for (int i = 0; i < 10; ++i) ball->UpdateGame();
    EXPECT_EQ(ball->speed, 50);
}

TEST_F(BallWorld, ATrampolineFlightRunsAtTheFloorPlusAFadingBonus) {
    Start();
    ball->speedMin = 28;
    ball->OnTriggerEnterWithTrampoline(w.scene.CreateObject("pad").AddComponent<Trampoline>());
    const int frames[] = {1, 2, 51, 101, 130};
    const float expected[] = {40, 28 + 40 * 0.99f, 28 + 40 * 0.5f, 28, 28};
    int done = 0;
    for (size_t i = 0; i < std::size(frames); ++i) {
        while (done < frames[i]) {
            ball->UpdateGame();
            ++done;
        }
        EXPECT_NEAR(Velocity().z, expected[i], 1e-3) << "frame " << frames[i];
    }
}

TEST_F(BallWorld, TheBallSpinsAboutXByItsRotationWhichDiesAway) {
    Start();
    ball->rotationDecreaseFactor = 0.5;
    ball->rotation = 10;
    const Engine::Quaternion before = ball->GetTransform().GetRotation();
    w.Step();
    const Engine::Quaternion after = ball->GetTransform().GetRotation();
    EXPECT_NEAR(Engine::Quaternion::Angle(before, after), 10, 1e-2);
    const Vector3 axis = (after * before.Inverse()) * Vector3{0, 1, 0};
    EXPECT_NEAR(axis.x, 0, 1e-4) << "turns about x only";
    EXPECT_NEAR(ball->rotation, 9.5, 1e-9);

    ball->rotation = -3;
    w.Step();
    EXPECT_NEAR(Engine::Quaternion::Angle(after, ball->GetTransform().GetRotation()), 0, 1e-3);
}

TEST_F(BallWorld, TheCompanionFollowsThePositionNotTheSpin) {
    Start();
    ball->rotation = 30;
    Place({2, -5, 40});
    w.Step();
    EXPECT_NEAR(Vector3::Distance(ball->content->GetTransform().GetPosition(), Position()), 0, 1e-4);
    EXPECT_EQ(ball->content->GetTransform().GetRotation(), Engine::Quaternion::Identity());
}

struct BurnCase {
    int ball;
    bool trailsHide;
};

class FlightBurn : public BallWorld, public ::testing::WithParamInterface<BurnCase> {};

TEST_P(FlightBurn, StartsOnTheFortyFirstFrameAndStopsOnLanding) {
    const BurnCase& c = GetParam();
    Start(c.ball);
    ASSERT_EQ(ball->flyTime, 1);
    w.Step(39);
    EXPECT_EQ(ball->flyTime, 40);
    EXPECT_FALSE(ball->hasBurn);
    EXPECT_TRUE(ball->trail1->IsEnabled());
    w.Step();
    EXPECT_TRUE(ball->hasBurn);
    EXPECT_EQ(ball->trail1->IsEnabled(), !c.trailsHide);
    EXPECT_EQ(ball->trail2->IsEnabled(), !c.trailsHide);
    if (ball->flyParticles) {
        EXPECT_TRUE(ball->flyParticles->IsPlaying());
    }

    ball->OnCollisionEnterWithSlop();
    EXPECT_FALSE(ball->hasBurn);
    EXPECT_EQ(ball->flyTime, 0);
    EXPECT_TRUE(ball->trail1->IsEnabled());
    EXPECT_TRUE(ball->trail2->IsEnabled());
    if (ball->flyParticles) {
        EXPECT_FALSE(ball->flyParticles->IsPlaying());
    }
}

INSTANTIATE_TEST_SUITE_P(Balls, FlightBurn,
                         ::testing::Values(BurnCase{2001, false}, BurnCase{3000, false}, BurnCase{2005, true},
                                           BurnCase{2006, true}, BurnCase{2003, true}, BurnCase{2002, true}));

TEST_F(BallWorld, AShortFlightNeitherBurnsNorBursts) {
    Start(2006);
    w.Step(30);
    ball->OnCollisionEnterWithSlop();
    EXPECT_FALSE(ball->hitParticles->IsPlaying());
}

TEST_F(BallWorld, ALongTeleportFlightBurstsOnLanding) {
    Start(2006);
    w.Step(45);
    ball->OnCollisionEnterWithSlop();
    EXPECT_TRUE(ball->hitParticles->IsPlaying());
    EXPECT_TRUE(ball->followParticles->IsPlaying()) << "the teleport trail plays all the time";
}

TEST_F(BallWorld, ALongLightFlightStrikesThreeBoltsOnLanding) {
    Start(2003);
    w.Step(45);
    for (UVChainLightning* bolt : {ball->uvLight1, ball->uvLight2, ball->uvLight3})
        ASSERT_FALSE(bolt->states.create);
    ball->OnCollisionEnterWithSlop();
    for (UVChainLightning* bolt : {ball->uvLight1, ball->uvLight2, ball->uvLight3}) {
        EXPECT_TRUE(bolt->states.create);
        EXPECT_EQ(bolt->target, ball);
    }
}

TEST_F(BallWorld, AFireFlightStrikesNoBolts) {
    Start(2005);
    w.Step(45);
    ball->OnCollisionEnterWithSlop();
    EXPECT_FALSE(ball->uvLight1->states.create);
}

TEST_F(BallWorld, TheRabbitTiltsWithItsFlight) {
    Start(2002);
    auto tilt = [&] { return ball->tuzi->GetTransform().GetLocalEulerAngles().x; };
    w.Step(29);  // flyTime 30
    EXPECT_NEAR(tilt(), 55, 1e-3);
    w.Step(30);  // flyTime 60
    EXPECT_NEAR(tilt(), 80, 1e-3);
    ball->OnCollisionEnterWithSlop();
    EXPECT_NEAR(tilt(), 25, 1e-3);
}

TEST_F(BallWorld, APausedBallNeitherSpinsNorCountsItsFlight) {
    Start();
    ball->pause.state = true;
    ball->rotation = 20;
    w.Step(5);
    EXPECT_EQ(ball->flyTime, 1);
    EXPECT_EQ(ball->rotation, 20);
}

TEST_F(BallWorld, ALandingShowsOneRingAndStreamsStreaksUntilTheBallLeaves) {
    Start();
    ball->OnCollisionEnterWithSlop();
    ball->OnCollisionEnterWithSlop();  // a second surface in the same frame
    ASSERT_TRUE(ball->decoration->states.create);
    EXPECT_NEAR(Node_Scale::GetScale(ball->decoration), 0.2, 1e-6);
    w.Run(0.2);
    EXPECT_FALSE(ball->decoration->states.create) << "the ring is gone after 0.13 s";
    const int streaks = elements->characterDecoration3->Count();
    EXPECT_GE(streaks, 3);
    EXPECT_LE(streaks, 5) << "one stream of streaks, not one per surface";
    for (Korvo::Node* streak : elements->characterDecoration3->GetElements()) {
        if (streak->states.create) {
            EXPECT_EQ(streak->GetTransform().GetParent(), &ball->content->GetTransform());
        }
    }

    ball->OnCollisionExitWithSlop();
    const int before = elements->characterDecoration3->parameters.capacity;
    w.Run(1.2);
    EXPECT_EQ(elements->characterDecoration3->Count(), 0) << "every streak went back after its second";
    EXPECT_EQ(elements->characterDecoration3->parameters.capacity, before) << "no new streaks in the air";
}

TEST_F(BallWorld, AStartTakesTheStartSpeedAndEasesTheViewTo60) {
    Start();
    EXPECT_EQ(ball->speed, ball->speedStart);
    EXPECT_EQ(ball->rotation, 20);
    EXPECT_TRUE(ball->boost);
    EXPECT_FALSE(ball->ground);
    EXPECT_TRUE(ball->GetGameObject().GetComponent<Engine::Rigidbody>()->GetSimulate());
    w.Run(1.6);
    EXPECT_NEAR(cameraMain->fieldOfView, 60, 1e-3);
}

TEST_F(BallWorld, ANewRunClearsWhatTheLastOneLeft) {
    Start();
    ball->hasEnd = ball->tunnel = ball->isDangerDied = true;
    ball->trampoline = 0.7;
    Place({3, -400, 900});
    ball->GetTransform().SetLocalScale({0.3f, 0.3f, 0.3f});
    ball->OnLose();
    w.Run(0.2);
    ASSERT_FALSE(ball->states.create);
    ball->OnGame();
    EXPECT_FALSE(ball->hasEnd || ball->tunnel || ball->isDangerDied || ball->hasBurn);
    EXPECT_EQ(ball->trampoline, 0);
    EXPECT_EQ(Position(), Vector3::Zero());
    EXPECT_EQ(ball->GetTransform().GetLocalScale(), Vector3::One());
}

TEST_F(BallWorld, TheEndOfARunShrinksTheBallAndPutsItsEffectsAway) {
    Start(2005);
    ball->OnLose();
    w.Run(0.05);
    EXPECT_GT(Node_Scale::GetScale(ball), 0.2);
    EXPECT_LT(Node_Scale::GetScale(ball), 0.8);
    EXPECT_TRUE(ball->states.create);
    w.Run(0.1);
    EXPECT_FALSE(ball->states.create);
    EXPECT_FALSE(ball->GetGameObject().ActiveSelf());
    EXPECT_FALSE(ball->fireParticles->GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace Korvo::Application::Test
