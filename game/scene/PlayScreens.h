#pragma once
// Builders of the play screens and of what they share (the backdrop, the restart flash, the
// click sound, the coin counter). Each builds one page under the interface canvas.
namespace Engine {
class AudioSource;
class GameObject;
}  // namespace Engine

namespace Korvo {
class Node;
}

namespace Korvo::Application {
class Controller;
namespace Screens {
class Menu;
class Game;
class Ready;
class Finish;
class Revive;
}  // namespace Screens
}  // namespace Korvo::Application

namespace Korvo::Application::Scene {

struct ScreenKit {
    Engine::AudioSource* click = nullptr;
    Korvo::Node* background = nullptr;  // the dimming backdrop, clear at rest
    Korvo::Node* foreground = nullptr;  // the flash that covers a restart
};

// The backdrop goes under the pages; call before them.
ScreenKit BuildScreenBackdrop(Engine::GameObject& canvas, Controller* controller);
// The flash goes over everything; call after every page and popup.
void RaiseScreenFlash(const ScreenKit& kit);
// The best-score panel the menu, finish and revive screens hold as `score`, centred on `parent`.
Korvo::Node& BuildScorePanel(Engine::GameObject& parent, Controller* controller, const char* name);
// The coin counter in the top corner, over the pages; sets the counters' display.
Korvo::Node& BuildCoinCounter(Engine::GameObject& canvas, Controller* controller);

Screens::Menu& BuildMenuScreen(Engine::GameObject& canvas, Controller* controller, const ScreenKit& kit);
Screens::Game& BuildGameScreen(Engine::GameObject& canvas, Controller* controller, const ScreenKit& kit);
Screens::Ready& BuildReadyScreen(Engine::GameObject& canvas, Controller* controller, const ScreenKit& kit);
Screens::Finish& BuildFinishScreen(Engine::GameObject& canvas, Controller* controller, const ScreenKit& kit);
Screens::Revive& BuildReviveScreen(Engine::GameObject& canvas, Controller* controller, const ScreenKit& kit);

}  // namespace Korvo::Application::Scene
