// The ball's tuning in the real game: a level-1 run of 1200 units, started from the menu and
// steered by the autopilot through the touch area, is won in about half a minute.
#include <gtest/gtest.h>

#include "bench/autoplay/BenchSupport.h"
#include "game/ball/Character.h"
#include "game/core/Controller.h"
#include "tools/autopilot/Session.h"

namespace Korvo::Application::Test {
namespace {

class LevelOne : public ::testing::TestWithParam<uint32_t> {};

TEST_P(LevelOne, IsWonInAboutHalfAMinute) {
    AutoplayBench::SaveDir save;
    Tools::Session::Settings settings;
    settings.level = 1;
    settings.autoplay.runs = 1;
    Tools::Session session(AutoplayBench::Seeded(save, GetParam()), settings, nullptr);
    ASSERT_TRUE(session.Start());
    Controller& controller = *session.Game().controller;
    Character& ball = *session.Game().character;

    int played = 0;
    float farthest = 0;
    for (int frame = 0;
         frame < 60 * 120 && controller.state != Controller::LOSE && controller.state != Controller::GAMEWIN;
         ++frame) {
        session.Step();
        // The menu's start, as a tap on the course gives it.
        if (controller.state == Controller::MENU && frame > 30) controller.ChangeState(Controller::GAME, 0);
        if (controller.state != Controller::GAME) continue;
        ++played;
        if (ball.states.create) farthest = std::max(farthest, ball.GetTransform().GetPosition().z);
    }
    ASSERT_EQ(controller.state, Controller::GAMEWIN)
        << "lost at z " << farthest << " after " << played / 60.0 << " s";
    EXPECT_GE(played, 60 * 20) << "too fast to play";
    EXPECT_LE(played, 60 * 40) << "drags on";
}

INSTANTIATE_TEST_SUITE_P(Seeds, LevelOne, ::testing::Values(2u, 3u, 4u, 5u));

}  // namespace
}  // namespace Korvo::Application::Test
