// Pictures of the timed rewards in the real game scene at 540 x 960: the wheel ready, turning
// and waiting, the finish screen with the present button counting and ready, the present popup.
//   velmora_reward_shots OUTDIR [LANGUAGE]
#include <cstdio>

#include "bench/support/ShotSession.h"
#include "framework/utils/Storage.h"
#include "game/core/Controller.h"
#include "game/rewards/PresentButton.h"
#include "game/rewards/Wheel.h"
#include "game/screens/CurrencyPresent.h"
#include "game/screens/Finish.h"
#include "game/screens/Menu.h"

namespace {
using Korvo::Application::Controller;
using Korvo::Application::Entities::PresentButton;
}  // namespace

int main(int argc, char** argv) {
    Bench::ShotSession session(argc, argv, "velmora_reward_shots");
    if (!session.Ready()) return session.ExitCode();
    Controller& c = session.Controller();
    App::Runtime& runtime = session.Runtime();
    auto run = [&](int frames) { session.Run(frames); };
    auto shot = [&](const char* name) { session.Shot(name); };
    run(90);
    shot("menu_wheel_button");
    c.ChangeState(Controller::WHEEL, 0);
    run(60);
    shot("wheel_ready");
    c.screens.wheel->OnAction1();
    run(90);
    shot("wheel_turning");
    run(600);
    shot("wheel_waiting");
    c.screens.wheel->OnClose();
    run(30);
    c.screens.menu->OnStartTap();
    run(100);
    c.ChangeState(Controller::LOSE, 0);
    run(200);
    if (c.state != Controller::FINISH) c.ChangeState(Controller::FINISH, 0);
    run(150);
    shot("finish_present_counting");
    runtime.GetClock().FixWall(1700000000 + 3600);
    run(60);
    shot("finish_present_ready");
    if (auto* present = dynamic_cast<PresentButton*>(c.screens.finish->buttons.present)) present->Click();
    run(40);
    shot("present_popup_opening");
    run(110);
    shot("present_popup");
    std::printf("state %d\n", int(c.state));
    return 0;
}
