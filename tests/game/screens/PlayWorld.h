#pragma once
// The whole game scene on the headless runtime, with the real screens, phone side and data:
// helpers step game time, start a run, and lose or win it.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "framework/helpers/NodeTransform.h"
#include "framework/pages/Text.h"
#include "game/ball/Character.h"
#include "game/core/BcData.h"
#include "game/core/Controller.h"
#include "game/scene/GameScene.h"
#include "game/screens/Menu.h"
#include "runtime/FreeGames.h"
#include "runtime/Runtime.h"

namespace PlayTest {

using namespace Korvo::Application;

struct SaveDir {
    std::filesystem::path path;
    SaveDir() {
        path = std::filesystem::temp_directory_path() /
               ("velmora-screens-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(path);
    }
    ~SaveDir() { std::filesystem::remove_all(path); }
    static inline int counter = 0;
};

inline App::Options Options(const SaveDir& save, bool noAds, const char* language = nullptr,
                            bool standIns = false) {
    App::Options o;
    o.adStandIns = standIns;
    if (language) o.lang = language;
    o.headless = true;
    o.seed = 7;
    o.now = 1700000000;
    o.noAds = noAds;
    o.saveDir = save.path.string();
    return o;
}

struct PlayWorld {
    // standIns: the phone's ad placements drawn as stand-ins.
    explicit PlayWorld(bool noAds = false, const char* language = nullptr, bool standIns = false)
        : runtime(Options(save, noAds, language, standIns), nullptr) {
        runtime.Start([this](Engine::Scene& scene) {
            runtime.Draw();  // the screen's size first
            game = Scene::BuildGameScene(scene);
            App::OfferFreeGames(runtime, *game.controller);
        });
        c = game.controller;
        // Outside pages are recorded, never opened in a browser.
        if (auto* phone = runtime.GetPhone())
            phone->SetSpawner([this](const std::vector<std::string>& argv) {
                opened.push_back(argv);
                return true;
            });
        Run(0.3);  // start-up reaches the menu
    }
    void Run(double seconds) { runtime.Step(int(seconds * 60 + 0.5)); }
    // From the menu into a run, without the menu's hide.
    void Play() {
        c->ChangeState(Controller::GAME, 0);
        Run(0.1);
    }
    // A lost run with `score`, up to the frame the next state is entered.
    void Lose(int score) {
        c->counter->values.score.current = score;
        c->ChangeState(Controller::LOSE, 0);
        for (int i = 0; i < 60 && c->state == Controller::LOSE; ++i) runtime.Step();
    }
    void BallAt(float z) { Korvo::Node_Position::SetPositionZ(c->character, z); }
    // The phone side's record of calls, one JSON line each.
    std::string Events() const {
        std::ifstream in(save.path / "events.jsonl");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    SaveDir save;
    App::Runtime runtime;
    Scene::GameScene game;
    Controller* c = nullptr;
    std::vector<std::vector<std::string>> opened;  // each link opener's arguments
};

}  // namespace PlayTest
