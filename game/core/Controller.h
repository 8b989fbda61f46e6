#pragma once
// The game's hub: the state machine and a reference to every subsystem, set once by the scene.
#include <cstdint>

#include "framework/controllers/Controller.h"

namespace Engine {
class Camera;
}

namespace Korvo::Application {

class Character;
class Control;
class BcData;
class Generator;
class Environment;
class Elements;
class ConStore;
class ConMissions;
class ConApplications;
class ConNotifications;

namespace Screens {
class Menu;
class Game;
class Ready;
class Finish;
class Revive;
class Store;
class More;
class Wheel;
class Promotion;
}  // namespace Screens

namespace Popups {
class Process;
class Pause;
class CurrencyMission;
class CurrencyPresent;
class CurrencyPromotion;
class UnlockIndex;
class UnlockRandom;
class UnlockNewBall;
}  // namespace Popups

class Controller : public Korvo::Controllers::Controller {
public:
    enum State : int32_t {
        NONE = 0,
        LOSE = 1,
        MENU = 2,
        READY = 3,
        GAME = 4,
        FINISH = 5,
        REVIVE = 6,
        STORE = 7,
        MORE = 8,
        WHEEL = 9,
        PROMOTION = 10,
        GAMEWIN = 11,
    };

    struct Cameras {
        Korvo::Node* parent = nullptr;  // the rig that follows the ball sideways
        Korvo::Node* main = nullptr;
        Korvo::Node* ui = nullptr;
    };
    struct Controllers {
        ConStore* store = nullptr;
        ConMissions* mission = nullptr;
        ConApplications* applications = nullptr;
        ConNotifications* notifications = nullptr;
    };
    struct Screens {
        Application::Screens::Menu* menu = nullptr;
        Application::Screens::Game* game = nullptr;
        Application::Screens::Ready* ready = nullptr;
        Application::Screens::Finish* finish = nullptr;
        Application::Screens::Revive* revive = nullptr;
        Application::Screens::Store* store = nullptr;
        Application::Screens::More* more = nullptr;
        Application::Screens::Wheel* wheel = nullptr;
        Application::Screens::Promotion* promotion = nullptr;
    };
    struct Popups {
        struct Currency {
            Application::Popups::CurrencyMission* mission = nullptr;
            Application::Popups::CurrencyPresent* present = nullptr;
            Application::Popups::CurrencyPromotion* promotion = nullptr;
        };
        struct Unlock {
            Application::Popups::UnlockIndex* index = nullptr;
            Application::Popups::UnlockRandom* random = nullptr;
            Application::Popups::UnlockNewBall* newBall = nullptr;
        };
        Application::Popups::Process* process = nullptr;
        Application::Popups::Pause* pause = nullptr;
        Currency currency;
        Unlock unlock;
    };

    Cameras cameras;
    Controllers controllers;
    Character* character = nullptr;
    // The same ball as a plain node, for the floors below the ball's: the steering moves it and
    // the track's pieces go back to their pools once it has passed them.
    Korvo::Node* ball = nullptr;
    Control* control = nullptr;
    BcData* counter = nullptr;
    Generator* generator = nullptr;
    Environment* environment = nullptr;
    Elements* elements = nullptr;
    Screens screens;
    Popups popups;
    Engine::Camera* cameraMain = nullptr;
    Korvo::Node* nodeStoreTuzi = nullptr;
    State state = NONE;
    State p = NONE;

    Engine::Camera* GetCamera() const override { return cameraMain; }
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnPause() override;
    void OnResume() override;

    virtual void OnLose(int parameter);
    virtual void OnMenu(int parameter);
    virtual void OnReady(int parameter);
    virtual void OnGame(int parameter);
    virtual void OnFinish(int parameter);
    virtual void OnRevive(int parameter);
    virtual void OnStore(int parameter);
    virtual void OnRent(int parameter);
    virtual void OnMore(int parameter);
    virtual void OnWheel(int parameter);
    virtual void OnPromotion(int parameter);
    virtual void OnWin(int parameter);
    virtual void Reset();
    // NONE goes back one level; the current state is ignored.
    virtual void ChangeState(State next, int parameter = 0);
    virtual void UpdateMenu();
    virtual void UpdateGame();
    virtual void UpdateStates();
    // A BcData::GameType.
    virtual void ChangeGameType(int type);

    void Update() override;

    // Whether the daily promotion is due; false while there is no promotion screen.
    bool IsPromotionDue() const;

protected:
    void OnStart() override;
};

}  // namespace Korvo::Application
