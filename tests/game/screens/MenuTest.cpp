#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "framework/helpers/NodeColor.h"
#include "game/core/Environment.h"
#include "game/screens/Menu.h"
#include "tests/game/screens/PlayWorld.h"

namespace {

using namespace PlayTest;
using Screens::Menu;

TEST(Menu, AHandlerThatHidesTheMenuChangesStateHalfASecondAfterTheTap) {
    struct Case {
        void (Menu::*handler)();
        Controller::State target;
    } cases[] = {{&Menu::OnStartTap, Controller::GAME},
                 {&Menu::OnMore, Controller::MORE},
                 {&Menu::OnStore, Controller::STORE}};
    for (Case k : cases) {
        PlayWorld w;
        Menu& menu = *w.c->screens.menu;
        ASSERT_EQ(w.c->state, Controller::MENU);
        (menu.*k.handler)();
        w.Run(0.45);
        EXPECT_EQ(w.c->state, Controller::MENU) << k.target;
        EXPECT_TRUE(menu.states.create) << "still hiding";
        w.Run(0.1);
        EXPECT_EQ(w.c->state, k.target);
        EXPECT_FALSE(menu.states.create);
    }
}

TEST(Menu, ASecondTapWhileTheMenuLeavesDoesNotChangeWhereItGoes) {
    PlayWorld w;
    w.c->screens.menu->OnStartTap();
    w.Run(0.2);
    w.c->screens.menu->OnMore();
    w.Run(0.4);
    EXPECT_EQ(w.c->state, Controller::GAME);
}

TEST(Menu, SwitchingTheGameTypeMovesTheUnderlineAndSwapsTheLabelColours) {
    PlayWorld w;
    Menu& m = *w.c->screens.menu;
    struct Step {
        bool endless;  // tap ENDLESS, else LEVELS
    } steps[] = {{true}, {true}, {false}, {true}, {false}, {false}};
    for (Step s : steps) {
        s.endless ? m.OnEndless() : m.OnPlay();
        EXPECT_EQ(w.c->counter->gameType, s.endless ? BcData::ENDLESS : BcData::NORMAL);
        EXPECT_EQ(m.endlessLine->states.create, s.endless);
        EXPECT_EQ(m.normalLine->states.create, !s.endless);
        float normal = m.txtNormal->components.text->color.a,
              endless = m.txtEndless->components.text->color.a;
        EXPECT_EQ(s.endless ? endless : normal, m.selColor.a);
        EXPECT_EQ(s.endless ? normal : endless, m.unSelColor.a);
    }
    EXPECT_EQ(w.c->state, Controller::MENU) << "the type changes nothing else";
}

TEST(Menu, TheGameTypeIsNotKeptWhenTheGameStartsAgain) {
    SaveDir save;
    {
        App::Runtime runtime(Options(save, false), nullptr);
        Scene::GameScene game;
        runtime.Start([&](Engine::Scene& s) { game = Scene::BuildGameScene(s); });
        runtime.Step(20);
        game.controller->screens.menu->OnEndless();
        runtime.SaveProgress();
    }
    App::Runtime runtime(Options(save, false), nullptr);
    Scene::GameScene game;
    runtime.Start([&](Engine::Scene& s) { game = Scene::BuildGameScene(s); });
    runtime.Step(20);
    EXPECT_EQ(game.controller->counter->gameType, BcData::NORMAL);
    EXPECT_TRUE(game.controller->screens.menu->normalLine->states.create);
}

TEST(Menu, TheMusicStartsOverAfterARunButNotOnReturnFromTheSettings) {
    struct Case {
        Controller::State from;
        bool restarts;
    } cases[] = {{Controller::MORE, false},
                 {Controller::STORE, false},
                 {Controller::FINISH, true},
                 {Controller::GAME, true}};
    for (Case k : cases) {
        PlayWorld w;
        Engine::AudioSource* music = w.c->environment->audio.menu;
        w.c->screens.menu->Hide();
        w.Run(0.6);
        w.c->ChangeState(k.from, 0);
        w.Run(0.1);
        music->Stop();
        w.c->ChangeState(Controller::MENU, 0);
        w.Run(0.1);
        EXPECT_EQ(music->IsPlaying(), k.restarts) << "from " << k.from;
    }
}

}  // namespace
