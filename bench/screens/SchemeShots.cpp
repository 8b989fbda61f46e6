// Pictures of the interface in colour schemes 0 and 4 at 540 x 960: the menu, the wheel, the
// in-game display and the finish screen, each scheme applied as the environment applies it.
//   velmora_scheme_shots OUTDIR [LANGUAGE]
#include <string>

#include "bench/support/ShotSession.h"
#include "game/core/BcData.h"
#include "game/core/Controller.h"
#include "game/core/Environment.h"
#include "game/core/UICorlorController.h"
#include "game/rewards/Wheel.h"
#include "game/screens/CurrencyMission.h"
#include "game/screens/Finish.h"
#include "game/screens/Menu.h"
#include "game/screens/Revive.h"

namespace {
using Korvo::Application::Controller;
}

int main(int argc, char** argv) {
    Bench::ShotSession session(argc, argv, "velmora_scheme_shots");
    if (!session.Ready()) return session.ExitCode();
    Controller& c = session.Controller();
    session.Run(90);
    for (int scheme : {0, 4}) {
        const std::string n = std::to_string(scheme);
        auto shot = [&](const char* what) { session.Shot((what + n).c_str()); };
        c.counter->values.colorIndex = scheme;
        c.environment->UpdateColor();
        c.environment->uiColorController->UpdateUIColor();
        session.Run(90);
        shot("menu_scheme");
        c.ChangeState(Controller::WHEEL, 0);
        session.Run(120);
        shot("wheel_scheme");
        c.screens.wheel->OnClose();
        session.Run(120);
        c.screens.menu->OnStartTap();
        session.Run(150);
        c.counter->values.score.current = 1234;
        c.counter->UpdateData();
        shot("game_scheme");
        c.ChangeState(Controller::LOSE, 0);
        session.Run(130);
        if (c.state == Controller::REVIVE) c.screens.revive->OnClose();
        session.Run(150);
        // A mission completed on the way is paid before the finish screen.
        if (auto* reward = c.popups.currency.mission; reward && reward->states.create) {
            session.Run(120);
            reward->OnClose();
            session.Run(300);
        }
        shot("finish_scheme");
        c.screens.finish->OnMore();
        session.Run(120);
    }
    return 0;
}
