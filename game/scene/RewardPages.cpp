#include "game/scene/RewardPages.h"

#include <memory>
#include <string>

#include "engine/assets/AssetCache.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/UI.h"
#include "framework/audio/Sound.h"
#include "framework/node/Pool.h"
#include "framework/pages/Button.h"
#include "framework/pages/Text.h"
#include "game/core/Controller.h"
#include "game/core/Elements.h"
#include "game/rewards/ConApplications.h"
#include "game/rewards/DisplayApplication.h"
#include "game/rewards/DisplayPromotionCounter.h"
#include "game/rewards/DisplayPromotionElement.h"
#include "game/rewards/Promotion.h"
#include "game/scene/PlayScreens.h"
#include "game/scene/ScreenStyle.h"
#include "game/screens/CoinBurst.h"
#include "game/screens/CurrencyPromotion.h"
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
constexpr Vector2 kWeekCard{880, 280};

// A caption localised from `key` on `parent` at `y`.
Korvo::Entities::Text& Caption(GameObject& parent, const char* name, const char* key, Vector2 at,
                               Vector2 size, int font, Color color = Color::White()) {
    GameObject& box = S::Place(S::Object(parent, name), kMiddle, at, size);
    auto& text = S::TextNode(box, "Text", key, font, color);
    text.GetGameObject().AddComponent<LocalizationText>().key = key;
    return text;
}

// A rounded card that keeps its corners at any size.
std::shared_ptr<Engine::Sprite> CardFace() {
    std::shared_ptr<Engine::Sprite> shared = Engine::AssetCache::Sprite("UI/rounded");
    if (!shared) return nullptr;
    auto face = std::make_shared<Engine::Sprite>(*shared);
    face->border = {30, 30, 30, 30};
    return face;
}

DisplayPromotionElement& Card(GameObject& panel, Controller* c, int day, Vector2 at,
                              Engine::AudioSource* click) {
    const bool week = day == Screens::Promotion::kDays;
    const Vector2 size = week ? kWeekCard : kCard;
    GameObject& o = S::Place(S::Object(panel, week ? "Day7" : "Day"), kMiddle, at, size);
    auto& face = o.AddComponent<Engine::Image>();
    face.sprite = CardFace();
    face.type = Engine::Image::Type::Sliced;
    face.raycastTarget = true;
    auto& card = o.AddComponent<DisplayPromotionElement>();
    card.controller = c;
    card.index = day;
    card.buttonScale.onPointerDown = {0.94, 0.08};
    card.buttonScale.onPointerUp = {1.0, 0.12};
    card.buttonAudio.onPointerClick = click;
    const std::string dayKey = "DAY " + std::to_string(day);
    const float top = size.y / 2 - 48;
    // The prize: coins, or on day 7 a ball or plate still to be won (the card shows which it
    // will be when it opens), else the coins.
    const int coins = Screens::Promotion::Reward(day);
    GameObject* amount = nullptr;
    if (week) {
        GameObject& item = S::Stretch(S::Object(o, "ItemPrize"));
        S::Icon(item, "gift", 140, {-260, -30});
        Korvo::Entities::Text& name = Caption(item, "Name", "NEW BALL OR PLATE", {120, -30}, {580, 130}, 56);
        name.autocreate = true;
        // Long translations take a second line before they shrink.
        name.GetGameObject().GetComponent<Engine::UIText>()->wrap = true;
        GameObject& stack = S::Stretch(S::Object(o, "CoinPrize"));
        S::Sprite(stack, "Coins", "coin_stack", {130, 130})
            .GetComponent<Engine::RectTransform>()
            ->SetAnchoredPosition({-110, -30});
        amount = &S::Place(S::Object(stack, "Amount"), kMiddle, {90, -30}, {260, 110});
        card.itemPrize = &item;
        card.coinPrize = &stack;
    } else {
        S::Sprite(o, "Coin", "coin", {120, 120})
            .GetComponent<Engine::RectTransform>()
            ->SetAnchoredPosition({0, 5});
        amount = &S::Place(S::Object(o, "Amount"), kMiddle, {0, -110}, {size.x - 30, 70});
    }
    auto& value = S::TextNode(*amount, "Text", std::to_string(coins), week ? 84 : 58, Color::White());
    value.autocreate = true;
    // The day's name, or the call to claim it on today's card.
    card.text1 = &Caption(o, "Day", dayKey.c_str(), {0, top}, {size.x - 30, 70}, 48);
    card.text1->GetGameObject().SetActive(false);
    card.text2 = &Caption(o, "Claim", "CLAIM", {0, top}, {size.x - 30, 70}, 52);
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
    auto& screen = S::Page<Screens::Promotion>(canvas, "Promotion", controller);
    GameObject& page = screen.GetGameObject();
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
        Vector2 at = day == Screens::Promotion::kDays
                         ? Vector2{0, -330}
                         : Vector2{float(i % 3 - 1) * 300, 400 - float(i / 3) * 350};
        DisplayPromotionElement& card = Card(panel, controller, day, at, kit.click);
        screen.elements[size_t(i)] = &card;
    }

    // The countdown, under the cards once today is claimed.
    GameObject& countdown = S::Place(S::Object(panel, "Countdown"), kMiddle, {0, -550}, {860, 70});
    auto& text = S::TextNode(countdown, "Text", "", 46, S::kInk);
    auto& counter = countdown.AddComponent<DisplayPromotionCounter>();
    counter.controller = controller;
    counter.text = &text;
    text.autocreate = true;
    screen.counter = &counter;

    // The buttons sit under the panel; their moves are from this row.
    GameObject& row = S::Place(S::Object(page, "Buttons"), kMiddle, {0, -930}, {10, 10});
    Button& twice = S::Button(row, "Double", "button_green", {560, 160}, kit.click);
    S::Icon(twice.GetGameObject(), "video", 84, {-190, 6});
    S::Label(S::Place(S::Object(twice.GetGameObject(), "Label"), kMiddle, {50, 6}, {380, 110}), "Text",
             "CLAIM x2", 64, Color::White(), true);
    twice.pointerClick.push_back([s] { s->OnDouble(); });
    screen.buttons.btnDouble = &twice;
    Button& close = S::Button(row, "Close", "button_blue", {460, 150}, kit.click);
    S::Label(S::Place(S::Object(close.GetGameObject(), "Label"), kMiddle, {0, 6}, {380, 100}), "Text",
             "CLOSE", 60, Color::White(), true);
    close.pointerClick.push_back([s] { s->OnClose(); });
    screen.buttons.close = &close;
    screen.keys.back = &close;
    return screen;
}

Popups::CurrencyPromotion& BuildCurrencyPromotion(GameObject& canvas, Controller* controller) {
    auto& popup = S::Page<Popups::CurrencyPromotion>(canvas, "CurrencyPromotion", controller);
    GameObject& page = popup.GetGameObject();

    // The backdrop takes the pointer: nothing under the popup reacts while it pays.
    GameObject& back = S::Stretch(S::Object(page, "Backdrop"));
    auto& veil = back.AddComponent<Engine::Image>();
    veil.color = Color::White();
    popup.background = &back.AddComponent<Korvo::Node>();
    // The burst's coins, made now under the backdrop: behind the big coin and the amount.
    if (controller && controller->elements && controller->elements->currency) {
        Korvo::Pool* pool = controller->elements->currency;
        pool->reference = Coin();
        pool->container = &back.GetTransform();
        pool->Reserve(Popups::CoinBurst::kCoins);
    }
    GameObject& rays = S::Sprite(page, "Rays", "rays", {1300, 1300}, S::kGold);
    popup.decoration1 = &rays.AddComponent<Korvo::Node>();
    GameObject& glow = S::Sprite(page, "Glow", "glow", {800, 800}, S::kGold);
    popup.decoration2 = &glow.AddComponent<Korvo::Node>();
    GameObject& coin = S::Sprite(page, "Coin", "coin", {340, 340});
    popup.currency = &coin.AddComponent<Korvo::Node>();
    GameObject& amount = S::Place(S::Object(page, "Amount"), kMiddle, {0, -320}, {800, 190});
    popup.text = &S::TextNode(amount, "Text", "+^1", 150, S::kGold);
    auto& action = page.AddComponent<Engine::AudioSource>();
    action.playOnAwake = false;
    action.SetClip(Korvo::Audio::Sound::Clip("Sounds/reward"));
    popup.audio.action = &action;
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
    GameObject& o = S::Place(S::Object(parent, "Application"), kMiddle, {0, 0}, {400, 150});
    o.AddComponent<Engine::CanvasGroup>();
    auto& face = S::Picture(o, "button_small_purple");
    face.raycastTarget = true;
    auto& tile = o.AddComponent<DisplayApplication>();
    tile.controller = controller;
    tile.autocreate = true;
    tile.buttonScale.onPointerDown = {0.92, 0.08};
    tile.buttonScale.onPointerUp = {1.0, 0.12};
    tile.buttonAudio.onPointerClick = kit.click;
    GameObject& icon = S::Place(S::Object(o, "Icon"), kMiddle, {-130, 4}, {96, 96});
    auto& image = icon.AddComponent<Engine::Image>();
    image.raycastTarget = false;
    tile.icon = &icon.AddComponent<Korvo::Node>();
    tile.icon->autocreate = true;
    GameObject& name = S::Place(S::Object(o, "Name"), kMiddle, {48, 6}, {236, 100});
    tile.text = &S::TextNode(name, "Text", "^1", 44);
    tile.text->autocreate = true;
    return tile;
}

}  // namespace Korvo::Application::Scene
