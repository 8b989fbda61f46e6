// What each tag does to the ball, through real contacts where the physics decides, and the
// two rules that end a run: the distance rule and the fall test.
#include <cmath>
#include <string>

#include "framework/audio/AudioState.h"
#include "framework/helpers/TweenTransform.h"
#include "game/track/Boost.h"
#include "game/track/Coin.h"
#include "game/track/Disk.h"
#include "game/track/FinishPlate.h"
#include "game/track/Roller.h"
#include "game/track/Trampoline.h"
#include "tests/game/ball/BallWorld.h"

namespace Korvo::Application::Test {
namespace {

using State = Controller::State;

// Solid pieces: the ball drops onto a box with the tag, then is lifted off it again.
struct SolidCase {
    const char* tag;
    bool onPiece;  // the collider sits on a child of a Disk or Roller
    double speedOnTouch;
    bool groundOnTouch;
    bool tunnelOnTouch;
    double speedAfter;
    bool tunnelAfter;
};

class SolidContact : public BallWorld, public ::testing::WithParamInterface<SolidCase> {};

TEST_P(SolidContact, TouchAndLeave) {
    const SolidCase& c = GetParam();
    Start();
    Engine::Transform* owner = nullptr;
    if (std::string(c.tag) == "DISK") {
        auto& piece = w.scene.CreateObject("disk", nullptr, false);
        Disk& disk = piece.AddComponent<Disk>();
        disk.speed = c.speedOnTouch;
        disk.autocreate = true;
        owner = &piece.GetTransform();
    } else if (std::string(c.tag) == "ROLLER") {
        auto& piece = w.scene.CreateObject("roller", nullptr, false);
        Roller& roller = piece.AddComponent<Roller>();
        roller.speed = c.speedOnTouch;
        roller.autocreate = true;
        owner = &piece.GetTransform();
    }
    Engine::GameObject& box = Solid(c.tag, {0, -0.5f, 0}, {10, 1, 10}, owner);
    if (owner) owner->GetGameObject().SetActive(true);
    ASSERT_EQ(c.onPiece, owner != nullptr);

    ball->speed = -1;  // no handler sets this
    ball->tunnel = false;
    Place({0, 0.8f, 0});
    ASSERT_TRUE(StepUntil([&] { return ball->speed != -1; })) << c.tag << " never touched";
    EXPECT_EQ(ball->speed, c.speedOnTouch) << c.tag;
    EXPECT_EQ(ball->ground, c.groundOnTouch) << c.tag;
    EXPECT_EQ(ball->tunnel, c.tunnelOnTouch) << c.tag;

    // Lifted clear: the contact ends.
    ball->speed = -1;
    ball->ground = true;
    Place({0, 6, 0});
    w.Step(2);
    EXPECT_FALSE(ball->ground) << c.tag;
    EXPECT_EQ(ball->tunnel, c.tunnelAfter) << c.tag;
    EXPECT_EQ(ball->speed, c.speedAfter) << c.tag;
    EXPECT_TRUE(controller->asked.empty());
    (void)box;
}

INSTANTIATE_TEST_SUITE_P(Tags, SolidContact,
                         ::testing::Values(SolidCase{"SLOP", false, 40, true, false, -1, false},
                                           SolidCase{"TUNNEL", false, 33, true, true, 40, false},
                                           // The opening tunnel slows the ball but does not ground it.
                                           SolidCase{"BEGIN", false, 5, false, false, -1, false},
                                           SolidCase{"DISK", true, 61, true, false, -1, false},
                                           SolidCase{"ROLLER", true, 57, true, false, -1, false}),
                         [](const auto& param) { return std::string(param.param.tag); });

TEST_F(BallWorld, AnUntaggedOrUnknownSurfaceChangesNothing) {
    Start();
    Solid("Untagged", {0, -0.5f, 0}, {10, 1, 10});
    Solid("GROUND", {0, -0.5f, 20}, {10, 1, 10});
    ball->speed = 12;
    Place({0, 0.8f, 0});
    w.Step(20);
    Place({0, 0.8f, 20});
    w.Step(20);
    EXPECT_EQ(ball->speed, 12);
    EXPECT_FALSE(ball->ground);
    EXPECT_TRUE(controller->asked.empty());
}

TEST_F(BallWorld, ADiskKicksTheBallUpByItsForwardSpeedTimesItsJumpRate) {
    Start();
    auto& piece = w.scene.CreateObject("disk");
    Disk& disk = piece.AddComponent<Disk>();
    disk.speed = 70;
    disk.jumpRate = 0.5f;
    Velocity() = {0, -3, 44};
    ball->OnCollisionEnterWithDisk(disk);
    EXPECT_FLOAT_EQ(Velocity().y, 22);
    EXPECT_EQ(ball->speed, 70);
}

TEST_F(BallWorld, ARollerPushesTheBallDownAndTiltsTheRabbit) {
    Start(2002);
    auto& piece = w.scene.CreateObject("roller");
    Roller& roller = piece.AddComponent<Roller>();
    roller.speed = 58;
    Velocity() = {1, 5, 30};
    ball->OnCollisionEnterWithRoller(roller);
    EXPECT_EQ(Velocity().y, -200);
    EXPECT_EQ(ball->speed, 58);
    EXPECT_TRUE(ball->ground);
    EXPECT_NEAR(ball->tuzi->GetTransform().GetLocalEulerAngles().x, 35, 1e-3);
}

// Danger and the distance rule.

struct EndCase {
    float z;
    float revive;
    float distance;
    State expected;
};

class DangerEnd : public BallWorld, public ::testing::WithParamInterface<EndCase> {};

TEST_P(DangerEnd, WinsOnlyOnceTheLevelIsCovered) {
    const EndCase& c = GetParam();
    Start();
    counter->values.charactorRevivePostionZ = c.revive;
    counter->values.levelDistance = c.distance;
    Solid("DANGER", {0, -0.5f, c.z}, {10, 1, 10});
    Place({0, 0.8f, c.z});
    ASSERT_TRUE(StepUntil([&] { return !controller->asked.empty(); }));
    EXPECT_EQ(controller->asked.front(), c.expected);
    EXPECT_TRUE(ball->isDangerDied);
}

INSTANTIATE_TEST_SUITE_P(DistanceRule, DangerEnd,
                         ::testing::Values(EndCase{1150, 0, 1200, State::LOSE},
                                           EndCase{1200, 0, 1200, State::GAMEWIN},
                                           EndCase{1300, 0, 1200, State::GAMEWIN},
                                           // A revive at 700 credits 650: the rebuilt track needs 550.
                                           EndCase{549, 650, 1200, State::LOSE},
                                           EndCase{550, 650, 1200, State::GAMEWIN},
                                           // Endless: the distance is never covered.
                                           EndCase{5000, 0, 9e7f, State::LOSE}));

TEST_F(BallWorld, TouchingDangerTwiceReportsOnce) {
    Start();
    Solid("DANGER", {0, -0.5f, 0}, {10, 1, 10});
    Place({0, 0.8f, 0});
    ASSERT_TRUE(StepUntil([&] { return !controller->asked.empty(); }));
    controller->state = State::GAME;  // as if the loss had not been taken yet
    Place({0, 4, 0});
    w.Step(2);
    Place({0, 0.8f, 0});
    w.Step(30);
    ball->OnCollisionEnterWithDanger();
    EXPECT_EQ(controller->asked.size(), 1u);
}

TEST_F(BallWorld, ARevivedRunWinsByTheCreditedDistance) {
    counter->values.levelDistance = 1200;
    counter->addCharactorReviveDistance(700);
    ASSERT_FLOAT_EQ(counter->values.charactorRevivePostionZ, 650);
    Start();
    Place({0, 0, 549});
    ball->OnCollisionEnterWithDanger();
    Start();
    Place({0, 0, 551});
    ball->OnCollisionEnterWithDanger();
    EXPECT_EQ(controller->asked, (std::vector<State>{State::LOSE, State::GAMEWIN}));
}

struct FallCase {
    float headY;
    float ballY;
    bool ends;
};

class FallTest : public BallWorld, public ::testing::WithParamInterface<FallCase> {};

TEST_P(FallTest, EndsOnlyBelowTheWholeLaidTrack) {
    const FallCase& c = GetParam();
    Start();
    head->position = {0, c.headY, 900};
    Place({0, c.ballY, 100});
    ball->UpdateGame();
    EXPECT_EQ(ball->IsFallen(), c.ends);
    EXPECT_EQ(controller->asked, c.ends ? std::vector<State>{State::LOSE} : std::vector<State>{});
}

INSTANTIATE_TEST_SUITE_P(Heights, FallTest,
                         ::testing::Values(FallCase{0, 0, false}, FallCase{0, -29.9f, false},
                                           FallCase{0, -30.1f, true}, FallCase{-800, -829, false},
                                           FallCase{-800, -831, true}, FallCase{-800, 500, false}));

TEST_F(BallWorld, AFallPastTheLevelDistanceIsAWin) {
    Start();
    head->position = {0, -2000, 1400};
    counter->values.charactorRevivePostionZ = 300;
    Place({0, -2100, 950});
    ball->UpdateGame();
    EXPECT_EQ(controller->asked, std::vector<State>{State::GAMEWIN});
}

// Triggers.

TEST_F(BallWorld, LandingOnAPlateTakesItsSpeedAndGroundsTheBall) {
    Start();
    auto* plate = elements->plate->Create<Entities::Plate>();
    plate->SetSpeed(52);
    plate->GetTransform().SetPosition({0, -0.5f, 7.8f});
    Place({0, 2.5f, 3});
    ASSERT_TRUE(StepUntil([&] { return ball->ground; }));
    EXPECT_EQ(ball->speed, 52);
    EXPECT_FALSE(ball->boost) << "every landing clears the boost";
    EXPECT_TRUE(ball->decoration->states.create) << "the landing ring shows";
    ASSERT_TRUE(ball->GetTween("animation")) << "landing streaks run";

    Place({0, 20, 3});
    w.Step(2);
    EXPECT_FALSE(ball->ground);
    EXPECT_FALSE(ball->GetTween("animation")) << "leaving the ground stops the streaks";
}

struct EdgeCase {
    float plateX;
    float plateScaleX;
    float ballX;
    bool hops;
};

class PlateEdge : public BallWorld, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(PlateEdge, HopsWithinATenthOfTheSideOrBeyond) {
    const EdgeCase& c = GetParam();
    Start();
    auto* plate = elements->plate->Create<Entities::Plate>();
    plate->GetTransform().SetPosition({c.plateX, 0, 0});
    plate->GetTransform().SetLocalScale({c.plateScaleX, 1, 1});
    Place({c.ballX, 1, 0}, {0, -7, 40});
    ball->OnTriggerEnterWithPlate(*plate);
    EXPECT_EQ(Velocity().y, c.hops ? 10.0f : -7.0f);
}

INSTANTIATE_TEST_SUITE_P(Sides, PlateEdge,
                         ::testing::Values(EdgeCase{2, 1, 2, false}, EdgeCase{2, 1, 4.85f, false},
                                           EdgeCase{2, 1, 4.95f, true}, EdgeCase{2, 1, 7, true},
                                           EdgeCase{2, 1, -0.85f, false}, EdgeCase{2, 1, -0.95f, true},
                                           EdgeCase{0, 0.5f, 1.35f, false}, EdgeCase{0, 0.5f, 1.45f, true},
                                           EdgeCase{0, 0.5f, -1.45f, true}));

TEST_F(BallWorld, LandingOnAMovingGroupStopsEveryPlateOfThatGroupOnly) {
    Start();
    std::vector<Entities::Plate*> plates;
    float z = 100;
    for (int group : {5, 5, 5, 6}) {
        auto* plate = elements->plate->Create<Entities::Plate>();
        plate->SetIndex(group);
        plate->GetTransform().SetPosition({0, 0, z += 20});  // away from the ball
        Tweener_Move::MoveBy(plate, 1, 3, 0, 0);
        plate->Sequence();
        plates.push_back(plate);
    }
    w.Step();
    ball->OnTriggerEnterWithPlate(*plates[1]);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(plates[size_t(i)]->GetTweens().size() &&
                     plates[size_t(i)]->GetTweens().front().IsPlaying())
            << "plate " << i << " of the landed group still moves";
    }
    ASSERT_FALSE(plates[3]->GetTweens().empty());
    EXPECT_TRUE(plates[3]->GetTweens().front().IsPlaying()) << "another group keeps moving";
}

struct TrampolineCase {
    double speed;
    bool boosted;
    float vy;
    float expectedVy;
};

class TrampolineLaunch : public BallWorld, public ::testing::WithParamInterface<TrampolineCase> {};

TEST_P(TrampolineLaunch, RaisesByTheSquareOfTheSpeed) {
    const TrampolineCase& c = GetParam();
    Start();
    ball->ground = true;
    ball->boost = c.boosted;
    ball->speed = c.speed;
    Velocity() = {1.5f, c.vy, float(c.speed)};
    auto& pad = w.scene.CreateObject("pad").AddComponent<Trampoline>();
    ball->OnTriggerEnterWithTrampoline(pad);
    EXPECT_NEAR(Velocity().y, c.expectedVy, 1e-3);
    EXPECT_EQ(Velocity().x, 1.5f);
    EXPECT_EQ(ball->trampoline, 1);
    EXPECT_EQ(ball->speed, 0);
    EXPECT_FALSE(ball->ground);
    EXPECT_TRUE(camera->GetTween("animation.trampoline"));
}

INSTANTIATE_TEST_SUITE_P(Speeds, TrampolineLaunch,
                         ::testing::Values(TrampolineCase{40, false, -20, -4},
                                           TrampolineCase{40, true, -20, 5},  // (40 + 10)^2 / 100
                                           TrampolineCase{60, false, 0, 36}, TrampolineCase{0, true, 3, 4}));

TEST_F(BallWorld, ATrampolineDuringABoostLeavesTheBoostsCameraAlone) {
    Start();
    auto& boost = w.scene.CreateObject("boost").AddComponent<Boost>();
    ball->OnTriggerEnterWithBoost(boost);
    auto& pad = w.scene.CreateObject("pad").AddComponent<Trampoline>();
    ball->OnTriggerEnterWithTrampoline(pad);
    EXPECT_TRUE(camera->GetTween("animation.boost"));
    EXPECT_FALSE(camera->GetTween("animation.trampoline"));
}

TEST_F(BallWorld, ABoostPadAddsTwentyAndWidensTheView) {
    Start();
    ball->boost = false;
    ball->speed = 45;
    Volume("BOOST", {0, 0, 0}, {6, 2, 2}).AddComponent<Boost>().autocreate = true;
    Place({0, 0, 0});
    ASSERT_TRUE(StepUntil([&] { return ball->boost; }, 3));
    EXPECT_EQ(ball->speed, 65);
    EXPECT_TRUE(camera->GetTween("animation.boost"));
    w.Run(0.3);
    EXPECT_NEAR(cameraMain->fieldOfView, 80, 1);
}

TEST_F(BallWorld, ALandingHurriesTheCameraBack) {
    Start();
    auto& boost = w.scene.CreateObject("boost").AddComponent<Boost>();
    ball->OnTriggerEnterWithBoost(boost);
    ball->OnCollisionEnterWithSlop();
    EXPECT_EQ(camera->GetTween("animation.boost").GetTimeScale(), 10);
    w.Run(0.6);  // 5.3 s of animation at ten times the pace
    EXPECT_FALSE(camera->GetTween("animation.boost"));
    EXPECT_NEAR(cameraMain->fieldOfView, 60, 1e-3);
}

TEST_F(BallWorld, CoinsCountAndRaiseTheirPitch) {
    Start();
    counter->values.currency = 10;
    std::vector<Coin*> coins;
    for (float z : {0.0f, 3.0f, 6.0f}) {
        Engine::GameObject& o = Volume("COIN", {0, 0, z}, {1, 1, 1}, false);
        coins.push_back(&o.AddComponent<Coin>());
    }
    w.Step();
    const double pitch = ball->audioSourcesStates.coin.value;
    for (Coin* coin : coins) {
        coin->Create(false);
        Place(coin->GetTransform().GetPosition());
        ASSERT_TRUE(StepUntil([&] { return !coin->states.create; }, 3));
    }
    EXPECT_EQ(counter->values.currency, 13);
    EXPECT_NEAR(ball->audioSourcesStates.coin.value, pitch + 3 * 0.02, 1e-9);
}

TEST_F(BallWorld, LeavingAJumpVolumeLiftsByThreeTimesTheClampedForwardSpeed) {
    struct Case {
        float vz;
        float vy;
    };
    for (Case c : {Case{30, 150}, Case{50, 150}, Case{65, 195}, Case{80, 240}, Case{120, 240}}) {
        Start();
        ball->ground = true;
        ball->speed = 50;
        Velocity() = {2, -9, c.vz};
        ball->OnTriggerExitWithJump();
        EXPECT_EQ(Velocity(), (Engine::Vector3{2, c.vy, 10})) << c.vz;
        EXPECT_EQ(ball->speed, 0);
        EXPECT_FALSE(ball->ground);
    }
}

TEST_F(BallWorld, AJumpVolumeActsWhenTheBallLeavesIt) {
    Start();
    Volume("JUMP", {0, 0, 0}, {6, 4, 4});
    Place({0, 0, 0}, {0, 0, 60});
    ball->speed = 60;
    ASSERT_TRUE(StepUntil([&] { return ball->speed == 0; }, 30)) << "left the volume";
    EXPECT_NEAR(Velocity().y, 180, 5);
}

TEST_F(BallWorld, TheFinishStartsOneWinSequenceHoweverOftenItIsReached) {
    Start();
    Engine::GameObject& o = Volume("FINISH", {0, 0, 0}, {6, 2, 6});
    auto& finish = o.AddComponent<FinishPlate>();
    finish.Create(false);
    w.Step();
    Place({0, 0, 0});
    ASSERT_TRUE(StepUntil([&] { return ball->hasEnd; }, 3));
    EXPECT_EQ(ball->speed, 5);
    EXPECT_TRUE(ball->ground);
    Place({0, 10, 0});
    w.Step(2);
    EXPECT_FALSE(ball->ground);
    Place({0, 0, 0});
    w.Step(2);
    EXPECT_TRUE(ball->ground) << "bounced back onto it";

    ball->UpdateGame();
    EXPECT_EQ(Velocity().y, -100) << "held down after the finish";
    w.Run(1.8);
    EXPECT_TRUE(controller->asked.empty());
    w.Run(0.4);
    EXPECT_EQ(controller->asked, std::vector<State>{State::GAMEWIN});
    EXPECT_FALSE(finish.states.create) << "the finish plate went";
}

}  // namespace
}  // namespace Korvo::Application::Test
