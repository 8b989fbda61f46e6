#include "engine/core/GameObject.h"
#include "engine/core/UI.h"
#include "framework/pages/Button.h"
#include "framework/pages/Text.h"
#include "game/core/BcData.h"
#include "game/core/Controller.h"
#include "game/core/UICorlorController.h"
#include "game/scene/PlayScreens.h"
#include "game/scene/ScreenStyle.h"
#include "game/scene/Tuning.h"
#include "game/screens/Game.h"
#include "game/screens/Ready.h"

namespace Korvo::Application::Scene {

using Engine::Color;
using Engine::GameObject;
using S = ScreenStyle;

namespace {
constexpr Engine::Vector2 kTop{0.5f, 1}, kTopLeft{0, 1}, kMiddle{0.5f, 0.5f};
}

Screens::Game& BuildGameScreen(GameObject& canvas, Controller* controller, const ScreenKit& kit) {
    auto& game = S::Page<Screens::Game>(canvas, "GameScreen", controller);
    GameObject& page = game.GetGameObject();
    Screens::Game* g = &game;

    GameObject& score = S::Place(S::Object(page, "Score"), kTop, {0, -430}, {800, 220});
    game.texts.score = &S::TextNode(score, "Value", "^1", 170);
    S::Outline(*game.texts.score, Tuning::Screens::hudOutline);
    UICorlorController* colours = UICorlorController::Of(controller);
    if (colours) colours->Take(game.texts.score->GetGameObject());
    if (controller && controller->counter) controller->counter->texts.score = game.texts.score;

    GameObject& bar = S::Place(S::Object(page, "Progress"), kTop, {50, -270}, {640, 44});
    game.progress = &bar.AddComponent<Korvo::Node>();
    GameObject& back = S::Stretch(S::Object(bar, "Background"));
    S::Picture(back, "progress_bg");
    game.progressBackground = &back.AddComponent<Korvo::Node>();
    game.progressBackground->autocreate = true;
    GameObject& fill = S::Stretch(S::Object(bar, "Foreground"));
    auto& fillImage = S::Picture(fill, "progress_fill");
    fillImage.type = Engine::Image::Type::Filled;
    fillImage.fillMethod = Engine::Image::FillMethod::Horizontal;
    fillImage.fillAmount = 0;
    game.progressForeground = &fill.AddComponent<Korvo::Node>();
    game.progressForeground->autocreate = true;
    GameObject& marker = S::Place(S::Object(bar, "Marker"), kMiddle, {0, 0}, {72, 72});
    S::Picture(marker, "progress_marker");
    game.progressElement = &marker.AddComponent<Korvo::Node>();
    game.progressElement->autocreate = true;

    GameObject& lv = S::Place(S::Object(page, "Level"), kTop, {-390, -270}, {170, 90});
    game.texts.lv = &S::TextNode(lv, "Value", "Lv1", 60);
    S::Outline(*game.texts.lv, Tuning::Screens::hudOutline * 0.5f);
    if (colours) colours->Take(game.texts.lv->GetGameObject());

    Korvo::Entities::Button& pause = S::Button(page, "Pause", "button_round_grey", {150, 150}, kit.click);
    S::Place(pause.GetGameObject(), kTopLeft, {115, -120}, {150, 150});
    S::Icon(pause.GetGameObject(), "pause", 80, {0, 6});
    pause.pointerClick.push_back([g] { g->OnPause(); });
    game.keys.back = &pause;
    game.keys.pause = &pause;
    game.buttons.pause = &pause;
    return game;
}

Screens::Ready& BuildReadyScreen(GameObject& canvas, Controller* controller, const ScreenKit&) {
    auto& ready = S::Page<Screens::Ready>(canvas, "Ready", controller);
    GameObject& page = ready.GetGameObject();
    GameObject& hint = S::Place(S::Object(page, "Tutorial"), kMiddle, {0, -300}, {900, 320});
    ready.tutorial = &S::Group(hint);
    S::Icon(hint, "swipe", 170, {0, 70});
    Engine::UIText& tap = S::Label(S::Place(S::Object(hint, "Tap"), kMiddle, {0, -80}, {900, 110}), "Text",
                                   "TAP TO START", 80, Color::White(), true);
    if (UICorlorController* colours = UICorlorController::Of(controller)) colours->Take(tap);
    return ready;
}

}  // namespace Korvo::Application::Scene
