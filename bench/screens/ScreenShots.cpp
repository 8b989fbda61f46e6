// Walks the real game scene through its play screens at 540 x 960 and writes a picture of each:
// menu, in-game display, revive offer, finish after a loss, finish after a win, ready prompt,
// and the finish screen with each priced offer (coins for a video, a ball for coins) and the
// rate button's thanks.
//   velmora_screen_shots OUTDIR [LANGUAGE]
#include <cstdio>

#include "bench/support/ShotSession.h"
#include "framework/pages/Button.h"
#include "game/core/BcData.h"
#include "game/core/Controller.h"
#include "game/screens/CurrencyMission.h"
#include "game/screens/Finish.h"
#include "game/screens/Menu.h"
#include "game/screens/Revive.h"
#include "game/store/UnlockIndex.h"
#include "game/store/UnlockNewBall.h"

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
    // The two priced offers: coins for a video (due every finish here), then a ball for coins.
    auto* finish = c.screens.finish;
    auto loseToFinish = [&](int coins) {
        c.counter->values.score.current = 100;  // too low for a revive offer
        if (coins) {
            c.counter->values.currency = coins;
            c.counter->UpdateData();
        }
        c.ChangeState(Controller::LOSE, 0);
        run(240);
        // A mission paid on the way, a ball won or a new ball offered stands before the finish.
        for (int i = 0; i < 4 && c.state != Controller::FINISH; ++i) {
            if (auto* reward = c.popups.currency.mission; reward && reward->states.create) {
                run(240);
                reward->buttons.close->Click();
            }
            if (auto* won = c.popups.unlock.index; won && won->states.create) won->OnClose();
            if (auto* offer = c.popups.unlock.newBall; offer && offer->states.create) offer->OnClose();
            run(240);
        }
    };
    finish->counterVideoButton = 1;
    c.ChangeState(Controller::GAME, 0);
    run(60);
    loseToFinish(0);
    shot("finish_video");
    finish->counterVideoButton = 1000;
    for (int i = 0; i < 8 && !finish->buttons.unlock1->states.create; ++i) {
        finish->OnRestart();
        run(60);
        loseToFinish(600);
    }
    shot("finish_random_ball");
    // The rate button's thanks (the rating page is opened in the browser beside it).
    finish->OnRate();
    run(20);
    shot("rate_thanks");
    std::printf("state %d\n", int(c.state));
    return 0;
}
