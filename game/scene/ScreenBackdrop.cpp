#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/UI.h"
#include "framework/audio/Sound.h"
#include "framework/node/Node.h"
#include "framework/pages/Text.h"
#include "game/core/BcData.h"
#include "game/core/Controller.h"
#include "game/scene/PlayScreens.h"
#include "game/scene/ScreenStyle.h"
#include "game/scene/Tuning.h"
#include "game/screens/DisplayScore.h"

namespace Korvo::Application::Scene {

using Engine::Color;
using Engine::GameObject;
using S = ScreenStyle;
namespace T = Tuning::Screens;

ScreenKit BuildScreenBackdrop(GameObject& canvas, Controller*) {
    ScreenKit kit;
    Engine::Image& dim = S::Veil(canvas, "Backdrop", 0);
    GameObject& back = dim.GetGameObject();
    dim.raycastTarget = false;  // the course under it still takes the finger
    auto& background = back.AddComponent<Korvo::Node>();
    background.autocreate = true;
    kit.background = &background;

    GameObject& flash = S::Stretch(S::Object(canvas, "Flash"));
    auto& cover = flash.AddComponent<Engine::Image>();
    cover.color = Color::White();
    cover.color.a = 0;
    kit.foreground = &flash.AddComponent<Korvo::Node>();

    auto& click = canvas.AddComponent<Engine::AudioSource>();
    click.playOnAwake = false;
    click.SetClip(Korvo::Audio::Sound::Clip("Sounds/click"));
    kit.click = &click;
    return kit;
}

void RaiseScreenFlash(const ScreenKit& kit) {
    if (kit.foreground) kit.foreground->GetTransform().SetAsLastSibling();
}

Korvo::Node& BuildCoinCounter(GameObject& canvas, Controller* controller) {
    GameObject& o = S::Place(S::Object(canvas, "Coins"), {1, 1}, {-200, -120}, {336, 90});
    S::Picture(o, "panel_dark");
    auto& node = o.AddComponent<Korvo::Node>();
    node.autocreate = true;
    S::Picture(S::Place(S::Object(o, "Coin"), {0, 0.5f}, {48, 0}, {76, 76}), "coin_small");
    GameObject& number = S::Place(S::Object(o, "Amount"), {0.5f, 0.5f}, {34, 0}, {220, 80});
    auto& text = S::TextNode(number, "Text", "^1", 54, Color::White());
    text.autocreate = true;
    if (controller && controller->counter) {
        controller->counter->currency = &node;
        controller->counter->texts.currency = &text;
    }
    return node;
}

Korvo::Node& BuildScorePanel(GameObject& parent, Controller* controller, const char* name) {
    GameObject& o = S::Place(S::Object(parent, name), {0.5f, 1}, {0, -700}, {448, 120});
    o.AddComponent<Engine::CanvasGroup>();
    S::Picture(o, "panel_dark");
    auto& panel = o.AddComponent<DisplayScore>();
    panel.controller = controller;
    GameObject& icon = S::Place(S::Object(o, "Crown"), {0, 0.5f}, {62, 2}, {72, 72});
    S::Picture(icon, "icon_trophy");
    panel.icon = &icon.AddComponent<Korvo::Node>();
    panel.icon->autocreate = true;
    // The word ends and the number begins 20 units either side of one line, so a long word
    // ("REKORD") never runs into the number.
    S::Label(S::Place(S::Object(o, "Best"), {0.5f, 0.5f}, {-55, 0}, {130, 70}), "Text", "BEST", 40,
             Color{1, 1, 1, 0.85f})
        .alignment = Engine::TextAnchor::MiddleRight;
    GameObject& number = S::Place(S::Object(o, "Value"), {0.5f, 0.5f}, {120, 0}, {180, 80});
    auto& text = S::TextNode(number, "Text", "^1", 56);
    if (auto* digits = text.GetGameObject().GetComponent<Engine::UIText>())
        digits->alignment = Engine::TextAnchor::MiddleLeft;
    text.autocreate = true;
    panel.text = &text;
    return panel;
}

}  // namespace Korvo::Application::Scene
