#include <array>
#include <string>

#include "engine/assets/AssetCache.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/UI.h"
#include "framework/audio/Sound.h"
#include "framework/pages/Button.h"
#include "framework/pages/ScreenBuilder.h"
#include "framework/pages/Text.h"
#include "game/core/Controller.h"
#include "game/core/UICorlorController.h"
#include "game/rewards/DisplayWheel.h"
#include "game/rewards/DisplayWheelCounter.h"
#include "game/rewards/DisplayWheelElement.h"
#include "game/rewards/Wheel.h"
#include "game/scene/PlayScreens.h"
#include "game/scene/ScreenStyle.h"
#include "game/scene/TimedRewards.h"
#include "platform/i18n/I18NManager.h"
#include "platform/i18n/LocalizationText.h"

namespace Korvo::Application::Scene {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;
using Korvo::Entities::Button;
using Korvo::Entities::ScreenBuilder;
using S = ScreenStyle;

namespace {

constexpr Vector2 kTop{0.5f, 1}, kTopLeft{0, 1}, kBottom{0.5f, 0}, kMiddle{0.5f, 0.5f};
constexpr float kDisc = 720;
// The wedge picture is 320 x 400 with its point 10 above the bottom edge; scaled so its
// radius meets the disc's rim.
constexpr float kWedge = kDisc / 780 * 380 / 390;
constexpr Vector2 kWedgeSize{320 * kWedge, 400 * kWedge};
constexpr float kPrizeRadius = 250;

struct Segment {
    DisplayWheel::Type type;
    int parameter;  // coins; a ball or plate segment pays them once nothing is left to win
};
// About 100 coins a spin on average counting the items as their coins; the three item
// segments give a ball or plate a spin in three while any is left to win.
constexpr std::array<Segment, DisplayWheel::kSegments> kSegments{{{DisplayWheel::CURRENCY, 50},
                                                                  {DisplayWheel::BALL, 150},
                                                                  {DisplayWheel::CURRENCY, 20},
                                                                  {DisplayWheel::PLATE, 100},
                                                                  {DisplayWheel::CURRENCY, 100},
                                                                  {DisplayWheel::CURRENCY, 30},
                                                                  {DisplayWheel::BALL, 150},
                                                                  {DisplayWheel::CURRENCY, 200}}};

Engine::AudioSource& Source(GameObject& o, const char* stem) {
    auto& source = o.AddComponent<Engine::AudioSource>();
    source.playOnAwake = false;
    source.SetClip(Korvo::Audio::Sound::Clip(stem));
    return source;
}

// A picture of one prize, pointing out from the centre along its segment.
Korvo::Node* Prize(GameObject& segment, const char* name) {
    GameObject& o = S::Place(S::Object(segment, name), {0.5f, 10.0f / 400}, {0, kPrizeRadius}, {170, 200});
    return &S::Group(o);
}

DisplayWheelElement& Element(GameObject& disc, Controller* controller, int i, Segment prize) {
    GameObject& o = S::Place(S::Object(disc, "Segment"), kMiddle, {0, 0}, kWedgeSize);
    ScreenBuilder::Rect(o).SetPivot({0.5f, 10.0f / 400});
    // Counter-clockwise, so turning the disc by -45 * i brings segment i to the top.
    o.GetTransform().SetLocalEulerAngles({0, 0, float(DisplayWheel::kSegmentAngle * i)});
    S::Picture(o, "wheel_segment", Color{1, 1, 1, 0});  // lights up when the segment wins
    auto& element = o.AddComponent<DisplayWheelElement>();
    element.controller = controller;
    element.type = prize.type;
    element.parameter = prize.parameter;

    element.pictures.currency = Prize(o, "Coins");
    GameObject& coins = element.pictures.currency->GetGameObject();
    S::Sprite(coins, "Coin", "coin", {96, 96})
        .GetComponent<Engine::RectTransform>()
        ->SetAnchoredPosition({0, 40});
    GameObject& amount = S::Place(S::Object(coins, "Amount"), kMiddle, {0, -50}, {160, 70});
    S::TextNode(amount, "Text", std::to_string(prize.parameter), 56, S::kInk).autocreate = true;
    element.pictures.ball = Prize(o, "Ball");
    S::Icon(element.pictures.ball->GetGameObject(), "ball", 120, {0, 10}, S::kInk);
    element.pictures.plate = Prize(o, "Plate");
    S::Icon(element.pictures.plate->GetGameObject(), "plate", 120, {0, 10}, S::kInk);
    return element;
}

DisplayWheel& Disc(GameObject& page, Controller* controller, UICorlorController* colours) {
    GameObject& o = S::Place(S::Object(page, "DisplayWheel"), kMiddle, {0, 100}, {840, 840});
    auto& wheel = o.AddComponent<DisplayWheel>();
    wheel.controller = controller;
    GameObject& rim = S::Sprite(o, "Rim", "wheel_bg0", {860, 860});
    GameObject& disc = S::Sprite(o, "Disc", "wheel0", {kDisc, kDisc});
    wheel.background = &disc.AddComponent<Korvo::Node>();
    wheel.background->autocreate = true;
    if (colours) {
        // The rim and the disc are drawn in each colour scheme.
        colours->imgWheelBg = &rim.AddComponent<Korvo::Node>();
        colours->imgWheelBg->autocreate = true;
        colours->imgWheel = wheel.background;
        colours->spWheelBg.clear();
        colours->spWheel.clear();
        for (int i = 0; i < 5; ++i) {
            colours->spWheelBg.push_back(Engine::AssetCache::Sprite("UI/wheel_bg" + std::to_string(i)));
            colours->spWheel.push_back(Engine::AssetCache::Sprite("UI/wheel" + std::to_string(i)));
        }
    }
    for (int i = 0; i < DisplayWheel::kSegments; ++i)
        wheel.elements.push_back(&Element(disc, controller, i, kSegments[size_t(i)]));
    S::Sprite(o, "Hub", "wheel_hub", {170, 170});
    S::Sprite(o, "Pointer", "wheel_pointer", {110, 132})
        .GetComponent<Engine::RectTransform>()
        ->SetAnchoredPosition({0, kDisc / 2 + 20});
    wheel.audioSources.action = &Source(o, "Sounds/wheel_spin");
    wheel.audioSources.complete = &Source(o, "Sounds/wheel_land");
    return wheel;
}

Button& Action(GameObject& page, const char* name, const char* face, const char* icon, const char* key,
               const ScreenKit& kit, std::function<void()> tap) {
    Button& b = S::Button(page, name, face, {480, 150}, kit.click);
    S::Place(b.GetGameObject(), kBottom, {0, 150}, {480, 150});
    S::Icon(b.GetGameObject(), icon, 80, {-165, 8});
    S::Label(S::Place(S::Object(b.GetGameObject(), "Caption"), kMiddle, {45, 8}, {320, 100}), "Text", key, 54,
             Color::White(), true);
    b.pointerClick.push_back(std::move(tap));
    return b;
}

}  // namespace

Screens::Wheel& BuildWheelScreen(GameObject& canvas, Controller* controller, const ScreenKit& kit) {
    auto& screen = S::Page<Screens::Wheel>(canvas, "Wheel", controller);
    GameObject& page = screen.GetGameObject();
    Screens::Wheel* w = &screen;

    // The veil takes every pointer: the page under the wheel stays still while it is open.
    GameObject& veil = S::Stretch(S::Object(page, "Background"));
    S::Picture(veil, "white", Color{0.06f, 0.05f, 0.14f, 0.86f}).raycastTarget = true;
    screen.background = &S::Group(veil);

    GameObject& rays = S::Place(S::Object(page, "Decoration"), kMiddle, {0, 400}, {1300, 1300});
    S::Picture(rays, "rays", Color{1, 0.85f, 0.4f, 0.22f});
    screen.decoration = &rays.AddComponent<Korvo::Node>();

    // The title and close button come down from above the top bar, under the coin counter.
    GameObject& bar = S::Object(page, "Top");
    auto& rect = ScreenBuilder::Rect(bar);
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta({0, 0});
    rect.SetAnchoredPosition({0, -130});
    UICorlorController* colours = UICorlorController::Of(controller);
    auto& text = S::TextNode(bar, "Title", "LUCKY WHEEL", 92, colours ? Color::White() : S::kGold);
    if (colours) colours->Take(text.GetGameObject());
    S::Place(text.GetGameObject(), kTop, {0, 90}, {640, 130});
    text.GetGameObject().AddComponent<LocalizationText>().key = "LUCKY WHEEL";
    screen.texts.title = &text;

    Button& close = S::Button(bar, "Close", "button_round_red", {130, 130}, kit.click);
    S::Place(close.GetGameObject(), kTopLeft, {110, 90}, {130, 130});
    S::Icon(close.GetGameObject(), "close", 70, {0, 5});
    close.pointerClick.push_back([w] { w->OnClose(); });
    screen.buttons.close = &close;
    screen.keys.back = &close;

    GameObject& count = S::Place(S::Object(page, "Counter"), kMiddle, {0, 430}, {620, 96});
    count.AddComponent<Engine::CanvasGroup>();
    S::Picture(count, "panel_dark", Color{1, 1, 1, 0.9f});
    auto& counter = count.AddComponent<DisplayWheelCounter>();
    counter.controller = controller;
    counter.wheel = w;
    const std::string next = I18NManager::Instance().GetValue("NEXT FREE SPIN IN ^1:^2:^3");
    GameObject& label = S::Place(S::Object(count, "Label"), kMiddle, {0, 4}, {570, 80});
    counter.text = &S::TextNode(label, "Text", next, 48);
    counter.text->autocreate = true;
    screen.counter = &counter;

    screen.wheel = &Disc(page, controller, colours);

    screen.buttons.action1 =
        &Action(page, "Free", "button_green", "wheel", "FREE SPIN", kit, [w] { w->OnAction1(); });
    screen.buttons.action2 =
        &Action(page, "Video", "button_orange", "video", "SPIN AGAIN", kit, [w] { w->OnAction2(); });
    return screen;
}

Button& BuildWheelButton(GameObject& page, const ScreenKit& kit, std::function<void()> tap) {
    Button& b = S::Button(page, "WheelButton", "button_round_orange", {170, 170}, kit.click);
    S::Place(b.GetGameObject(), kTopLeft, {120, -120}, {170, 170});
    S::Icon(b.GetGameObject(), "wheel", 100, {0, 8});
    b.autocreate = true;
    b.pointerClick.push_back(std::move(tap));
    return b;
}

}  // namespace Korvo::Application::Scene
