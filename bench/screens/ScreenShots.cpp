// Walks the real game scene through its play screens at 540 x 960 and writes a picture of each:
// menu, in-game display, revive offer, finish after a loss, finish after a win, ready prompt.
//   velmora_screen_shots OUTDIR [LANGUAGE]
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/Runtime.h"
#include "engine/render/RenderBackend.h"
#include "game/core/BcData.h"
#include "game/core/Controller.h"
#include "game/scene/GameScene.h"
#include "game/screens/Finish.h"
#include "game/screens/Menu.h"
#include "game/screens/Revive.h"

namespace {
using Korvo::Application::Controller;
}

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: velmora_screen_shots OUTDIR [LANGUAGE]\n");
        return 2;
    }
    std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    std::filesystem::path save = std::filesystem::temp_directory_path() / "velmora-screen-shots";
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
        if (!Engine::WriteScreenshot(*runtime.GetBackend(), path, error)) std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
    };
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
