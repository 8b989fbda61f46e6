// Pictures of the timed rewards in the real game scene at 540 x 960: the wheel ready, turning
// and waiting, the finish screen with the present button counting and ready, the present popup.
//   velmora_reward_shots OUTDIR [LANGUAGE]
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/Runtime.h"
#include "engine/render/RenderBackend.h"
#include "framework/utils/Storage.h"
#include "game/core/Controller.h"
#include "game/rewards/CurrencyPresent.h"
#include "game/rewards/PresentButton.h"
#include "game/rewards/Wheel.h"
#include "game/scene/GameScene.h"
#include "game/screens/Finish.h"
#include "game/screens/Menu.h"

namespace {
using Korvo::Application::Controller;
using Korvo::Application::Entities::PresentButton;
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: velmora_reward_shots OUTDIR [LANGUAGE]\n");
        return 2;
    }
    std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    std::filesystem::path save = std::filesystem::temp_directory_path() / "velmora-reward-shots";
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
    runtime.GetClock().FixWall(o.now.value_or(0) + 3600);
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
