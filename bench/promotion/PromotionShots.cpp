// Pictures of the daily calendar in the real game scene at 540 x 960: the screen as it opens at
// start-up on day 3, the coin popup paying the day, the calendar after the claim with its
// countdown, the menu after it, and the settings page with its cross-promotion tile.
//   velmora_promotion_shots OUTDIR [LANGUAGE]
#include <cstdio>

#include "bench/support/ShotSession.h"
#include "framework/utils/Storage.h"
#include "framework/utils/Times.h"
#include "game/core/Controller.h"
#include "game/rewards/DisplayPromotionElement.h"
#include "game/rewards/Promotion.h"

namespace {
using Korvo::Application::Controller;
using Korvo::Application::Screens::Promotion;
}  // namespace

int main(int argc, char** argv) {
    Bench::ShotSession session(argc, argv, "velmora_promotion_shots");
    if (!session.Ready()) return session.ExitCode();
    Controller& c = session.Controller();
    auto run = [&](int frames) { session.Run(frames); };
    auto shot = [&](const char* name) { session.Shot(name); };
    // Day 3 is due at this start: day 2 was opened yesterday.
    Korvo::Storage::SetInt(Promotion::kTime, Korvo::Times::Now() - Korvo::Times::Hours(25));
    Korvo::Storage::SetInt(Promotion::kIndex, 2);
    run(130);
    if (c.state != Controller::PROMOTION) {
        std::fprintf(stderr, "the calendar did not open at start-up (state %d)\n", int(c.state));
        return 1;
    }
    shot("promotion");
    c.screens.promotion->elements[2]->Click();
    run(45);
    shot("currency");
    run(300);
    shot("promotion_claimed");
    c.screens.promotion->OnClose();
    run(80);
    shot("menu_after");
    c.ChangeState(Controller::MORE, 0);
    run(90);
    shot("settings_tile");
    std::printf("state %d\n", int(c.state));
    return 0;
}
