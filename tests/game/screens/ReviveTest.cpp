#include <gtest/gtest.h>

#include "engine/store/Store.h"
#include "framework/pages/Button.h"
#include "game/screens/Revive.h"
#include "platform/ads/AdsManager.h"
#include "tests/game/screens/PlayWorld.h"

namespace {

using namespace PlayTest;
using Screens::Revive;

TEST(Revive, TheOfferIsMadeFromAScoreOf200WithAVideoReadyAndAtMostThreeTimesARun) {
    struct Case {
        int score;
        int revivesUsed;
        bool noAds;
        Controller::State next;
    } cases[] = {
        {199, 0, false, Controller::FINISH},  {200, 0, false, Controller::REVIVE},
        {5000, 2, false, Controller::REVIVE}, {5000, 3, false, Controller::FINISH},
        {5000, 0, true, Controller::FINISH},
    };
    for (Case k : cases) {
        PlayWorld w(k.noAds);
        w.Play();
        w.c->counter->resetTime = k.revivesUsed;
        w.Lose(k.score);
        EXPECT_EQ(w.c->state, k.next)
            << k.score << " after " << k.revivesUsed << (k.noAds ? " without ads" : "");
        EXPECT_EQ(w.c->screens.revive->states.create, k.next == Controller::REVIVE);
    }
}

TEST(Revive, UntouchedTheOfferClosesItselfAfterFourPointSixSeconds) {
    PlayWorld w;
    w.Play();
    w.Lose(500);
    ASSERT_EQ(w.c->state, Controller::REVIVE);
    w.Run(4.5);
    EXPECT_EQ(w.c->state, Controller::REVIVE);
    w.Run(0.15 + 0.35);  // the ring runs out, then the hide
    EXPECT_EQ(w.c->state, Controller::FINISH);
    EXPECT_FALSE(w.c->screens.revive->states.create);
}

TEST(Revive, TheCloseButtonWaitsTwoPointSixSecondsAndTheActionAnswersAtOnce) {
    PlayWorld w;
    w.Play();
    w.Lose(500);
    Revive& r = *w.c->screens.revive;
    EXPECT_TRUE(r.buttons.action->IsInteractable());
    struct Check {
        double at;  // seconds since the offer
        bool close;
    } checks[] = {{0.1, false}, {2.5, false}, {2.7, true}};
    double now = 0;
    for (Check k : checks) {
        w.Run(k.at - now);
        now = k.at;
        EXPECT_EQ(r.buttons.close->IsInteractable(), k.close) << k.at;
    }
}

TEST(Revive, AFailedVideoShakesTheButtonThenEndsTheRun) {
    PlayWorld w;
    w.Play();
    w.Lose(500);
    Revive& r = *w.c->screens.revive;
    double x = Korvo::Node_Position::GetPositionX(r.buttons.action);
    r.buttons.action->Click();
    EXPECT_FALSE(r.buttons.close->IsInteractable());
    EXPECT_FALSE(r.buttons.action->IsInteractable()) << "one request at a time";
    Korvo::Application::AdsManager::Instance().RewardedVideoCallBackFail();  // the player skipped it
    w.Run(0.15);
    EXPECT_NE(Korvo::Node_Position::GetPositionX(r.buttons.action), x) << "shaking";
    EXPECT_EQ(w.c->state, Controller::REVIVE);
    w.Run(0.3 + 0.4);
    EXPECT_EQ(w.c->state, Controller::FINISH);
}

TEST(Revive, AGrantedReviveKeepsTheScoreStoresTheCountAndContinuesOnAFreshCourse) {
    PlayWorld w;
    w.Play();
    w.BallAt(300);
    w.Lose(800);
    ASSERT_EQ(w.c->state, Controller::REVIVE);
    int stored = w.runtime.GetStore().GetInt(BcData::kLevelReviveCount, 0);
    w.c->screens.revive->OnAction();
    w.Run(1.0);
    EXPECT_EQ(w.c->state, Controller::REVIVE) << "waits for the video with the ring frozen";
    w.Run(2.6);
    ASSERT_EQ(w.c->state, Controller::GAME);
    EXPECT_EQ(w.c->counter->resetTime, 1);
    EXPECT_EQ(w.runtime.GetStore().GetInt(BcData::kLevelReviveCount, 0), stored + 1);
    EXPECT_NEAR(w.c->counter->values.charactorRevivePostionZ, 250, 5);
    EXPECT_LT(std::abs(Korvo::Node_Position::GetPositionZ(w.c->character)), 20)
        << "the ball starts again at the origin";
    EXPECT_NE(w.Events().find("\"AfRevive\""), std::string::npos);
}

}  // namespace
