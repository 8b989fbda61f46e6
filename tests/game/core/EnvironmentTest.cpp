#include <gtest/gtest.h>

#include "engine/core/Rendering.h"
#include "engine/core/Scene.h"
#include "tests/game/core/CoreWorld.h"

namespace {

using namespace CoreTest;

struct Flow : CoreWorld<> {
    Flow() {
        world.Run(0.2);  // start-up reaches MENU
        side.Clear();
    }
    void Play() {
        controller->ChangeState(Controller::GAME, 0);
        controller->state = Controller::GAME;
    }
};

TEST(Environment, StartUpOpensOnTheMenuPage) {
    Flow w;
    EXPECT_EQ(w.controller->state, Controller::MENU);
    EXPECT_TRUE(w.menu->states.create);
}

TEST(Environment, ARunStartReportsTheLevelAndShowsTheGamePageThenTheBanner) {
    Flow w;
    w.menu->Hide();
    w.Play();
    EXPECT_EQ(w.Calls("AfStartLevel"), (std::vector<std::vector<int>>{{1, 0}}));
    EXPECT_TRUE(w.game->states.create);
    EXPECT_EQ(w.side.CallsTo("ShowBanner").size(), 1u);
}

TEST(Environment, EnteringAGameWhilePausedDoesNothing) {
    Flow w;
    w.controller->pause = true;
    w.controller->ChangeState(Controller::GAME, 0);
    EXPECT_TRUE(w.side.Records().empty());
    EXPECT_FALSE(w.game->states.create);
}

TEST(Environment, ALostRunGoesToTheFinishOnceTheGamePageHasHidden) {
    Flow w;
    w.Play();
    w.counter->values.score.current = 500;
    w.side.SetAnswer("IsAdVideoEnable", true);
    w.controller->ChangeState(Controller::LOSE, 0);
    EXPECT_EQ(w.Calls("AfFailLevel"), (std::vector<std::vector<int>>{{1, 0}}));
    EXPECT_EQ(w.controller->state, Controller::LOSE) << "waits a tenth of a second";
    w.world.Run(0.15);
    // No revive screen yet, so no revive offer: the run goes on to the finish.
    EXPECT_EQ(w.controller->state, Controller::FINISH);
    EXPECT_FALSE(w.game->states.create);
    EXPECT_TRUE(w.finish->states.create) << "the lost run's interstitial is spaced out, so it shows at once";
    EXPECT_EQ(w.side.CallsTo("HideBanner").size(), 1u);
}

TEST(Environment, AWonRunShowsTheInterstitialBeforeTheFinish) {
    Flow w;
    w.Play();
    w.controller->ChangeState(Controller::GAMEWIN, 0);
    w.world.Run(0.15);
    EXPECT_EQ(w.controller->state, Controller::FINISH);
    EXPECT_EQ(w.counter->values.level, 2);
    EXPECT_EQ(w.side.CallsTo("ShowAdInt").size(), 1u);
    EXPECT_FALSE(w.finish->states.create) << "waits for the interstitial";
    w.Ads().InterstitialCallBackSucc();
    EXPECT_TRUE(w.finish->states.create);
}

TEST(Environment, WinsFromLevelThreeToTwentyThreePushTheNextNewBallNotice) {
    struct Case {
        int level;  // before the win
        bool pushed;
    };
    for (Case c : {Case{1, false}, Case{2, true}, Case{22, true}, Case{23, false}}) {
        Flow w;
        Korvo::Storage::SetInt("values.level", c.level);  // a run from the menu reloads the counters
        w.Play();
        ASSERT_EQ(w.counter->values.level, c.level);
        float before = w.counter->values.newBallNotifyTime;
        w.controller->ChangeState(Controller::GAMEWIN, 0);
        w.world.Run(0.15);
        if (c.pushed)
            EXPECT_NEAR(w.counter->values.newBallNotifyTime, Entity::GameTime() + 120, 0.1) << c.level;
        else
            EXPECT_EQ(w.counter->values.newBallNotifyTime, before) << c.level;
    }
}

TEST(Environment, NoInterstitialAfterAWinWhenTheNewBallVideoWasJustWatched) {
    Flow w;
    w.Play();
    w.controller->ChangeState(Controller::GAMEWIN, 0);
    w.counter->values.needShowIntAd = false;
    w.world.Run(0.15);
    EXPECT_TRUE(w.side.CallsTo("ShowAdInt").empty());
    EXPECT_TRUE(w.finish->states.create);
}

TEST(Environment, ColourSchemeFourDrawsABackgroundOtherSchemesAreBlack) {
    Flow w;
    w.environment->colors = {Engine::Color::Hex(0x123456)};
    for (int scheme : {4, 4, 0, 3}) {
        w.counter->values.colorIndex = scheme;
        w.environment->UpdateColor();
        Engine::Color expected = scheme == 4 ? Engine::Color::Hex(0x123456) : Engine::Color{0, 0, 0, 1};
        EXPECT_EQ(w.world.scene.GetRenderSettings().fogColor, expected) << scheme;
    }
    w.environment->colors = {Engine::Color::Hex(0x111111), Engine::Color::Hex(0x222222),
                             Engine::Color::Hex(0x333333)};
    w.counter->values.colorIndex = 4;
    int last = w.environment->colorIndex;
    for (int i = 0; i < 50; ++i) {
        w.environment->UpdateColor();
        EXPECT_NE(w.environment->colorIndex, last) << "never the same twice running";
        last = w.environment->colorIndex;
    }
}

TEST(Environment, MusicClipFollowsTheLevel) {
    const std::vector<std::pair<int, std::string>> cases = {{1, "bgm/bj0"}, {2, "bgm/bj1"}, {4, "bgm/bj3"},
                                                            {5, "bgm/bj0"}, {8, "bgm/bj3"}, {9, "bgm/bj0"}};
    for (const auto& [level, path] : cases) EXPECT_EQ(Environment::MusicPath(level), path) << level;
}

TEST(Environment, SpeedLinesAppearAboveFifty) {
    const std::vector<std::pair<float, int>> cases = {{0, 0},   {50, 0},  {50.5f, 2}, {100, 2},
                                                      {101, 3}, {120, 3}, {150, 3},   {151, 4}};
    for (auto [speed, lines] : cases) EXPECT_EQ(Environment::SpeedLines(speed), lines) << speed;
}

TEST(Environment, ChangeGameTypeSetsTheCountersType) {
    Flow w;
    w.controller->ChangeGameType(BcData::ENDLESS);
    EXPECT_EQ(w.counter->gameType, BcData::ENDLESS);
    w.counter->Reset();
    EXPECT_FLOAT_EQ(w.counter->values.levelDistance, 90000000.0f);
}

}  // namespace
