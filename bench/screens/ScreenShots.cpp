// Walks the real game scene through its play screens at 540 x 960 and writes a picture of each:
// menu, in-game display, revive offer, finish after a loss, finish after a win, ready prompt.
//   velmora_screen_shots OUTDIR [LANGUAGE]
#include <cstdio>

#include "bench/support/ShotSession.h"
#include "game/core/BcData.h"
#include "game/core/Controller.h"
#include "game/screens/Finish.h"
#include "game/screens/Menu.h"
#include "game/screens/Revive.h"

namespace {
using Korvo::Application::Controller;
}

int main(int argc, char** argv) {
    Bench::ShotSession session(argc, argv, "velmora_screen_shots");
    if (!session.Ready()) return session.ExitCode();
    Controller& c = session.Controller();
    auto run = [&](int frames) { session.Run(frames); };
    auto shot = [&](const char* name) { session.Shot(name); };
    run(90);
    shot("menu");
    c.screens.menu->OnStartTap();
    run(150);
    c.counter->values.score.current = 1234;
    c.counter->UpdateData();
    shot("game");
    c.counter->values.score.current = 1500;
    c.ChangeState(Controller::LOSE, 0);
    run(130);
    shot("revive");
    if (c.state == Controller::REVIVE) c.screens.revive->OnClose();
    run(120);
    shot("finish_lost");
    // A won level: straight from a run to GAMEWIN.
    c.screens.finish->OnRestart();
    run(60);
    c.ChangeState(Controller::GAMEWIN, 0);
    run(40);
    run(120);
    shot("finish_won");
    // The ready prompt, as a continued run shows it.
    c.screens.finish->OnRestart();
    run(60);
    c.ChangeState(Controller::READY, 0);
    run(60);
    shot("ready");
    std::printf("state %d\n", int(c.state));
    return 0;
}
