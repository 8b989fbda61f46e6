#include "engine/core/GameObject.h"
#include "engine/core/UI.h"
#include "framework/pages/Button.h"
#include "framework/pages/Text.h"
#include "game/core/Controller.h"
#include "game/scene/OverlayPages.h"
#include "game/scene/PlayScreens.h"
#include "game/scene/ScreenStyle.h"
#include "game/scene/Tuning.h"
#include "game/screens/Pause.h"
#include "platform/i18n/LocalizationText.h"

namespace Korvo::Application::Scene {

using Engine::Color;
using Engine::GameObject;
using Korvo::Entities::Button;
using S = ScreenStyle;
namespace T = Tuning::Screens;

namespace {
constexpr Engine::Vector2 kMiddle{0.5f, 0.5f};

// A round button of the pause row, with its caption under it.
Button& RoundButton(GameObject& panel, const char* name, const char* face, const char* icon,
                    const char* caption, float x, Engine::AudioSource* click) {
    Button& b = S::Button(panel, name, face, {170, 182}, click);
    S::Place(b.GetGameObject(), kMiddle, {x, -70}, {170, 182});
    S::Icon(b.GetGameObject(), icon, 92, {0, 8});
    b.autocreate = true;
    GameObject& label = S::Place(S::Object(panel, "Caption"), kMiddle, {x, -205}, {260, 64});
    S::Label(label, "Text", caption, 44, S::kInk);
    return b;
}
}  // namespace

Popups::Pause& BuildPausePopup(GameObject& canvas, Controller* controller, const ScreenKit& kit) {
    auto& pause = S::Page<Popups::Pause>(canvas, "Pause", controller);
    GameObject& page = pause.GetGameObject();
    Popups::Pause* p = &pause;

    // The veil takes the pointer, so the paused course under it gets no steering.
    S::Veil(page, "Veil", T::pauseVeil);

    GameObject& panel = S::Sprite(page, "Panel", "panel_medium", {920, 780});
    S::Place(panel, kMiddle, {0, -60}, {920, 780});
    GameObject& ribbon = S::Sprite(page, "Ribbon", "ribbon", {820, 170});
    S::Place(ribbon, kMiddle, {0, 330}, {820, 170});
    GameObject& title = S::Place(S::Object(ribbon, "Title"), kMiddle, {0, 8}, {560, 110});
    pause.texts.title = &S::TextNode(title, "Text", "PAUSED", 78);
    pause.texts.title->autocreate = true;
    pause.texts.title->GetGameObject().AddComponent<LocalizationText>().key = "PAUSED";

    Button& resume = S::Button(panel, "Resume", "button_green", {520, 170}, kit.click);
    S::Place(resume.GetGameObject(), kMiddle, {0, 170}, {520, 170});
    S::Icon(resume.GetGameObject(), "play", 80, {-170, 8});
    S::Label(S::Place(S::Object(resume.GetGameObject(), "Label"), kMiddle, {45, 8}, {330, 110}), "Text",
             "RESUME", 70, Color::White(), true);
    resume.autocreate = true;
    resume.pointerClick.push_back([p] { p->OnClose(); });
    pause.buttons.resume = &resume;
    pause.keys = {&resume, &resume, &resume};

    RoundButton(panel, "Restart", "button_round_orange", "restart", "RESTART", -260, kit.click)
        .pointerClick.push_back([p] { p->OnRestart(); });
    RoundButton(panel, "Home", "button_round_blue", "home", "MENU", 0, kit.click).pointerClick.push_back([p] {
        p->OnMenu();
    });
    RoundButton(panel, "Settings", "button_round_purple", "settings", "SETTINGS", 260, kit.click)
        .pointerClick.push_back([p] { p->OnMore(); });
    return pause;
}

}  // namespace Korvo::Application::Scene
