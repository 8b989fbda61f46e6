#include <gtest/gtest.h>

#include "framework/helpers/NodeTransform.h"
#include "framework/pages/Button.h"
#include "game/core/BcData.h"
#include "game/screens/Game.h"
#include "game/screens/More.h"
#include "game/screens/Pause.h"
#include "tests/game/screens/PlayWorld.h"

namespace {

using namespace PlayTest;

TEST(Pause, PausingTwiceShowsThePopupOnceAndTakesThePauseButtonAway) {
    PlayWorld w;
    w.Play();
    w.Run(0.5);
    w.c->Pause();
    w.c->OnApplicationPause(true);  // the background at the same moment
    w.Run(0.3);
    Popups::Pause& pause = *w.c->popups.pause;
    EXPECT_TRUE(pause.states.create);
    EXPECT_TRUE(w.c->IsPause());
    EXPECT_FALSE(w.c->screens.game->buttons.pause->states.create) << "no pause button while paused";
}

TEST(Pause, ResumeBringsThePauseButtonBackWithAPop) {
    PlayWorld w;
    w.Play();
    w.c->Pause();
    w.Run(0.3);
    w.c->popups.pause->OnClose();
    EXPECT_FALSE(w.c->IsPause()) << "resumed once the popup has gone";
    Korvo::Entities::Button& button = *w.c->screens.game->buttons.pause;
    EXPECT_TRUE(button.states.create);
    EXPECT_LT(Korvo::Node_Scale::GetScale(&button), 0.5);
    w.Run(0.15);
    EXPECT_NEAR(Korvo::Node_Scale::GetScale(&button), 1, 1e-3);
}

TEST(Pause, RestartAndMenuLeaveTheRunWithoutCountingItLost) {
    struct Case {
        const char* what;
        bool restart;
        Controller::State state, previous;
    } cases[] = {
        {"restart", true, Controller::GAME, Controller::FINISH},
        {"menu", false, Controller::MENU, Controller::GAME},
    };
    for (const Case& k : cases) {
        PlayWorld w;
        w.Play();
        w.Run(1);
        int tries = w.c->counter->values.levelTryCount;
        w.c->Pause();
        w.Run(0.3);
        if (k.restart)
            w.c->popups.pause->OnRestart();
        else
            w.c->popups.pause->OnMenu();
        w.Run(0.8);
        EXPECT_EQ(w.c->state, k.state) << k.what;
        EXPECT_EQ(w.c->p, k.previous) << k.what;
        EXPECT_FALSE(w.c->IsPause()) << k.what;
        EXPECT_FALSE(w.c->popups.pause->states.create) << k.what;
        EXPECT_EQ(w.c->counter->values.levelTryCount, tries) << k.what;
        EXPECT_EQ(w.Events().find("AfFailLevel"), std::string::npos) << k.what;
    }
}

TEST(Pause, SettingsOverThePauseGoBackToThePausedRun) {
    PlayWorld w;
    w.Play();
    w.c->Pause();
    w.Run(0.3);
    w.c->popups.pause->OnMore();
    w.Run(0.8);
    EXPECT_EQ(w.c->state, Controller::MORE);
    EXPECT_TRUE(w.c->screens.more->states.create);
    EXPECT_TRUE(w.c->popups.pause->states.create) << "the popup stays up under the settings";
    w.c->screens.more->OnClose();
    w.Run(0.3);
    EXPECT_EQ(w.c->state, Controller::GAME);
    EXPECT_TRUE(w.c->IsPause()) << "still paused";
    EXPECT_TRUE(w.c->popups.pause->states.create);
    EXPECT_EQ(w.Events().find("AfStartLevel", w.Events().find("AfStartLevel") + 1), std::string::npos)
        << "coming back to the paused run starts no level";
}

}  // namespace
