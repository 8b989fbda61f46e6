#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "framework/utils/Storage.h"
#include "game/core/ConMissions.h"
#include "game/core/Controller.h"
#include "game/core/Mission.h"
#include "tests/support/World.h"

namespace {

using Korvo::Storage;
using namespace Korvo::Application;
using Type = Mission::Type;
using Behaviour = Mission::Behaviour;
using State = Mission::State;

// The missions controller over a bare controller whose state the tests set by hand.
struct Missions {
    Support::World w;
    Controller* c = nullptr;
    ConMissions* missions = nullptr;

    Missions() {
        c = &w.scene.CreateObject("Controller").AddComponent<Controller>();
        w.Run(0.2);  // the controller's own start-up change is over
        Restart();
    }
    // A fresh controller object over the same store, as after closing the application.
    void Restart() {
        missions = &w.scene.CreateObject("Missions").AddComponent<ConMissions>();
        missions->controller = c;
        missions->Load();
    }
    Mission& m() { return *missions->GetCurrentMission(); }
    void Game() {
        c->p = c->state;
        c->state = Controller::GAME;
        missions->OnGame();
    }
    // A run ending: LOSE (or GAMEWIN) and then FINISH, with the banking 0.1 s later.
    void Finish(Controller::State end = Controller::LOSE) {
        c->state = end;
        c->p = end;
        c->state = Controller::FINISH;
        missions->OnFinish();
        w.Run(0.15);
    }
    // Stores mission `n` as given and makes it the current one.
    void Put(int n, Type type, Behaviour behaviour, int complete, int games = 0, int currency = 30) {
        Store(n, type, behaviour, complete, games, currency);
        Storage::SetInt(ConMissions::kIndex, n - 1);
        Restart();
    }
    // Stores mission `n` as given, as if it had been drawn when reached.
    static void Store(int n, Type type, Behaviour behaviour, int complete, int games = 0, int currency = 30) {
        auto key = [n](const char* f) { return Mission::Key(n, f); };
        Storage::SetInt(Mission::Key(n), 1);
        Storage::SetInt(key("type"), int(type));
        Storage::SetInt(key("behaviour"), int(behaviour));
        Storage::SetInt(key("state"), int(State::NORMAL));
        Storage::SetInt(key("values.complete"), complete);
        Storage::SetInt(key("values.games"), games);
        Storage::SetInt(key("values.currency"), currency);
    }
};

struct Goal {
    int low, high, step;  // complete in low..high, a multiple of step
};

bool Within(int v, Goal g) {
    return v >= g.low && v <= g.high && v % g.step == 0;
}

// The goal rules of each type: early missions, later progressive ones, later GAMES ones (per game).
struct Rule {
    Type type;
    Goal early, progressive, perGame;
};
const Rule kRules[] = {
    {Type::GAMES, {2, 2, 1}, {2, 6, 1}, {0, 0, 1}},
    {Type::CURRENCY, {10, 20, 10}, {10, 100, 10}, {5, 10, 5}},
    {Type::SCORE, {1000, 2000, 1000}, {2000, 40000, 1000}, {2000, 4000, 1000}},
    {Type::JUMP, {10, 20, 1}, {20, 200, 1}, {20, 50, 1}},
    {Type::BOOST, {5, 20, 1}, {10, 100, 1}, {5, 10, 1}},
};

TEST(Missions, GenerationFollowsTheRulesOfEachTypeAndNeverRepeatsATypeWithinThree) {
    int firstTypes[6] = {};
    int laterBehaviours[4] = {};
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        Missions s;
        s.w.random.Seed(seed);
        Storage::Clear();
        s.Restart();
        std::vector<Type> types;
        for (int n = 1; n <= 14; ++n) {
            const Mission& m = s.m();
            ASSERT_EQ(m.index, n);
            EXPECT_EQ(m.state, State::NORMAL);
            EXPECT_TRUE(m.values.currency >= 20 && m.values.currency <= 50 && m.values.currency % 10 == 0)
                << m.values.currency;
            EXPECT_EQ(m.values.start + m.values.plays + m.values.attempts, 0);
            const Rule& r = kRules[int(m.type) - 1];
            if (n <= Mission::kEarly) {
                EXPECT_EQ(m.behaviour, Behaviour::PROGRESSIVE);
                EXPECT_TRUE(Within(m.values.complete, r.early)) << "seed " << seed << " mission " << n;
            } else if (m.behaviour == Behaviour::PROGRESSIVE) {
                EXPECT_EQ(m.values.games, 0);
                EXPECT_TRUE(Within(m.values.complete, r.progressive)) << "seed " << seed << " mission " << n;
            } else {
                ASSERT_EQ(m.behaviour, Behaviour::GAMES) << "seed " << seed << " mission " << n;
                EXPECT_NE(m.type, Type::GAMES);
                ASSERT_TRUE(m.values.games >= 1 && m.values.games <= 5);
                EXPECT_EQ(m.values.complete % m.values.games, 0);
                EXPECT_TRUE(Within(m.values.complete / m.values.games, r.perGame))
                    << "seed " << seed << " mission " << n << " goal " << m.values.complete;
            }
            if (n == 1) ++firstTypes[int(m.type)];
            if (n > Mission::kEarly) ++laterBehaviours[int(m.behaviour)];
            for (size_t back = 1; back <= 2 && back <= types.size(); ++back)
                EXPECT_NE(m.type, types[types.size() - back]) << "seed " << seed << " mission " << n;
            types.push_back(m.type);
            s.missions->NextMission();
        }
    }
    for (int t = 1; t <= 5; ++t) EXPECT_GT(firstTypes[t], 0) << "type " << t << " can come first";
    EXPECT_GT(laterBehaviours[int(Behaviour::GAMES)], 0);
    EXPECT_GT(laterBehaviours[int(Behaviour::PROGRESSIVE)], 0);
}

TEST(Missions, EachTypeCountsOnlyItsOwnEventsAndOnlyDuringARun) {
    using Event = void (ConMissions::*)(int);
    struct Case {
        Type type;
        Event own;
        Event other;
    } cases[] = {
        {Type::CURRENCY, &ConMissions::OnCurrency, &ConMissions::OnJump},
        {Type::SCORE, &ConMissions::OnScore, &ConMissions::OnBoost},
        {Type::JUMP, &ConMissions::OnJump, &ConMissions::OnCurrency},
        {Type::BOOST, &ConMissions::OnBoost, &ConMissions::OnScore},
    };
    for (const Case& k : cases) {
        Missions s;
        s.Put(1, k.type, Behaviour::PROGRESSIVE, 5);
        s.c->state = Controller::FINISH;
        (s.missions->*k.own)(3);
        EXPECT_EQ(s.m().values.current, 0) << "outside a run nothing counts";
        s.Game();
        (s.missions->*k.other)(10);
        EXPECT_EQ(s.m().values.current, 0);
        (s.missions->*k.own)(2);
        s.Finish();
        EXPECT_EQ(s.m().values.start, 2) << "banked after the finish";
        s.Game();
        (s.missions->*k.own)(2);
        EXPECT_EQ(s.m().state, State::NORMAL);
        (s.missions->*k.own)(1);
        EXPECT_EQ(s.m().state, State::COMPLETE) << "2 + 3 reaches 5";
        EXPECT_EQ(s.m().values.start, 5) << "fixed on completion";
        EXPECT_EQ(Storage::GetInt(Mission::Key(1, "state")), int(State::COMPLETE));
        s.Finish();
        EXPECT_EQ(s.missions->GetCurrentMissionIndex(), 2) << "the next mission at the finish";
        EXPECT_EQ(Storage::GetInt(ConMissions::kIndex), 1);
    }
}

TEST(Missions, APlayGamesMissionCompletesAtTheStartOfItsLastGame) {
    Missions s;
    s.Put(1, Type::GAMES, Behaviour::PROGRESSIVE, 3);
    for (int game = 1; game <= 3; ++game) {
        s.Game();
        EXPECT_EQ(s.m().state == State::COMPLETE, game == 3) << "game " << game;
        if (game < 3) s.Finish();
    }
}

TEST(Missions, AGamesWindowThatRunsOutStartsOverButKeepsCountingAttempts) {
    Missions s;
    s.Put(1, Type::SCORE, Behaviour::GAMES, 4000, 2);
    EXPECT_EQ(s.missions->GetCurrentMissionDescription(), "GET 4000 POINTS IN 2 GAMES");
    s.Game();
    s.missions->OnScore(1000);
    s.Finish();
    EXPECT_EQ(s.m().values.start, 1000);
    EXPECT_EQ(s.missions->GetCurrentMissionDescription(), "GET 4000 POINTS (1 GAME LEFT)");
    s.Game();
    s.missions->OnScore(1500);
    s.c->state = Controller::LOSE;
    s.c->p = Controller::LOSE;
    s.c->state = Controller::FINISH;
    s.missions->OnFinish();
    // What the finish screen's bar reads before the delayed reset.
    EXPECT_TRUE(s.m().reset);
    EXPECT_EQ(s.m().values.start, 2500);
    EXPECT_EQ(s.missions->GetCurrentMissionDescription(), "GET 4000 POINTS IN 2 GAMES");
    s.w.Run(0.15);
    EXPECT_FALSE(s.m().reset);
    EXPECT_EQ(s.m().values.start, 0);
    EXPECT_EQ(s.m().values.plays, 0);
    EXPECT_EQ(s.m().values.attempts, 2);
    EXPECT_EQ(s.m().state, State::NORMAL);
}

// The controller makes the next mission in an object an earlier mission used: it must start
// from its own stored values, with nothing of the game the earlier one was in.
TEST(Missions, ANextMissionStartsFromItsOwnStoredValuesWhateverCameBefore) {
    Missions s;
    Missions::Store(2, Type::JUMP, Behaviour::PROGRESSIVE, 30);
    Missions::Store(3, Type::BOOST, Behaviour::GAMES, 50, 4, 40);
    s.Put(1, Type::SCORE, Behaviour::GAMES, 4000, 2);
    s.Game();
    s.missions->OnScore(1000);
    s.Finish();
    s.Game();
    s.missions->OnScore(500);  // counted, not banked, when it is skipped
    s.missions->SkipMission();
    ASSERT_EQ(s.m().GetIndex(), 2);
    s.missions->OnJump(30);
    s.Finish();
    ASSERT_EQ(s.m().GetIndex(), 3);
    const Mission& m = s.m();
    EXPECT_EQ(m.type, Type::BOOST);
    EXPECT_EQ(m.behaviour, Behaviour::GAMES);
    EXPECT_EQ(m.state, State::NORMAL);
    EXPECT_EQ(m.values.complete, 50);
    EXPECT_EQ(m.values.games, 4);
    EXPECT_EQ(m.values.currency, 40);
    EXPECT_EQ(m.values.start, 0);
    EXPECT_EQ(m.values.current, 0);
    EXPECT_EQ(m.values.plays, 0);
    EXPECT_EQ(m.values.attempts, 0);
    EXPECT_FALSE(m.reset);
    EXPECT_FALSE(m.ended.pending);
    EXPECT_EQ(s.missions->GetCurrentMissionDescription(), "TAKE BOOST 50 TIMES IN 4 GAMES");
    // The completed mission's delayed banking went to its own keys.
    EXPECT_EQ(Storage::GetInt(Mission::Key(2, "state")), int(State::COMPLETE));
    EXPECT_EQ(Storage::GetInt(Mission::Key(2, "values.start")), 30);
    EXPECT_EQ(Storage::GetInt(Mission::Key(3, "values.start")), 0);
}

TEST(Missions, AWonLevelIsNotAFinishedGameForPlaysOrAttempts) {
    Missions s;
    s.Put(1, Type::JUMP, Behaviour::GAMES, 40, 3);
    s.Game();
    s.missions->OnJump(5);
    s.Finish(Controller::GAMEWIN);
    EXPECT_EQ(s.m().values.plays, 0);
    EXPECT_EQ(s.m().values.attempts, 0);
    s.Game();
    EXPECT_EQ(s.m().values.start, 5) << "banked at the next start";
}

TEST(Missions, DescriptionsFillGoalsGamesLeftAndPlurals) {
    struct Case {
        Type type;
        Behaviour behaviour;
        int complete, games, plays;
        bool reset;
        State state;
        const char* text;
    } cases[] = {
        {Type::GAMES, Behaviour::PROGRESSIVE, 2, 0, 0, false, State::NORMAL, "PLAY 2 GAMES"},
        {Type::GAMES, Behaviour::ONCE, 4, 0, 0, false, State::NORMAL, "PLAY 4 GAMES"},
        {Type::CURRENCY, Behaviour::PROGRESSIVE, 20, 0, 0, false, State::NORMAL, "COLLECT 20 COINS"},
        {Type::JUMP, Behaviour::GAMES, 40, 1, 0, false, State::NORMAL, "JUMP 40 TIMES IN 1 GAME"},
        {Type::JUMP, Behaviour::GAMES, 40, 3, 1, false, State::NORMAL, "JUMP 40 TIMES (2 GAMES LEFT)"},
        {Type::BOOST, Behaviour::GAMES, 30, 3, 2, false, State::NORMAL, "TAKE BOOST 30 TIMES (1 GAME LEFT)"},
        {Type::BOOST, Behaviour::GAMES, 30, 3, 2, false, State::COMPLETE, "TAKE BOOST 30 TIMES IN 3 GAMES"},
        {Type::SCORE, Behaviour::GAMES, 6000, 2, 2, true, State::NORMAL, "GET 6000 POINTS IN 2 GAMES"},
        {Type::SCORE, Behaviour::PROGRESSIVE, 3000, 0, 0, false, State::NORMAL, "GET 3000 POINTS"},
        {Type::SCORE, Behaviour::ONCE, 3000, 0, 0, false, State::NORMAL, ""},
        {Type::CURRENCY, Behaviour::NONE, 10, 0, 0, false, State::NORMAL, ""},
        {Type::NONE, Behaviour::PROGRESSIVE, 10, 0, 0, false, State::NORMAL, ""},
    };
    Missions s;
    for (const Case& k : cases) {
        Mission& m = s.m();
        m.type = k.type;
        m.behaviour = k.behaviour;
        m.values.complete = k.complete;
        m.values.games = k.games;
        m.values.plays = k.plays;
        m.reset = k.reset;
        m.state = k.state;
        EXPECT_EQ(m.GetDescription(), k.text);
    }
}

TEST(Missions, SkippingMovesOnAndCountsAsPassedButNotCompleted) {
    Missions s;
    s.Put(5, Type::BOOST, Behaviour::PROGRESSIVE, 50);
    s.missions->SkipMission();
    EXPECT_EQ(s.missions->GetCurrentMissionIndex(), 6);
    EXPECT_EQ(s.missions->skipped, 1);
    EXPECT_EQ(s.missions->GetCompleteMissions(), 4);
    EXPECT_EQ(Storage::GetInt(ConMissions::kIndex), 5);
    EXPECT_EQ(Storage::GetInt(ConMissions::kSkipped), 1);
    EXPECT_EQ(s.m().values.attempts, 0);
}

TEST(Missions, TheStoredKeysBringTheMissionBackAfterARestartWithoutTheGameUnderWay) {
    Missions s;
    s.Put(3, Type::CURRENCY, Behaviour::GAMES, 30, 4, 40);
    s.Game();
    s.missions->OnCurrency(7);
    s.Finish();
    s.Game();
    s.missions->OnCurrency(5);  // lost with the application closed mid-run
    s.Restart();
    const Mission& m = s.m();
    EXPECT_EQ(m.index, 3);
    EXPECT_EQ(m.type, Type::CURRENCY);
    EXPECT_EQ(m.behaviour, Behaviour::GAMES);
    EXPECT_EQ(m.state, State::NORMAL);
    EXPECT_EQ(m.values.complete, 30);
    EXPECT_EQ(m.values.games, 4);
    EXPECT_EQ(m.values.currency, 40);
    EXPECT_EQ(m.values.start, 7);
    EXPECT_EQ(m.values.current, 0);
    EXPECT_EQ(m.values.plays, 1);
    EXPECT_EQ(m.values.attempts, 1);
    EXPECT_EQ(Storage::GetInt(Mission::Key(3)), 1);
}

TEST(Missions, AMissionCompletedWithoutItsFinishIsStillCompleteAfterARestartAndMovesOnAtTheNext) {
    Missions s;
    s.Put(2, Type::JUMP, Behaviour::PROGRESSIVE, 3);
    s.Game();
    s.missions->OnJump(3);
    ASSERT_EQ(s.m().state, State::COMPLETE);
    s.Restart();
    EXPECT_EQ(s.m().state, State::COMPLETE);
    EXPECT_TRUE(s.missions->IsComplete());
    s.Finish();
    EXPECT_EQ(s.missions->GetCurrentMissionIndex(), 3);
    EXPECT_EQ(s.missions->GetCompleteMissions(), 2);
    EXPECT_EQ(Storage::GetInt(Mission::Key(2, "state")), int(State::COMPLETE))
        << "earlier missions stay stored";
}

}  // namespace
