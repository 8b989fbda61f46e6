// The ball tells the missions what it meets: a trampoline is a jump, a pad a boost, a coin a coin.
#include "game/core/ConMissions.h"
#include "game/track/Boost.h"
#include "game/track/Coin.h"
#include "game/track/Trampoline.h"
#include "tests/game/ball/BallWorld.h"

namespace Korvo::Application::Test {
namespace {

// Swaps a counting ConMissions into the controller and calls the ball's trigger handlers by hand,
// so no collision has to happen. The overrides add up the reported values rather than count calls,
// so one report of 2 would look the same as two of 1.
struct CountingMissions : ConMissions {
    int jumps = 0, boosts = 0, coins = 0;
    void OnJump(int value) override { jumps += value; }
    void OnBoost(int value) override { boosts += value; }
    void OnCurrency(int value) override { coins += value; }
};

TEST_F(BallWorld, WhatTheBallMeetsReachesTheMissions) {
    auto& missions = w.scene.CreateObject("missions", nullptr, false).AddComponent<CountingMissions>();
    controller->controllers.mission = &missions;
    Start();
    auto& pad = w.scene.CreateObject("pad").AddComponent<Trampoline>();
    ball->OnTriggerEnterWithTrampoline(pad);
    auto& boost = w.scene.CreateObject("boost").AddComponent<Boost>();
    ball->OnTriggerEnterWithBoost(boost);
    // The same pad is entered twice on purpose: the second entry has to be reported as well, which
    // makes the expected total 2.
    ball->OnTriggerEnterWithBoost(boost);
    for (int i = 0; i < 3; ++i) {
        auto& coin = w.scene.CreateObject("coin").AddComponent<Coin>();
        ball->OnTriggerEnterWithCoin(coin);
    }
    EXPECT_EQ(missions.jumps, 1);
    EXPECT_EQ(missions.boosts, 2);
    EXPECT_EQ(missions.coins, 3);
}

}  // namespace
}  // namespace Korvo::Application::Test
