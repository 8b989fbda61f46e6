#include <gtest/gtest.h>

#include "framework/utils/Times.h"
#include "tests/game/core/CoreWorld.h"

namespace {

using namespace CoreTest;
using S = Controller::State;

struct Case {
    const char* name;
    std::vector<S> requests;
    S state;
    S previous;
    std::vector<std::string> calls;
};

class ChangeState : public ::testing::TestWithParam<Case> {};

TEST_P(ChangeState, KeepsOneLevelOfBack) {
    CoreWorld<LogEnvironment> w;
    w.environment->calls.clear();
    w.controller->state = Controller::NONE;
    w.controller->p = Controller::NONE;
    for (S s : GetParam().requests) w.controller->ChangeState(s, 0);
    EXPECT_EQ(w.controller->state, GetParam().state);
    EXPECT_EQ(w.controller->p, GetParam().previous);
    EXPECT_EQ(w.environment->calls, GetParam().calls);
}

INSTANTIATE_TEST_SUITE_P(
    Controller, ChangeState,
    ::testing::Values(
        Case{
            "StoreAndBack", {S::MENU, S::STORE, S::NONE}, S::MENU, S::STORE, {"OnMenu", "OnStore", "OnMenu"}},
        Case{"BackTwiceReturnsWhereTheFirstBackStarted",
             {S::MENU, S::STORE, S::NONE, S::NONE},
             S::STORE,
             S::MENU,
             {"OnMenu", "OnStore", "OnMenu", "OnStore"}},
        Case{"BackWithNoPreviousLeavesNone", {S::MENU, S::NONE}, S::NONE, S::MENU, {"OnMenu"}},
        Case{"TheCurrentStateIsIgnored", {S::MENU, S::GAME, S::GAME}, S::GAME, S::MENU, {"OnMenu", "OnGame"}},
        Case{"ValueOutsideTheStatesRunsNoHandler", {S::MENU, S(42)}, S(42), S::MENU, {"OnMenu"}},
        Case{"EveryStateReachesItsReaction",
             {S::LOSE, S::MENU, S::READY, S::GAME, S::FINISH, S::REVIVE, S::STORE, S::MORE, S::WHEEL,
              S::PROMOTION, S::GAMEWIN},
             S::GAMEWIN,
             S::PROMOTION,
             {"OnLose", "OnMenu", "OnReady", "OnGame", "OnFinish", "OnRevive", "OnStore", "OnMore", "OnWheel",
              "OnPromotion", "OnWin"}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(Controller, FirstStartSetsThePromotionClockAndOpensOnTheMenuAfterATenthOfASecond) {
    CoreWorld<LogEnvironment> w;
    int now = Korvo::Times::Now();
    EXPECT_EQ(w.controller->state, Controller::NONE) << "nothing before the delay";
    w.world.Run(0.05);
    EXPECT_EQ(w.controller->state, Controller::NONE);
    w.world.Run(0.1);
    EXPECT_EQ(w.controller->state, Controller::MENU);
    EXPECT_EQ(w.environment->calls.front(), "OnMenu");
    EXPECT_NEAR(Korvo::Storage::GetInt("promotion.time"), now - 86340, 1);
    EXPECT_FALSE(w.store->HasPendingWrites()) << "saved";
}

TEST(Controller, AStoredPromotionClockIsKept) {
    CoreWorld<LogEnvironment> w(false);
    Korvo::Storage::SetInt("promotion.time", 1234);
    w.Start();
    w.world.Run(0.2);
    EXPECT_EQ(Korvo::Storage::GetInt("promotion.time"), 1234);
    EXPECT_EQ(w.controller->state, Controller::MENU);
}

TEST(Controller, PauseAndResumeAreIgnoredWhenRepeated) {
    CoreWorld<LogEnvironment> w;
    w.environment->calls.clear();
    w.controller->Resume();
    w.controller->Pause();
    w.controller->Pause();
    EXPECT_TRUE(w.controller->IsPause());
    w.controller->SwitchPause();
    w.controller->Resume();
    EXPECT_FALSE(w.controller->IsPause());
    EXPECT_EQ(w.environment->calls, (std::vector<std::string>{"OnPause", "OnResume"}));
}

TEST(Controller, FrameWorkRunsInMenuAndGameOnlyAndNeverWhilePaused) {
    struct Frame {
        S state;
        bool paused;
        std::vector<std::string> calls;
    };
    const std::vector<Frame> frames = {{S::MENU, false, {"UpdateMenu"}},
                                       {S::GAME, false, {"UpdateGame"}},
                                       {S::FINISH, false, {}},
                                       {S::LOSE, false, {}},
                                       {S::GAME, true, {}},
                                       {S::MENU, true, {}}};
    for (const Frame& f : frames) {
        CoreWorld<LogEnvironment> w;
        w.controller->state = f.state;
        w.controller->pause = f.paused;
        w.environment->calls.clear();
        w.world.Step();
        EXPECT_EQ(w.environment->calls, f.calls) << int(f.state) << " paused " << f.paused;
    }
}

TEST(Controller, GoingToTheBackgroundPausesOnlyARun) {
    for (S s : {S::GAME, S::MENU, S::FINISH}) {
        CoreWorld<LogEnvironment> w;
        w.controller->state = s;
        w.controller->OnApplicationPause(true);
        EXPECT_EQ(w.controller->IsPause(), s == S::GAME) << int(s);
        w.controller->OnApplicationPause(false);
        EXPECT_EQ(w.controller->IsPause(), s == S::GAME) << "coming back leaves it paused";
    }
}

}  // namespace
