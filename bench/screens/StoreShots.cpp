// Walks the real game scene through the store and the unlock popups at 540 x 960 and writes a
// picture of each: the balls, the balls scrolled, the plates, a ball and a plate unlocked, the
// new-ball offer for coins and for a video, and the random unlock.
//   velmora_store_shots OUTDIR [LANGUAGE]
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/Runtime.h"
#include "engine/render/RenderBackend.h"
#include "game/core/BcData.h"
#include "game/core/Controller.h"
#include "game/scene/GameScene.h"
#include "game/screens/Menu.h"
#include "game/store/ConStore.h"
#include "game/store/Store.h"
#include "game/store/StoreScroll.h"
#include "game/store/UnlockIndex.h"
#include "game/store/UnlockNewBall.h"
#include "game/store/UnlockRandom.h"

namespace {
using Korvo::Application::Controller;
using Korvo::Application::Item;
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: velmora_store_shots OUTDIR [LANGUAGE]\n");
        return 2;
    }
    std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    std::filesystem::path save = std::filesystem::temp_directory_path() / "velmora-store-shots";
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
    auto& store = *c.controllers.store;
    // A few owned balls, so the cards show pictures, badges and the selected one.
    for (int i : {2003, 2004, 4006, 5001}) store.GetItemByIndex(Item::Type::BALL, i)->ChangeState(&c, Item::State::NORMAL, false);
    store.GetItemByIndex(Item::Type::BALL, 2001)->ChangeState(&c, Item::State::NORMAL, false);
    c.counter->values.currency = 320;
    run(90);
    c.screens.menu->OnStore();
    run(120);
    shot("store");
    c.screens.store->scroll1->Wheel(-8);
    run(30);
    shot("store_scrolled");
    c.screens.store->OnSection2();
    run(60);
    shot("store_plates");
    c.screens.store->OnSection1();
    run(40);
    c.popups.unlock.index->Show(2005, Item::Type::BALL, [] {});
    run(90);
    shot("unlock_ball");
    c.popups.unlock.index->OnClose();
    run(40);
    c.popups.unlock.index->Show(2004, Item::Type::PLATE, [] {});
    run(90);
    shot("unlock_plate");
    c.popups.unlock.index->OnClose();
    run(40);
    c.popups.unlock.newBall->Show(Item::Type::BALL, 2007, [] {});
    run(100);
    shot("newball_coins");
    c.popups.unlock.newBall->OnClose();
    run(40);
    c.counter->values.currency = 50;
    c.popups.unlock.newBall->Show(Item::Type::BALL, 2002, [] {});
    run(100);
    shot("newball_video");
    c.popups.unlock.newBall->OnClose();
    run(40);
    c.counter->values.currency = 2000;
    c.popups.unlock.random->Show(Item::Type::BALL, [] {}, true);
    run(90);
    shot("unlock_random");
    c.popups.unlock.random->OnClose();
    run(40);
    std::printf("state %d\n", int(c.state));
    return 0;
}
