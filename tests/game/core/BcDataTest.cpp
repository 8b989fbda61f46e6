#include <gtest/gtest.h>

#include "framework/utils/Times.h"
#include "tests/game/core/CoreWorld.h"

namespace {

using namespace CoreTest;

TEST(BcData, FirstStartIsLevelOneWithNothingStored) {
    CoreWorld<LogEnvironment> w;
    const auto& v = w.counter->values;
    EXPECT_EQ(v.level, 1);
    EXPECT_FLOAT_EQ(v.levelDistance, 1200);
    EXPECT_EQ(v.currency, 0);
    EXPECT_EQ(v.score.best, 0);
    EXPECT_EQ(v.levelTryCount, 0);
    EXPECT_EQ(v.colorIndex, 0);
    EXPECT_FLOAT_EQ(v.newBallNotifyTime, 120);
}

TEST(BcData, LevelDistanceGrowsWithTheRootOfTheLevel) {
    const std::vector<std::pair<int, float>> cases = {
        {1, 1200}, {4, 1600}, {9, 2000}, {100, 4800}, {2, 1365.685f}};
    for (auto [level, distance] : cases)
        EXPECT_NEAR(BcData::LevelDistance(BcData::NORMAL, level), distance, 0.01f) << level;
    EXPECT_FLOAT_EQ(BcData::LevelDistance(BcData::ENDLESS, 1), 90000000.0f);
}

TEST(BcData, AStoredLevelOfZeroOrLessIsLevelOne) {
    for (int stored : {0, -3}) {
        CoreWorld<LogEnvironment> w(false);
        Korvo::Storage::SetInt("values.level", stored);
        w.Start();
        EXPECT_EQ(w.counter->values.level, 1) << stored;
    }
}

TEST(BcData, LossesThenAWinReportEachTryAndMoveToTheNextLevel) {
    CoreWorld<LogEnvironment> w(false);
    Korvo::Storage::SetInt("values.level", 3);
    Korvo::Storage::SetInt("values.levelTryCount", 5);
    Korvo::Storage::SetInt("values.levelReviveCount", 2);
    w.Start();
    w.side.Clear();
    for (int i = 0; i < 3; ++i) w.counter->OnLose();
    w.counter->values.charactorRevivePostionZ = 300;
    w.counter->resetTime = 2;
    w.counter->OnWin();
    EXPECT_EQ(w.Calls("AfFailLevel"), (std::vector<std::vector<int>>{{3, 5}, {3, 6}, {3, 7}}));
    EXPECT_EQ(w.Calls("AfPassLevel"), (std::vector<std::vector<int>>{{3, 8}}));
    const auto& v = w.counter->values;
    EXPECT_EQ(v.level, 4);
    EXPECT_EQ(v.levelTryCount, 1);
    EXPECT_EQ(v.levelReviveCount, 0);
    EXPECT_EQ(v.charactorRevivePostionZ, 0);
    EXPECT_EQ(w.counter->resetTime, 0);
    EXPECT_EQ(v.colorIndex, 1);
    EXPECT_TRUE(w.counter->isGameWin);
    EXPECT_EQ(Korvo::Storage::GetInt("values.level"), 4);
    EXPECT_EQ(Korvo::Storage::GetInt("values.levelTryCount"), 1);
    EXPECT_EQ(Korvo::Storage::GetInt("values.levelReviveCount"), 0);
    EXPECT_FALSE(w.store->HasPendingWrites());
}

TEST(BcData, TheColourSchemeWrapsAfterFiveWins) {
    CoreWorld<LogEnvironment> w;
    std::vector<int> seen;
    for (int i = 0; i < 6; ++i) {
        w.counter->OnWin();
        seen.push_back(w.counter->values.colorIndex);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 0, 1}));
}

TEST(BcData, AReviveAtSevenHundredCreditsSixHundredFifty) {
    CoreWorld<LogEnvironment> w;
    w.counter->addCharactorReviveDistance(700);
    EXPECT_EQ(w.counter->values.levelReviveCount, 1);
    EXPECT_EQ(Korvo::Storage::GetInt("values.levelReviveCount"), 1);
    EXPECT_FALSE(w.store->HasPendingWrites()) << "saved at once";
    EXPECT_FLOAT_EQ(w.counter->values.charactorRevivePostionZ, 650);
    EXPECT_FLOAT_EQ(w.counter->values.levelDistance - w.counter->values.charactorRevivePostionZ, 550)
        << "the win then needs the ball at 550";
}

TEST(BcData, ScoreCountsOnlyInGame) {
    CoreWorld<LogEnvironment> w;
    w.controller->state = Controller::MENU;
    w.counter->OnScore(10);
    EXPECT_EQ(w.counter->values.score.current, 0);
    w.controller->state = Controller::GAME;
    w.counter->UpdateGame();
    w.counter->UpdateGame();
    EXPECT_EQ(w.counter->values.score.current, 2);
    w.controller->state = Controller::LOSE;
    w.counter->UpdateGame();
    EXPECT_EQ(w.counter->values.score.current, 2) << "late frames after a loss";
}

TEST(BcData, ANewBestIsAnnouncedOnceAndNeverOnTheFirstScoringRun) {
    for (int stored : {0, 5}) {
        CoreWorld<LogEnvironment> w(false);
        Korvo::Storage::SetInt("values.score.best", stored);
        w.Start();
        w.controller->state = Controller::GAME;
        w.environment->calls.clear();
        for (int i = 0; i < 10; ++i) w.counter->OnScore(1);
        auto bests = std::count(w.environment->calls.begin(), w.environment->calls.end(), "OnBest");
        EXPECT_EQ(bests, stored > 0 ? 1 : 0) << stored;
        EXPECT_TRUE(w.counter->values.score.update);
        EXPECT_EQ(w.counter->values.score.best, 10) << "the best follows the score";
        w.side.Clear();
        w.counter->Save();
        EXPECT_EQ(w.Calls("UploadScore"), (std::vector<std::vector<int>>{{10}}));
    }
}

TEST(BcData, NoLeaderboardUploadWithoutANewBest) {
    CoreWorld<LogEnvironment> w;
    w.side.Clear();
    w.counter->Save();
    EXPECT_TRUE(w.side.CallsTo("UploadScore").empty());
}

TEST(BcData, AGameAfterTheMenuOrFinishIsFreshAndAfterAReviveCountsTheRevive) {
    struct Case {
        Controller::State previous;
        int resetTime;
        int score;
    };
    const std::vector<Case> cases = {{Controller::MENU, 0, 0},
                                     {Controller::FINISH, 0, 0},
                                     {Controller::REVIVE, 2, 77},
                                     {Controller::LOSE, 1, 77}};
    for (const Case& c : cases) {
        CoreWorld<LogEnvironment> w;
        w.counter->resetTime = 1;
        w.counter->values.score.current = 77;
        w.controller->p = c.previous;
        w.counter->OnGame();
        EXPECT_EQ(w.counter->resetTime, c.resetTime) << int(c.previous);
        EXPECT_EQ(w.counter->values.score.current, c.score) << int(c.previous);
    }
}

TEST(BcData, TheRatingPromptComesAtTheSixthOpportunityOncePerDay) {
    CoreWorld<LogEnvironment> w;
    std::vector<bool> answers;
    for (int i = 0; i < 8; ++i) answers.push_back(w.counter->AutoShowRate());
    EXPECT_EQ(answers, (std::vector<bool>{false, false, false, false, false, true, false, false}));
    EXPECT_EQ(Korvo::Storage::GetInt("rateShow.day"), Korvo::Times::DayInMonth());

    CoreWorld<LogEnvironment> again(false);  // the same day, a new start
    Korvo::Storage::SetInt("rateShow.day", Korvo::Times::DayInMonth());
    again.Start();
    for (int i = 0; i < 8; ++i) EXPECT_FALSE(again.counter->AutoShowRate());
}

TEST(BcData, CoinsAddUpAndMayGoBelowZero) {
    CoreWorld<LogEnvironment> w;
    w.counter->OnCurrency(5);
    w.counter->OnGameCurrency(1);
    w.counter->OnCurrency(-10);
    EXPECT_EQ(w.counter->values.currency, -4);
}

}  // namespace
