#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/UI.h"
#include "framework/audio/Sound.h"
#include "framework/pages/Button.h"
#include "framework/pages/ScreenBuilder.h"
#include "framework/pages/Text.h"
#include "game/core/Controller.h"
#include "game/scene/PlayScreens.h"
#include "game/scene/ScreenStyle.h"
#include "game/screens/Revive.h"
#include "platform/i18n/LocalizationText.h"

namespace Korvo::Application::Scene {

using Engine::Color;
using Engine::GameObject;
using Korvo::Entities::Button;
using Korvo::Entities::ScreenBuilder;
using S = ScreenStyle;

namespace {
constexpr Engine::Vector2 kTop{0.5f, 1}, kBottom{0.5f, 0}, kMiddle{0.5f, 0.5f};

Korvo::Entities::Text& Caption(GameObject& page, const char* name, const char* key, float y, float height,
                               int size) {
    auto& text = S::TextNode(page, name, key, size);
    S::Place(text.GetGameObject(), kMiddle, {0, y}, {960, height});
    text.GetGameObject().AddComponent<LocalizationText>().key = key;
    return text;
}
}  // namespace

// The score at the top, the ring in the middle with its captions, the two choices below.
Screens::Revive& BuildReviveScreen(GameObject& canvas, Controller* controller, const ScreenKit& kit) {
    auto& revive = S::Page<Screens::Revive>(canvas, "Revive", controller);
    GameObject& page = revive.GetGameObject();
    Screens::Revive* r = &revive;

    auto& score = S::TextNode(page, "Score", "^1", 150);
    // Its place is its baseline, so the best-score panel 100 units lower stays clear of it.
    S::Place(score.GetGameObject(), kTop, {0, -300}, {800, 170});
    ScreenBuilder::Rect(score.GetGameObject()).SetPivot({0.5f, 0});
    revive.texts.score = &score;
    revive.score = &BuildScorePanel(page, controller, "Best");

    GameObject& halo = S::Place(S::Object(page, "Halo"), kMiddle, {0, -30}, {720, 720});
    S::Picture(halo, "halo");
    revive.decoration1 = &halo.AddComponent<Korvo::Node>();

    GameObject& ring = S::Place(S::Object(page, "Ring"), kMiddle, {0, -30}, {340, 340});
    ring.AddComponent<Engine::CanvasGroup>();
    S::Sprite(ring, "Track", "progress_ring_bg", {340, 340});
    GameObject& arc = S::Stretch(S::Object(ring, "Arc"));
    auto& fill = S::Picture(arc, "progress_ring", Color::Hex(0x5BE39A));
    fill.type = Engine::Image::Type::Filled;
    fill.fillMethod = Engine::Image::FillMethod::Radial360;
    fill.fillOrigin = 2;  // from the top
    fill.fillClockwise = false;
    S::Icon(ring, "video", 150, {0, 0});
    // The ring node carries the fill on its own image, so the arc is the node.
    revive.decoration2 = &arc.AddComponent<Korvo::Node>();
    revive.decoration2->autocreate = true;
    auto& ringNode = ring.AddComponent<Korvo::Node>();
    ringNode.autocreate = true;

    revive.texts.decoration = &Caption(page, "Continue", "CONTINUE?", 220, 110, 88);
    revive.texts.desc2 = &Caption(page, "Hint", "WATCH A VIDEO TO KEEP GOING", -265, 70, 46);

    Button& action = S::Button(page, "Action", "button_green", {420, 150}, kit.click);
    S::Place(action.GetGameObject(), kBottom, {0, 550}, {420, 150});
    S::Icon(action.GetGameObject(), "video", 76, {-150, 8});
    S::Label(S::Place(S::Object(action.GetGameObject(), "Caption"), kMiddle, {45, 8}, {290, 100}), "Text",
             "REVIVE", 60, Color::White(), true);
    action.pointerClick.push_back([r] { r->OnAction(); });
    revive.keys.main = &action;
    revive.buttons.action = &action;

    Button& close = S::Button(page, "Close", "white", {420, 100}, kit.click);
    S::Place(close.GetGameObject(), kBottom, {0, 400}, {420, 100});
    close.GetGameObject().GetComponent<Engine::Image>()->color = Color{1, 1, 1, 0};
    close.buttonSprites.onPointerDown = nullptr;
    S::Label(close.GetGameObject(), "Caption", "NO THANKS", 48, Color{1, 1, 1, 0.75f});
    close.pointerClick.push_back([r] { r->OnClose(); });
    revive.keys.back = &close;
    revive.buttons.close = &close;

    auto& sound = page.AddComponent<Engine::AudioSource>();
    sound.playOnAwake = false;
    sound.SetClip(Korvo::Audio::Sound::Clip("Sounds/revive"));
    revive.audio.revive = &sound;
    return revive;
}

}  // namespace Korvo::Application::Scene
