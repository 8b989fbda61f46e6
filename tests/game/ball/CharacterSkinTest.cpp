// Which skin, model and flight effect each ball item gets.
#include "tests/game/ball/BallWorld.h"

namespace Korvo::Application::Test {
namespace {

using Eff = Character::EffType;
using Field = Engine::ParticleSystem* Character::*;

struct SkinCase {
    int ball;
    Eff effect;
    Field flight;  // null: no flight effect
    bool rabbit;
};

class Skin : public BallWorld, public ::testing::WithParamInterface<SkinCase> {};

TEST_P(Skin, PicksTextureModelAndEffect) {
    const SkinCase& c = GetParam();
    Start(c.ball);
    EXPECT_EQ(ball->meshRenderer->GetMaterial().mainTexture,
              assets.GetTexture("Balls/" + std::to_string(c.ball)));
    ASSERT_NE(ball->meshRenderer->GetMaterial().mainTexture, nullptr);
    EXPECT_EQ(ball->effType, c.effect);
    EXPECT_EQ(ball->flyParticles, c.flight ? ball->*c.flight : nullptr);
    if (ball->flyParticles) {
        EXPECT_TRUE(ball->flyParticles->GetGameObject().ActiveSelf());
    }
    EXPECT_EQ(ball->tuzi->states.create, c.rabbit);
    EXPECT_EQ(ball->meshRenderer->IsEnabled(), !c.rabbit);
    const bool teleport = c.effect == Eff::TELEPORT;
    EXPECT_EQ(ball->followParticles, teleport ? ball->teleFollowParticles : nullptr);
    EXPECT_EQ(ball->hitParticles, teleport ? ball->teleHitParticles : nullptr);
}

INSTANTIATE_TEST_SUITE_P(Items, Skin,
                         ::testing::Values(SkinCase{2001, Eff::NONE, nullptr, false},
                                           SkinCase{3000, Eff::NONE, nullptr, false},
                                           SkinCase{2002, Eff::NONE, &Character::psTuziStar, true},
                                           SkinCase{2003, Eff::LIGHT, &Character::linghtParticles, false},
                                           SkinCase{2004, Eff::SHUI, &Character::shuiParticles, false},
                                           SkinCase{2005, Eff::FIRE, &Character::fireParticles, false},
                                           SkinCase{2006, Eff::TELEPORT, &Character::teleParticles, false},
                                           SkinCase{2009, Eff::SNOW, &Character::snowParticles, false}),
                         [](const auto& param) { return std::to_string(param.param.ball); });

TEST(CharacterLists, EveryBallCarriesAtMostOneEffectAndTheRabbitNone) {
    int counted = 0;
    for (int ball = 2000; ball < 6000; ++ball) {
        int lists =
            Character::Carries(Character::lightIds, ball) + Character::Carries(Character::fireIds, ball) +
            Character::Carries(Character::teleIds, ball) + Character::Carries(Character::waterIds, ball) +
            Character::Carries(Character::snowIds, ball);
        EXPECT_LE(lists, 1) << ball;
        counted += lists;
    }
    EXPECT_EQ(counted, 8 + 8 + 8 + 7 + 6);
    EXPECT_FALSE(Character::Carries(Character::lightIds, Character::kTuziBall));
}

TEST_F(BallWorld, ASkinChangeBetweenRunsPutsTheOldEffectAway) {
    Start(2006);
    ASSERT_TRUE(ball->teleFollowParticles->IsPlaying());
    ball->Destroy(true);
    EXPECT_FALSE(ball->teleFollowParticles->GetGameObject().ActiveSelf());
    EXPECT_FALSE(ball->teleParticles->GetGameObject().ActiveSelf());
    Start(2005);
    EXPECT_FALSE(ball->teleFollowParticles->GetGameObject().ActiveSelf());
    EXPECT_TRUE(ball->fireParticles->GetGameObject().ActiveSelf());
    Start(2002);
    EXPECT_FALSE(ball->fireParticles->GetGameObject().ActiveSelf());
    EXPECT_TRUE(ball->tuzi->states.create);
    Start(2001);
    EXPECT_FALSE(ball->tuzi->states.create);
    EXPECT_FALSE(ball->psTuziStar->GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace Korvo::Application::Test
