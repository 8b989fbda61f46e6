#include "game/scene/RewardPages.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/UI.h"
#include "framework/node/Pool.h"
#include "framework/pages/Button.h"
#include "framework/pages/Text.h"
#include "game/core/Controller.h"
#include "game/core/Elements.h"
#include "game/rewards/ConApplications.h"
#include "game/rewards/CurrencyPromotion.h"
#include "game/rewards/DisplayApplication.h"
#include "game/rewards/DisplayPromotionCounter.h"
#include "game/rewards/DisplayPromotionElement.h"
#include "game/rewards/Promotion.h"
#include "game/scene/PlayScreens.h"
#include "game/scene/ScreenStyle.h"
#include "framework/audio/Sound.h"
#include "platform/i18n/LocalizationText.h"

namespace Korvo::Application::Scene {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;
using Korvo::Entities::Button;
using S = ScreenStyle;

namespace {
constexpr Vector2 kMiddle{0.5f, 0.5f};
constexpr Vector2 kCard{280, 330};
constexpr Vector2 kWeekCard{880, 300};

// A caption localised from `key` on `parent` at `y`.
Korvo::Entities::Text& Caption(GameObject& parent, const char* name, const char* key, Vector2 at, Vector2 size, int font,
                              Color color = Color::White()) {
    GameObject& box = S::Place(S::Object(parent, name), kMiddle, at, size);
    auto& text = S::TextNode(box, "Text", key, font, color);
    text.GetGameObject().AddComponent<LocalizationText>().key = key;
    return text;
}

DisplayPromotionElement& Card(GameObject& panel, Controller* c, int day, Vector2 at, Engine::AudioSource* click) {
    const bool week = day == Screens::Promotion::kDays;
    const Vector2 size = week ? kWeekCard : kCard;
    GameObject& o = S::Place(S::Object(panel, week ? "Day7" : "Day"), kMiddle, at, size);
    auto& face = S::Picture(o, "card_normal");
    face.raycastTarget = true;
    auto& card = o.AddComponent<DisplayPromotionElement>();
    card.controller = c;
    card.index = day;
    card.buttonScale.onPointerDown = {0.94, 0.08};
    card.buttonScale.onPointerUp = {1.0, 0.12};
    card.buttonAudio.onPointerClick = click;
    const std::string dayKey = "DAY " + std::to_string(day);
    const float top = size.y / 2 - 50;
    GameObject& title = S::Place(S::Object(o, "Title"), kMiddle, {0, top}, {size.x - 30, 70});
    S::Label(title, "Text", dayKey, 48, Color::White(), true);
    // The prize: coins (day 7 also hints at the ball it may be).
    const int coins = Screens::Promotion::Reward(day);
    if (week) {
        S::Icon(o, "ball", 130, {-250, -10});
        S::Sprite(o, "Coins", "coin_stack", {150, 150}).GetComponent<Engine::RectTransform>()->SetAnchoredPosition({-60, -10});
        GameObject& amount = S::Place(S::Object(o, "Amount"), kMiddle, {230, -10}, {300, 110});
        S::TextNode(amount, "Text", std::to_string(coins), 84, S::kGold).SetText(std::to_string(coins));
    } else {
        S::Sprite(o, "Coin", "coin", {110, 110}).GetComponent<Engine::RectTransform>()->SetAnchoredPosition({0, 10});
        GameObject& amount = S::Place(S::Object(o, "Amount"), kMiddle, {0, -75}, {size.x - 30, 70});
        S::TextNode(amount, "Text", std::to_string(coins), 56, S::kGold).SetText(std::to_string(coins));
    }
    const float bottom = -size.y / 2 + 42;
    card.text1 = &Caption(o, "Waiting", dayKey.c_str(), {0, bottom}, {size.x - 40, 60}, 40);
    card.text1->GetGameObject().SetActive(false);
    card.text2 = &Caption(o, "Claim", "CLAIM", {0, bottom}, {size.x - 40, 60}, 44, S::kGold);
    card.text2->GetGameObject().SetActive(false);
    return card;
}

Engine::Prefab Coin() {
    return [](Engine::Scene& scene, Engine::Transform* parent) -> GameObject& {
        GameObject& o = scene.CreateUIObject("coin", parent);
        S::Place(o, kMiddle, {0, 0}, {90, 90});
        S::Picture(o, "coin_small");
        o.AddComponent<Korvo::Node>();
        o.SetActive(false);
        return o;
    };
}
}  // namespace

Screens::Promotion& BuildPromotionScreen(GameObject& canvas, Controller* controller, const ScreenKit& kit) {
    GameObject& page = S::Stretch(S::Object(canvas, "Promotion"));
    auto& screen = page.AddComponent<Screens::Promotion>();
    screen.controller = controller;
    Screens::Promotion* s = &screen;

    GameObject& panel = S::Place(S::Object(page, "Panel"), kMiddle, {0, 0}, {1000, 1500});
    screen.background = &S::Group(panel);
    GameObject& plate = S::Sprite(panel, "Plate", "panel_large", {980, 1300});
    plate.GetComponent<Engine::RectTransform>()->SetAnchoredPosition({0, -40});
    GameObject& ribbon = S::Place(S::Object(panel, "Ribbon"), kMiddle, {0, 640}, {860, 170});
    S::Picture(ribbon, "ribbon");
    S::Label(S::Place(S::Object(ribbon, "Title"), kMiddle, {0, 8}, {600, 110}), "Text", "DAILY REWARD", 72,
             Color::White(), true);

    for (int day = 1; day <= Screens::Promotion::kDays; ++day) {
        const int i = day - 1;
        Vector2 at = day == Screens::Promotion::kDays ? Vector2{0, -430}
                                                       : Vector2{float(i % 3 - 1) * 300, 350 - float(i / 3) * 360};
        DisplayPromotionElement& card = Card(panel, controller, day, at, kit.click);
        if (day == Screens::Promotion::kDays) S::Picture(card.GetGameObject(), "day_card7");
        screen.elements[size_t(i)] = &card;
    }

    // The countdown, under the cards once today is claimed.
    GameObject& countdown = S::Place(S::Object(panel, "Countdown"), kMiddle, {0, -640}, {860, 70});
    auto& text = S::TextNode(countdown, "Text", "", 46, S::kInk);
    auto& counter = countdown.AddComponent<DisplayPromotionCounter>();
    counter.controller = controller;
    counter.text = &text;
    text.autocreate = true;
    screen.counter = &counter;

    // The buttons sit under the panel; their moves are from this row.
    GameObject& row = S::Place(S::Object(page, "Buttons"), kMiddle, {0, -880}, {10, 10});
    Button& twice = S::Button(row, "Double", "button_green", {560, 160}, kit.click);
    S::Icon(twice.GetGameObject(), "video", 84, {-190, 6});
    S::Label(S::Place(S::Object(twice.GetGameObject(), "Label"), kMiddle, {50, 6}, {380, 110}), "Text", "CLAIM x2", 64,
             Color::White(), true);
    twice.pointerClick.push_back([s] { s->OnDouble(); });
    screen.buttons.btnDouble = &twice;
    Button& close = S::Button(row, "Close", "button_blue", {460, 150}, kit.click);
    S::Label(S::Place(S::Object(close.GetGameObject(), "Label"), kMiddle, {0, 6}, {380, 100}), "Text", "CLOSE", 60,
             Color::White(), true);
    close.pointerClick.push_back([s] { s->OnClose(); });
    screen.buttons.close = &close;
    return screen;
}

Popups::CurrencyPromotion& BuildCurrencyPromotion(GameObject& canvas, Controller* controller) {
    GameObject& page = S::Stretch(S::Object(canvas, "CurrencyPromotion"));
    auto& popup = page.AddComponent<Popups::CurrencyPromotion>();
    popup.controller = controller;

    // The backdrop takes the pointer: nothing under the popup reacts while it pays.
    GameObject& back = S::Stretch(S::Object(page, "Backdrop"));
    auto& veil = back.AddComponent<Engine::Image>();
    veil.color = Color::White();
    popup.background = &back.AddComponent<Korvo::Node>();
    GameObject& rays = S::Sprite(page, "Rays", "rays", {1300, 1300}, S::kGold);
    popup.decoration1 = &rays.AddComponent<Korvo::Node>();
    GameObject& glow = S::Sprite(page, "Glow", "glow", {800, 800}, S::kGold);
    popup.decoration2 = &glow.AddComponent<Korvo::Node>();
    GameObject& coin = S::Sprite(page, "Coin", "coin", {340, 340});
    popup.currency = &coin.AddComponent<Korvo::Node>();
    GameObject& amount = S::Place(S::Object(page, "Amount"), kMiddle, {0, -330}, {800, 170});
    popup.text = &S::TextNode(amount, "Text", "+^1", 140, S::kGold);
    auto& action = page.AddComponent<Engine::AudioSource>();
    action.playOnAwake = false;
    action.SetClip(Korvo::Audio::Sound::Clip("Sounds/reward"));
    popup.audio.action = &action;

    if (controller && controller->elements && controller->elements->currency) {
        Korvo::Pool* pool = controller->elements->currency;
        pool->reference = Coin();
        pool->container = &back.GetTransform();
    }
    return popup;
}

ConApplications& BuildApplications(Engine::Scene& scene, Engine::Transform* parent, Controller* controller) {
    auto& list = scene.CreateObject("Applications", parent).AddComponent<ConApplications>();
    list.autocreate = true;
    list.controller = controller;
    list.Load();
    if (controller) controller->controllers.applications = &list;
    return list;
}

DisplayApplication& BuildApplicationTile(GameObject& parent, Controller* controller, const ScreenKit& kit) {
    GameObject& o = S::Place(S::Object(parent, "Application"), kMiddle, {0, 0}, {340, 120});
    o.AddComponent<Engine::CanvasGroup>();
    auto& face = S::Picture(o, "button_small_purple");
    face.raycastTarget = true;
    auto& tile = o.AddComponent<DisplayApplication>();
    tile.controller = controller;
    tile.autocreate = true;
    tile.buttonScale.onPointerDown = {0.92, 0.08};
    tile.buttonScale.onPointerUp = {1.0, 0.12};
    tile.buttonAudio.onPointerClick = kit.click;
    GameObject& icon = S::Place(S::Object(o, "Icon"), kMiddle, {-110, 0}, {96, 96});
    auto& image = icon.AddComponent<Engine::Image>();
    image.raycastTarget = false;
    tile.icon = &icon.AddComponent<Korvo::Node>();
    tile.icon->autocreate = true;
    GameObject& name = S::Place(S::Object(o, "Name"), kMiddle, {50, 0}, {210, 90});
    tile.text = &S::TextNode(name, "Text", "^1", 40);
    tile.text->autocreate = true;
    return tile;
}

}  // namespace Korvo::Application::Scene
