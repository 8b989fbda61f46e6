#include <string>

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
#include "game/rewards/PresentButton.h"
#include "game/scene/PlayScreens.h"
#include "game/scene/ScreenStyle.h"
#include "game/scene/TimedRewards.h"
#include "game/screens/CurrencyPresent.h"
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

constexpr Vector2 kTopLeft{0, 1}, kBottom{0.5f, 0}, kMiddle{0.5f, 0.5f};

Engine::AudioSource& Source(GameObject& o, const char* stem) {
    auto& source = o.AddComponent<Engine::AudioSource>();
    source.playOnAwake = false;
    source.SetClip(Korvo::Audio::Sound::Clip(stem));
    return source;
}

// Under the button; `shift` keeps a long one clear of the screen's left edge.
Korvo::Entities::Text& Caption(GameObject& parent, const char* name, const std::string& text, int size,
                               Color color, float shift, float width) {
    GameObject& box = S::Place(S::Object(parent, name), kMiddle, {shift, -118}, {width, 70});
    auto& t = S::TextNode(box, "Text", text, size, color);
    return t;
}

Button& Wide(GameObject& row, const char* name, const char* face, const char* icon, const char* key,
             const ScreenKit& kit, std::function<void()> tap) {
    Button& b = S::Button(row, name, face, {440, 140}, kit.click);

    float shift = icon ? 40 : 0;
    if (icon) S::Icon(b.GetGameObject(), icon, 76, {-150, 8});
    S::Label(S::Place(S::Object(b.GetGameObject(), "Caption"), kMiddle, {shift, 8}, {330 - shift, 96}),
             "Text", key, 52, Color::White(), true);
    b.pointerClick.push_back(std::move(tap));
    return b;
}

}  // namespace

Entities::PresentButton& BuildPresentButton(GameObject& page, Controller* controller, const ScreenKit& kit) {
    // The face's own size: the button's face swaps size it to the picture.
    GameObject& o = S::Place(S::Object(page, "Present"), kTopLeft, {120, 180}, {170, 182});
    o.AddComponent<Engine::CanvasGroup>();
    auto& face = S::Picture(o, "button_round_orange");
    face.raycastTarget = true;
    auto& present = o.AddComponent<Entities::PresentButton>();
    present.controller = controller;
    present.buttonScale.onPointerDown = {0.92, 0.08};
    present.buttonScale.onPointerUp = {1.0, 0.12};
    present.buttonAudio.onPointerClick = kit.click;
    S::Icon(o, "gift", 100, {0, 8});
    // Templates translated now: the countdown fills them every frame.
    const I18NManager& words = I18NManager::Instance();
    present.text1 = &Caption(o, "Countdown", words.GetValue("GIFT IN ^1:^2"), 40, Color::White(), 55, 310);
    present.text2 = &Caption(o, "Ready", words.GetValue("OPEN!"), 48, S::kGold, 0, 220);
    present.audio.active1 = &Source(o, "Sounds/present_active1");
    present.audio.active2 = &Source(o, "Sounds/present_active2");
    present.audio.active3 = &Source(o, "Sounds/present_active3");
    present.audio.normal = &Source(o, "Sounds/present_click");
    return present;
}

Popups::CurrencyPresent& BuildCurrencyPresent(GameObject& canvas, Controller* controller,
                                              const ScreenKit& kit) {
    auto& popup = S::Page<Popups::CurrencyPresent>(canvas, "CurrencyPresent", controller);
    GameObject& page = popup.GetGameObject();
    Popups::CurrencyPresent* p = &popup;

    // The backdrop takes the pointer: nothing under the popup reacts while it is open.
    GameObject& back = S::Stretch(S::Object(page, "Backdrop"));
    back.AddComponent<Engine::Image>().color = Color::White();
    popup.background = &back.AddComponent<Korvo::Node>();
    // The gift above its amount, the two buttons in a row over the bottom strip.
    constexpr Vector2 kGift{0, 140};
    GameObject& rays = S::Sprite(page, "Rays", "rays", {1300, 1300}, S::kGold);
    ScreenBuilder::Rect(rays).SetAnchoredPosition(kGift);
    popup.decoration1 = &rays.AddComponent<Korvo::Node>();
    GameObject& glow = S::Sprite(page, "Glow", "glow", {800, 800}, S::kGold);
    ScreenBuilder::Rect(glow).SetAnchoredPosition(kGift);
    popup.decoration2 = &glow.AddComponent<Korvo::Node>();
    GameObject& coin = S::Sprite(page, "Coin", "coin", {280, 280});
    ScreenBuilder::Rect(coin).SetAnchoredPosition(kGift);
    popup.currency = &coin.AddComponent<Korvo::Node>();
    GameObject& title = S::Place(S::Object(page, "Title"), kMiddle, {0, 520}, {860, 130});
    S::Label(title, "Text", "FREE GIFT", 96, Color::White(), true);
    GameObject& amount = S::Place(S::Object(page, "Amount"), kMiddle, {0, -90}, {800, 150});
    popup.texts.currency = &S::TextNode(amount, "Text", "+^1", 130, S::kGold);
    popup.audio.action = &Source(page, "Sounds/reward");

    GameObject& row = S::Place(S::Object(page, "Buttons"), kBottom, {0, 250}, {10, 10});
    popup.buttons.action =
        &Wide(row, "Video", "button_green", "video", "WATCH VIDEO", kit, [p] { p->OnAction(); });
    popup.buttons.close = &Wide(row, "Close", "button_blue", nullptr, "CLOSE", kit, [p] { p->OnClose(); });
    popup.keys.back = popup.buttons.close;
    return popup;
}

}  // namespace Korvo::Application::Scene
