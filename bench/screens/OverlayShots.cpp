// Walks the real game scene through the pages that come over the play screens at 540 x 960 and
// writes a picture of each: pause, settings (from the pause and from the menu), a banner in the
// run, the capture screen with a replay recorded, the progress popup, and the game's own card in
// a rewarded video's place.
//   velmora_overlay_shots OUTDIR [LANGUAGE]
#include <cstdio>

#include "bench/support/ShotSession.h"
#include "engine/core/GameObject.h"
#include "game/core/Controller.h"
#include "game/rewards/ConNotifications.h"
#include "game/screens/Capture.h"
#include "game/screens/CaptureScreen.h"
#include "game/screens/Menu.h"
#include "game/screens/More.h"
#include "game/screens/Pause.h"
#include "game/screens/Process.h"

namespace {
using Korvo::Application::ConNotifications;
using Korvo::Application::Controller;
}  // namespace

int main(int argc, char** argv) {
    Bench::ShotSession session(argc, argv, "velmora_overlay_shots");
    if (!session.Ready()) return session.ExitCode();
    Controller& c = session.Controller();
    const auto& game = session.Game();
    auto run = [&](int frames) { session.Run(frames); };
    auto shot = [&](const char* name) { session.Shot(name); };
    run(90);
    c.screens.menu->OnStartTap();
    auto* recorder = c.cameraMain->GetGameObject().GetComponent<Korvo::Capture>();
    if (recorder) recorder->SetState(true);
    run(100);
    c.controllers.notifications->Show(ConNotifications::SCORE);
    run(45);
    shot("banner");
    run(60);
    c.Pause();
    run(40);
    shot("pause");
    c.popups.pause->OnMore();
    run(90);
    shot("settings");
    c.screens.more->OnClose();
    run(20);
    c.popups.pause->OnClose();
    run(30);
    if (recorder) recorder->SetState(false);
    c.ChangeState(Controller::LOSE, 0);
    run(200);
    if (c.state != Controller::FINISH) c.ChangeState(Controller::FINISH, 0);
    run(100);
    game.capture->Show();
    run(80);
    shot("capture");
    game.capture->OnClose();
    run(60);
    shot("capture_closed");
    c.popups.process->Show();
    run(30);
    shot("process");
    run(200);
    c.popups.process->Show(
        Korvo::Application::Popups::Process::INCENTIVIZED, [](bool) {}, "");
    run(50);
    shot("free_game");
    std::printf("state %d\n", int(c.state));
    return 0;
}
