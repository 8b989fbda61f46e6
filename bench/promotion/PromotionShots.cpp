// Pictures of the daily calendar in the real game scene at 540 x 960: the screen as it opens at
// start-up on day 3, the coin popup paying the day, the calendar after the claim with its
// countdown, the menu after it, and the settings page with its cross-promotion tile.
//   velmora_promotion_shots OUTDIR [LANGUAGE]
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/Runtime.h"
#include "engine/render/RenderBackend.h"
#include "framework/utils/Storage.h"
#include "framework/utils/Times.h"
#include "game/core/Controller.h"
#include "game/rewards/DisplayPromotionElement.h"
#include "game/rewards/Promotion.h"
#include "game/scene/GameScene.h"

namespace {
using Korvo::Application::Controller;
using Korvo::Application::Screens::Promotion;
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: velmora_promotion_shots OUTDIR [LANGUAGE]\n");
        return 2;
    }
    std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    std::filesystem::path save = std::filesystem::temp_directory_path() / "velmora-promotion-shots";
    std::filesystem::remove_all(save);
    App::Options o;
    o.seed = 4;
    o.now = 1700000000;
    o.saveDir = save.string();
    if (argc > 2) o.lang = argv[2];
    App::Runtime runtime(o);
    Korvo::Application::Scene::GameScene game;
    if (!runtime.Start([&](Engine::Scene& s) { game = Korvo::Application::Scene::BuildGameScene(s); }))
        return 1;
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
