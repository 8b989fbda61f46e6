#pragma once
// The game core on a stepped world: controller, counters, steering, pools and an environment
// (a subclass may log its reactions), the in-game and finish pages, an in-memory store, a game
// clock and a recording phone side. No ball, generator or track unless a test adds them.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "framework/utils/Storage.h"
#include "game/core/BcData.h"
#include "game/core/Control.h"
#include "game/core/Controller.h"
#include "game/core/Elements.h"
#include "game/core/Environment.h"
#include "game/screens/Finish.h"
#include "game/screens/Game.h"
#include "game/screens/Menu.h"
#include "tests/support/World.h"

namespace CoreTest {

using namespace Korvo::Application;

template <class Env = Environment>
struct CoreWorld : Support::World {
    Support::World& world = *this;
    explicit CoreWorld(bool start = true) {
        Ads();
        root = &scene.CreateObject("Game", nullptr, false);
        controller = &scene.CreateObject("Controller", &root->GetTransform()).AddComponent<Controller>();
        controller->autocreate = true;
        counter = &Add<BcData>("Counter");
        environment = &Add<Env>("Environment");
        control = &Add<Control>("Control");
        elements = &scene.CreateObject("Elements", &root->GetTransform()).AddComponent<Elements>();
        menu = Page<Screens::Menu>("Menu");
        game = Page<Screens::Game>("GameScreen");
        finish = Page<Screens::Finish>("Finish");
        controller->counter = counter;
        controller->environment = environment;
        controller->control = control;
        controller->elements = elements;
        controller->screens.menu = menu;
        controller->screens.game = game;
        controller->screens.finish = finish;
        if (start) Start();
    }
    void Start() {
        root->SetActive(true);
        Step();
    }

    template <class T>
    T& Add(const char* name) {
        auto& t = scene.CreateObject(name, &root->GetTransform()).AddComponent<T>();
        t.autocreate = true;
        t.controller = controller;
        return t;
    }
    template <class T>
    T* Page(const char* name) {
        auto& t = scene.CreateObject(name, &root->GetTransform()).AddComponent<T>();
        t.controller = controller;
        return &t;
    }
    // The analytics calls to one method, as their integer arguments.
    std::vector<std::vector<int>> Calls(std::string_view method) const {
        std::vector<std::vector<int>> out;
        for (const auto& r : side.CallsTo(method)) {
            std::vector<int> args;
            for (const auto& a : r.arguments) args.push_back(std::get<int32_t>(a));
            out.push_back(args);
        }
        return out;
    }

    Engine::GameObject* root = nullptr;
    Controller* controller = nullptr;
    BcData* counter = nullptr;
    Env* environment = nullptr;
    Control* control = nullptr;
    Elements* elements = nullptr;
    Screens::Menu* menu = nullptr;
    Screens::Game* game = nullptr;
    Screens::Finish* finish = nullptr;
};

// Logs the reactions the controller reaches.
struct LogEnvironment : Environment {
    std::vector<std::string> calls;
    void OnLose() override { calls.push_back("OnLose"); }
    void OnMenu() override { calls.push_back("OnMenu"); }
    void OnReady() override { calls.push_back("OnReady"); }
    void OnGame() override { calls.push_back("OnGame"); }
    void OnFinish() override { calls.push_back("OnFinish"); }
    void OnRevive() override { calls.push_back("OnRevive"); }
    void OnStore() override { calls.push_back("OnStore"); }
    void OnMore() override { calls.push_back("OnMore"); }
    void OnWheel() override { calls.push_back("OnWheel"); }
    void OnPromotion() override { calls.push_back("OnPromotion"); }
    void OnWin() override { calls.push_back("OnWin"); }
    void OnPause() override { calls.push_back("OnPause"); }
    void OnResume() override { calls.push_back("OnResume"); }
    void OnBest() override { calls.push_back("OnBest"); }
    void UpdateMenu() override { calls.push_back("UpdateMenu"); }
    void UpdateGame() override { calls.push_back("UpdateGame"); }
};

}  // namespace CoreTest
