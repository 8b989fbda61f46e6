#include <gtest/gtest.h>

#include "engine/core/UI.h"
#include "framework/helpers/NodeProgress.h"
#include "framework/helpers/NodeTransform.h"
#include "framework/pages/Button.h"
#include "framework/pages/Text.h"
#include "framework/utils/Storage.h"
#include "game/core/ConMissions.h"
#include "game/rewards/DisplayMissions.h"
#include "game/rewards/DisplayMissionsProgress.h"
#include "game/screens/CurrencyMission.h"
#include "game/screens/Finish.h"
#include "game/store/UnlockIndex.h"
#include "tests/game/screens/PlayWorld.h"

namespace {

using namespace PlayTest;
using Korvo::Storage;
using Type = Mission::Type;
using Behaviour = Mission::Behaviour;

constexpr int kReward = 30;

// Makes mission 1 the given one, as if stored by an earlier session.
void Put(PlayWorld& w, Type type, Behaviour behaviour, int complete, int games = 0, int attempts = 0) {
    auto key = [](const char* f) { return Mission::Key(1, f); };
    Storage::SetInt(Mission::Key(1), 1);
    Storage::SetInt(key("type"), int(type));
    Storage::SetInt(key("behaviour"), int(behaviour));
    Storage::SetInt(key("state"), int(Mission::State::NORMAL));
    Storage::SetInt(key("values.complete"), complete);
    Storage::SetInt(key("values.games"), games);
    Storage::SetInt(key("values.attempts"), attempts);
    Storage::SetInt(key("values.currency"), kReward);
    Storage::SetInt(ConMissions::kIndex, 0);
    w.c->controllers.mission->Load();
}

Popups::CurrencyMission& Reward(PlayWorld& w) {
    return *w.c->popups.currency.mission;
}

TEST(MissionRoute, ACompletedMissionIsPaidOnceBeforeTheFinishAfterALossOrAWin) {
    struct Case {
        bool won;
        int level;  // up to 23 a win presents the level's ball first
    } cases[] = {{false, 30}, {true, 30}, {true, 1}};
    for (Case k : cases) {
        const bool won = k.won;
        PlayWorld w;
        Put(w, Type::JUMP, Behaviour::PROGRESSIVE, 1);
        ConMissions& missions = *w.c->controllers.mission;
        w.Play();
        w.c->counter->values.level = k.level;
        missions.OnJump(1);
        ASSERT_TRUE(missions.IsComplete());
        const int coins = w.c->counter->values.currency;
        w.c->counter->values.score.current = 50;
        w.c->ChangeState(won ? Controller::GAMEWIN : Controller::LOSE, 0);
        if (k.level <= 23) {
            Popups::UnlockIndex* ball = w.c->popups.unlock.index;
            for (int i = 0; i < 120 && !ball->states.create; ++i) w.runtime.Step();
            ASSERT_TRUE(ball->states.create) << "the level's ball first";
            EXPECT_FALSE(Reward(w).states.create);
            w.Run(1);
            ball->OnClose();
        }
        for (int i = 0; i < 120 && !Reward(w).states.create; ++i) w.runtime.Step();
        ASSERT_TRUE(Reward(w).states.create) << "won " << won;
        w.Run(0.5);
        EXPECT_NE(w.c->state, Controller::FINISH) << "the reward comes first";
        EXPECT_EQ(w.c->counter->values.currency, coins) << "paid as the coin arrives";
        w.Run(1.6);
        EXPECT_EQ(w.c->counter->values.currency, coins + kReward);
        EXPECT_FALSE(Reward(w).buttons.close->IsInteractable()) << "closing comes after the payment";
        w.Run(1.2);
        ASSERT_TRUE(Reward(w).buttons.close->IsInteractable());
        Reward(w).buttons.close->Click();
        Reward(w).buttons.close->Click();
        w.Run(0.7);
        EXPECT_EQ(w.c->state, Controller::FINISH);
        EXPECT_FALSE(Reward(w).states.create);
        EXPECT_EQ(w.c->counter->values.currency, coins + kReward) << "once, whatever the burst does";
        EXPECT_EQ(w.runtime.GetStore().GetInt(BcData::kCurrency, 0), coins + kReward);
        EXPECT_EQ(missions.GetCurrentMissionIndex(), 2) << "the next mission is drawn at the finish";
        EXPECT_EQ(missions.GetCompleteMissions(), 1);
    }
}

TEST(MissionRoute, ThePanelShowsTheMissionInThePlayersLanguage) {
    PlayWorld w(false, "Russian");
    Put(w, Type::JUMP, Behaviour::GAMES, 40, 3);
    w.Play();
    w.Lose(50);
    w.Run(0.5);
    auto& panel = *dynamic_cast<DisplayMissions*>(w.c->screens.finish->missions);
    EXPECT_EQ(panel.texts.title->components.text->text, "ЗАДАНИЕ 1/100");
    EXPECT_EQ(panel.texts.description->components.text->text, "СДЕЛАЙ ПРЫЖКОВ: 40 (ОСТАЛОСЬ ИГР: 2)");
}

TEST(MissionRoute, AnOpenMissionGoesStraightToTheFinishWithItsPanel) {
    PlayWorld w;
    Put(w, Type::BOOST, Behaviour::PROGRESSIVE, 50);
    w.Play();
    w.Lose(50);
    w.Run(0.1);
    EXPECT_EQ(w.c->state, Controller::FINISH);
    EXPECT_FALSE(Reward(w).states.create);
    Korvo::Node* panel = w.c->screens.finish->missions;
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->states.create);
    w.Run(1.2);
    EXPECT_NEAR(Korvo::Node_Position::GetPositionY(panel), -60, 1);
}

TEST(MissionRoute, TheBarRunsFromTheBankedProgressToThisGamesOrEmptiesWhenTheWindowRanOut) {
    struct Case {
        Behaviour behaviour;
        int games;
        bool empties;
    } cases[] = {{Behaviour::PROGRESSIVE, 0, false}, {Behaviour::GAMES, 2, true}};
    for (const Case& k : cases) {
        PlayWorld w;
        Put(w, Type::SCORE, k.behaviour, 100000, k.games);
        const Mission& m = *w.c->controllers.mission->GetCurrentMission();
        w.Play();
        w.Run(1);
        w.Lose(50);
        w.Run(0.2);
        const int banked = m.values.start;
        ASSERT_GT(banked, 0);
        w.c->screens.finish->OnRestart();
        w.Run(0.7);
        ASSERT_EQ(w.c->state, Controller::GAME);
        w.Run(1);
        const int played = m.values.current;
        w.Lose(50);
        w.Run(0.1);
        ASSERT_EQ(w.c->state, Controller::FINISH);
        DisplayMissionsProgress& bar =
            *dynamic_cast<DisplayMissions*>(w.c->screens.finish->missions)->progress;
        // A window that ran out banks this game at once, so its bar starts from everything.
        const int from = k.empties ? banked + played : banked;
        EXPECT_NEAR(bar.Shown(), from, 2);
        EXPECT_NEAR(Korvo::Node_Progress::GetProgress(bar.foreground), from / 100000.0, 2e-5);
        w.Run(1.6);
        const int end = k.empties ? 0 : m.values.start;
        EXPECT_EQ(bar.Shown(), end) << "games " << k.games;
        EXPECT_NEAR(Korvo::Node_Progress::GetProgress(bar.foreground), end / 100000.0, 1e-4);
        if (k.empties) {
            EXPECT_GT(m.values.attempts, m.values.plays);
        }
    }
}

TEST(MissionRoute, TheSkipIsOfferedFromTheFifthAttemptAndAWatchedVideoMovesToTheNextMission) {
    for (int before : {3, 4}) {
        PlayWorld w;
        Put(w, Type::BOOST, Behaviour::PROGRESSIVE, 50, 0, before);
        Screens::Finish& f = *w.c->screens.finish;
        auto& panel = *dynamic_cast<DisplayMissions*>(f.missions);
        w.Play();
        w.Lose(50);
        w.Run(0.9);
        const double y = Korvo::Node_Position::GetPositionY(f.buttons.restart);
        w.Run(2.0);
        const bool offered = before + 1 >= DisplayMissions::kSkipFromAttempt;
        EXPECT_EQ(panel.buttons.skip->states.create, offered) << "attempt " << before + 1;
        if (!offered) continue;
        EXPECT_NEAR(Korvo::Node_Position::GetPositionY(f.buttons.restart), y + DisplayMissions::kRoom, 1);
        panel.buttons.skip->Click();
        w.Run(6);
        EXPECT_EQ(w.c->controllers.mission->GetCurrentMissionIndex(), 2);
        EXPECT_EQ(w.c->controllers.mission->skipped, 1);
        EXPECT_EQ(w.c->controllers.mission->GetCompleteMissions(), 0);
        EXPECT_TRUE(panel.states.create) << "back with the next mission";
        EXPECT_FALSE(panel.buttons.skip->states.create) << "a fresh mission offers no skip";
        EXPECT_NEAR(Korvo::Node_Position::GetPositionY(&panel), -60, 1);
        EXPECT_NEAR(Korvo::Node_Position::GetPositionY(f.buttons.restart), y, 1) << "the buttons come back";
    }
}

TEST(MissionRoute, AWatchedSkipHoldsWhenTheFinishScreenLeavesBeforeThePanelReturns) {
    PlayWorld w;
    Put(w, Type::BOOST, Behaviour::PROGRESSIVE, 50, 0, 4);
    Screens::Finish& f = *w.c->screens.finish;
    auto& panel = *dynamic_cast<DisplayMissions*>(f.missions);
    w.Play();
    w.Lose(50);
    w.Run(3);
    ASSERT_TRUE(panel.buttons.skip->states.create);
    panel.buttons.skip->Click();
    for (int i = 0; i < 600 && panel.buttons.skip->IsInteractable(); ++i) w.runtime.Step();
    ASSERT_FALSE(panel.buttons.skip->IsInteractable()) << "the video was watched";
    f.OnRestart();
    w.Run(1.5);
    EXPECT_EQ(w.c->state, Controller::GAME);
    EXPECT_EQ(w.c->controllers.mission->GetCurrentMissionIndex(), 2);
    EXPECT_EQ(w.c->controllers.mission->skipped, 1);
}

}  // namespace
