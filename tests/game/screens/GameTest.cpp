#include <gtest/gtest.h>

#include "engine/core/InputEvent.h"
#include "framework/helpers/NodeProgress.h"
#include "framework/helpers/NodeTransform.h"
#include "framework/pages/Button.h"
#include "game/screens/Game.h"
#include "game/screens/Revive.h"
#include "tests/game/screens/PlayWorld.h"

namespace {

using namespace PlayTest;
using Korvo::Node_Position;
using Korvo::Node_Progress;
using Screens::Game;

struct Bar {
    double fill, marker;
};

Bar Read(PlayWorld& w) {
    Game& g = *w.c->screens.game;
    return {Node_Progress::GetProgress(g.progressForeground), Node_Position::GetPositionX(g.progressElement)};
}

TEST(Game, TheBarIsClampedAndItsMarkerRunsBetweenTheEnds) {
    struct Case {
        float z, reviveZ;
        double fill;
    } cases[] = {
        {-30, 0, 0},      // before the start
        {0, 0, 0},        //
        {250, 0, 0.25},   //
        {100, 400, 0.5},  // a revive's credit counts
        {1000, 0, 1},     // the finish
        {1600, 0, 1},     // beyond it
        {0, 1200, 1},
    };
    for (Case k : cases) {
        PlayWorld w;
        w.Play();
        Game& g = *w.c->screens.game;
        w.c->counter->values.levelDistance = 1000;
        w.c->counter->values.charactorRevivePostionZ = k.reviveZ;
        w.BallAt(k.z);
        g.UpdateProgress();
        Bar b = Read(w);
        double half = (Korvo::Node_Size::GetWidth(g.progressForeground) - Game::kMarkerInset) / 2;
        EXPECT_NEAR(b.fill, k.fill, 1e-6) << k.z << " + " << k.reviveZ;
        EXPECT_NEAR(b.marker, -half + 2 * half * k.fill, 1e-3) << k.z << " + " << k.reviveZ;
    }
}

TEST(Game, AfterARevivedRunTheBarResumesFiftyUnitsShortOfTheLoss) {
    PlayWorld w;
    w.Play();
    w.c->counter->values.levelDistance = 1000;
    w.BallAt(400);
    w.Run(0.05);
    ASSERT_NEAR(Read(w).fill, 0.4, 0.02);
    w.Lose(500);
    ASSERT_EQ(w.c->state, Controller::REVIVE);
    int kept = w.c->counter->values.score.current;
    w.c->screens.revive->OnAction();
    w.Run(3.5);  // the desktop side's video, then the revive screen's hide
    ASSERT_EQ(w.c->state, Controller::GAME);
    EXPECT_GE(w.c->counter->values.score.current, kept) << "the score carries on";
    w.BallAt(0);
    w.c->screens.game->UpdateProgress();
    EXPECT_NEAR(Read(w).fill, 0.35, 0.02) << "continues from the loss less 50, not from zero";
}

TEST(Game, ThePauseButtonIsSwitchedOffBeforeItShrinksAtTheEndOfARun) {
    for (bool won : {false, true}) {
        PlayWorld w;
        w.Play();
        Korvo::Entities::Button& pause = *w.c->screens.game->buttons.pause;
        ASSERT_TRUE(pause.IsInteractable());
        won ? w.c->screens.game->OnWin() : w.c->screens.game->OnLose();
        EXPECT_FALSE(pause.IsInteractable());
        EXPECT_GT(Korvo::Node_Scale::GetScale(&pause), 0.9) << "not yet shrunk";
        pause.OnPointerDown(Engine::PointerEventData{});
        pause.OnPointerUp(Engine::PointerEventData{});
        pause.OnPointerClick(Engine::PointerEventData{});
        EXPECT_FALSE(w.c->IsPause()) << "a press while it shrinks does nothing";
        w.Run(0.15);
        EXPECT_FALSE(pause.states.create);
    }
}

TEST(Game, InTheEndlessRunTheBarAndLevelAreAbsentAndTheScoreStillCounts) {
    PlayWorld w;
    w.c->screens.menu->OnEndless();
    w.Play();
    Game& g = *w.c->screens.game;
    EXPECT_FALSE(g.progress->states.create);
    EXPECT_FALSE(g.texts.lv->states.create);
    int before = w.c->counter->values.score.current;
    w.Run(0.5);
    EXPECT_GT(w.c->counter->values.score.current, before);
    EXPECT_EQ(g.texts.score->components.text->text, std::to_string(w.c->counter->values.score.current));
}

TEST(Game, TheLevelLabelReadsLvAndTheLevelNumber) {
    PlayWorld w;
    w.c->counter->values.level = 7;
    w.Play();
    EXPECT_EQ(w.c->screens.game->texts.lv->components.text->text, "Lv7");
}

}  // namespace
