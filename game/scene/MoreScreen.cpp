#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/UI.h"
#include "framework/pages/Button.h"
#include "framework/pages/Text.h"
#include "game/core/Controller.h"
#include "game/rewards/DisplayApplication.h"
#include "game/scene/OverlayPages.h"
#include "game/scene/PlayScreens.h"
#include "game/scene/RewardPages.h"
#include "game/scene/ScreenStyle.h"
#include "game/scene/Tuning.h"
#include "game/screens/More.h"
#include "game/screens/SocialButton.h"
#include "game/screens/SwitchButton.h"
#include "platform/i18n/LocalizationText.h"

namespace Korvo::Application::Scene {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;
using Korvo::Entities::Button;
using S = ScreenStyle;
namespace T = Tuning::Screens;

namespace {
constexpr Vector2 kTop{0.5f, 1}, kTopLeft{0, 1}, kMiddle{0.5f, 0.5f};
// The header's line, below the top edge: the ribbon, the title and the close button all land
// on it, each from its own height.
constexpr float kHeaderLine = 250;
const Color kOn = Color::Hex(0x35B86B);
const Color kOff = Color::Hex(0x8A86A0);

// An empty anchor point for a page element whose place the screen animates.
GameObject& Slot(GameObject& parent, const char* name, Vector2 anchor, Vector2 at) {
    return S::Place(S::Object(parent, name), anchor, at, {0, 0});
}

Korvo::Entities::Text& LocalText(GameObject& parent, const char* name, const char* key, int size, Color color,
                                 Engine::TextAnchor align = Engine::TextAnchor::MiddleCenter) {
    auto& text = S::TextNode(parent, name, key, size, color);
    text.GetGameObject().AddComponent<LocalizationText>().key = key;
    text.GetGameObject().GetComponent<Engine::UIText>()->alignment = align;
    return text;
}

// One settings row: icon, name, the switch's ON/OFF word and the switch.
Entities::SwitchButton& Row(GameObject& panel, const char* name, const char* key, const char* icon, float y,
                            Korvo::Entities::Text*& label, Engine::AudioSource* click) {
    GameObject& row = S::Place(S::Object(panel, name), kMiddle, {0, y}, {820, 150});
    S::Icon(row, icon, 96, {-350, 0}, S::kInk);
    GameObject& nameBox = S::Place(S::Object(row, "Name"), kMiddle, {-100, 0}, {340, 100});
    label = &LocalText(nameBox, "Text", key, 58, S::kInk, Engine::TextAnchor::MiddleLeft);
    label->autocreate = true;

    GameObject& track = S::Place(S::Object(row, "Switch"), kMiddle, {300, 0}, {200, 100});
    auto& image = S::Picture(track, "switch_on");
    image.raycastTarget = true;
    auto& sw = track.AddComponent<Entities::SwitchButton>();
    sw.buttonAudio.onPointerClick = click;
    sw.buttonScale.onPointerDown = {0.94, 0.08};
    sw.buttonScale.onPointerUp = {1.0, 0.12};
    sw.autocreate = true;
    GameObject& knob =
        S::Place(S::Object(track, "Knob"), kMiddle, {Entities::SwitchButton::kKnobOn, 0}, {88, 88});
    S::Picture(knob, "switch_knob");
    sw.element = &knob.AddComponent<Korvo::Node>();
    sw.element->autocreate = true;

    // The switch's word sits just before it.
    GameObject& word = S::Place(S::Object(row, "State"), kMiddle, {135, 0}, {110, 80});
    sw.text1 = &LocalText(word, "On", "ON", 46, kOn, Engine::TextAnchor::MiddleRight);
    sw.text2 = &LocalText(word, "Off", "OFF", 46, kOff, Engine::TextAnchor::MiddleRight);
    return sw;
}

Entities::SocialButton& Social(GameObject& panel, Controller* controller, const char* name, const char* face,
                               const char* icon, const char* key, float x, Engine::AudioSource* click) {
    GameObject& o = S::Place(S::Object(panel, name), kMiddle, {x, -270}, {170, 182});
    o.AddComponent<Engine::CanvasGroup>();
    auto& image = S::Picture(o, face);
    image.raycastTarget = true;
    S::Icon(o, icon, 92, {0, 8});
    auto& b = o.AddComponent<Entities::SocialButton>();
    b.controller = controller;
    b.index = key;
    b.buttonAudio.onPointerClick = click;
    b.buttonSprites.onPointerDown = nullptr;
    b.buttonScale.onPointerDown = {0.92, 0.08};
    b.buttonScale.onPointerUp = {1.0, 0.12};
    b.autocreate = true;
    // The bubble rises above the button's top edge.
    GameObject& slot = Slot(o, "BubbleSlot", kMiddle, {0, 91 + 100});
    GameObject& bubble = S::Place(S::Object(slot, "Bubble"), kMiddle, {0, 35}, {180, 72});
    S::Picture(bubble, "badge_coin");
    GameObject& amount = S::Place(S::Object(bubble, "Amount"), kMiddle, {28, 2}, {110, 60});
    // Appended, not "+" + string: GCC 12's -Wrestrict misreads that insert at the front.
    std::string reward = "+";
    reward += std::to_string(Entities::SocialButton::kReward);
    S::TextNode(amount, "Text", reward, 40, S::kInk).autocreate = true;
    b.background = &S::Group(bubble);
    return b;
}
}  // namespace

Screens::More& BuildMoreScreen(GameObject& canvas, Controller* controller, const ScreenKit& kit) {
    auto& more = S::Page<Screens::More>(canvas, "More", controller);
    GameObject& page = more.GetGameObject();
    Screens::More* m = &more;

    // The backdrop carries the whole settings panel, so both fade in together.
    GameObject& back = S::Veil(page, "Background", 0.92f).GetGameObject();
    more.background = &S::Group(back);

    GameObject& panel = S::Sprite(back, "Panel", "panel_large", {980, 1300});
    S::Place(panel, kMiddle, {0, -90}, {980, 1300});

    auto& sound = Row(panel, "Sound", "SOUND", "sound_on", 460, more.texts.sound, kit.click);
    sound.pointerClick.push_back([m] { m->OnSound(); });
    more.buttons.sound = &sound;
    auto& music = Row(panel, "Music", "MUSIC", "music_on", 320, more.texts.music, kit.click);
    music.pointerClick.push_back([m] { m->OnMusic(); });
    more.buttons.music = &music;
    auto& vibration =
        Row(panel, "Vibration", "VIBRATION", "vibration_on", 180, more.texts.vibration, kit.click);
    vibration.pointerClick.push_back([m] { m->OnVibration(); });
    more.buttons.vibration = &vibration;
    // Shown by the screen where the device can vibrate.
    vibration.autocreate = false;
    more.texts.vibration->autocreate = false;

    S::Place(S::Sprite(panel, "Separator", "white", {760, 4}, Color{0.227f, 0.208f, 0.314f, 0.15f}), kMiddle,
             {0, 85}, {760, 4});
    GameObject& follow = S::Place(S::Object(panel, "Follow"), kMiddle, {0, 10}, {760, 90});
    S::Label(follow, "Text", "FOLLOW US", 56, S::kInk);

    Social(panel, controller, "Facebook", "button_round_blue", "chat", "more.social.facebook", -260,
           kit.click)
        .pointerClick.push_back([m] { m->OnFacebook(); });
    Social(panel, controller, "Twitter", "button_round_green", "share", "more.social.twitter", 0, kit.click)
        .pointerClick.push_back([m] { m->OnTwitter(); });
    Social(panel, controller, "Instagram", "button_round_pink", "camera", "more.social.instagram", 260,
           kit.click)
        .pointerClick.push_back([m] { m->OnInstagram(); });

    // More games beside one of them, on its own tile.
    Button& games = S::Button(panel, "MoreGames", "button_orange", {400, 150}, kit.click);
    S::Place(games.GetGameObject(), kMiddle, {-210, -480}, {400, 150});
    S::Label(S::Place(S::Object(games.GetGameObject(), "Label"), kMiddle, {0, 8}, {350, 100}), "Text",
             "MORE GAMES", 58, Color::White(), true);
    S::Place(BuildApplicationTile(panel, controller, kit).GetGameObject(), kMiddle, {220, -480}, {400, 150});
    games.autocreate = true;
    games.pointerClick.push_back([m] { m->OnMediations(); });

    // The header: each lands on the header line from its own height.
    GameObject& ribbonSlot = Slot(page, "DecorationSlot", kTop, {0, -kHeaderLine - 90});
    GameObject& ribbon = S::Sprite(ribbonSlot, "Decoration", "ribbon_blue", {740, 153});
    more.decoration1 = &ribbon.AddComponent<Korvo::Node>();
    GameObject& titleSlot = Slot(page, "TitleSlot", kTop, {0, -kHeaderLine + 155});
    GameObject& title = S::Place(S::Object(titleSlot, "Title"), kMiddle, {0, 0}, {520, 110});
    more.texts.title = &LocalText(title, "Text", "SETTINGS", 74, Color::White());
    GameObject& closeSlot = Slot(page, "CloseSlot", kTopLeft, {0, -kHeaderLine + 155});
    Button& close = S::Button(closeSlot, "Close", "button_round_red", {140, 150}, kit.click);
    S::Icon(close.GetGameObject(), "close", 76, {0, 6});
    close.pointerClick.push_back([m] { m->OnClose(); });
    more.keys.back = &close;
    more.buttons.close = &close;
    return more;
}

}  // namespace Korvo::Application::Scene
