// Walks the real game scene through the pages that come over the play screens at 540 x 960 and
// writes a picture of each: pause, settings (from the pause and from the menu), a banner in the
// run, the capture screen with a replay recorded, the progress popup.
//   velmora_overlay_shots OUTDIR [LANGUAGE]
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/Runtime.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderBackend.h"
#include "game/core/Controller.h"
#include "game/rewards/ConNotifications.h"
#include "game/scene/GameScene.h"
#include "game/screens/Capture.h"
#include "game/screens/CaptureScreen.h"
#include "game/screens/Menu.h"
#include "game/screens/More.h"
#include "game/screens/Pause.h"
#include "game/screens/Process.h"

namespace {
using Korvo::Application::Controller;
using Korvo::Application::ConNotifications;
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: velmora_overlay_shots OUTDIR [LANGUAGE]\n");
        return 2;
    }
    std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    std::filesystem::path save = std::filesystem::temp_directory_path() / "velmora-overlay-shots";
    std::filesystem::remove_all(save);
    App::Options o;
    o.seed = 4;
    o.now = 1700000000;
    o.saveDir = save.string();
    if (argc > 2) o.lang = argv[2];
    App::Runtime runtime(o);
    Korvo::Application::Scene::GameScene game;
    if (!runtime.Start([&](Engine::Scene& s) { game = Korvo::Application::Scene::BuildGameScene(s); })) return 1;
    Controller& c = *game.controller;
    std::string suffix = argc > 2 ? std::string("_") + argv[2] : "";
    auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            runtime.Step();
            runtime.Draw();
        }
    };
    auto shot = [&](const char* name) {
        runtime.Draw();
        std::string error;
        std::string path = (out / (std::string(name) + suffix + ".png")).string();
        if (!Engine::WriteScreenshot(*runtime.GetBackend(), path, error))
            std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
    };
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
    std::printf("state %d\n", int(c.state));
    return 0;
}
