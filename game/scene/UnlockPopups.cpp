#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/UI.h"
#include "framework/audio/Sound.h"
#include "framework/pages/Button.h"
#include "framework/pages/Text.h"
#include "game/core/Controller.h"
#include "game/scene/PlayScreens.h"
#include "game/scene/ScreenStyle.h"
#include "game/scene/StorePages.h"
#include "game/store/StoreStudio.h"
#include "game/store/UnlockIndex.h"
#include "game/store/UnlockNewBall.h"
#include "game/store/UnlockRandom.h"
#include "platform/i18n/LocalizationText.h"

namespace Korvo::Application::Scene {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;
using Korvo::Entities::Button;
using S = ScreenStyle;

namespace {

constexpr Vector2 kTop{0.5f, 1}, kBottom{0.5f, 0}, kMiddle{0.5f, 0.5f};

// What the three popups share, built on `page`.
struct Layout {
    Korvo::Node* background = nullptr;
    Korvo::Node* decoration = nullptr;
    Korvo::Node* element1 = nullptr;
    Korvo::Node* element2 = nullptr;
    Korvo::Entities::Text* title1 = nullptr;
    Korvo::Entities::Text* title2 = nullptr;
    Engine::AudioSource* action = nullptr;
    int slot = -1;
};

Korvo::Entities::Text& Title(GameObject& page, const char* name, const char* key) {
    GameObject& o = S::Place(S::Object(page, name), kTop, {0, -500}, {960, 150});
    o.AddComponent<Engine::CanvasGroup>();
    auto& text = S::TextNode(o, "Text", key, 96, S::kGold);
    text.GetGameObject().AddComponent<LocalizationText>().key = key;
    text.autocreate = true;
    // The title fades and moves as one.
    return o.AddComponent<Korvo::Entities::Text>();
}

Layout Common(GameObject& page, StoreStudio* studio, const char* ball, const char* plate) {
    Layout l;
    GameObject& back = S::Stretch(S::Object(page, "Background"));
    back.AddComponent<Engine::Image>().color = Color{0.12f, 0.12f, 0.12f, 1};
    l.background = &back.AddComponent<Korvo::Node>();

    GameObject& rays = S::Sprite(page, "Rays", "rays", {1300, 1300}, Color{1, 0.85f, 0.4f, 1});
    S::Place(rays, kMiddle, {0, 110}, {1300, 1300});
    l.decoration = &rays.AddComponent<Korvo::Node>();

    GameObject& picture = S::Place(S::Object(page, "Ball"), kMiddle, {0, 110}, {560, 560});
    auto& image = picture.AddComponent<Engine::Image>();
    image.raycastTarget = false;
    l.element1 = &picture.AddComponent<Korvo::Node>();
    if (studio) l.slot = studio->Take(l.element1);

    if (plate) {
        GameObject& board = S::Place(S::Object(page, "Plate"), kMiddle, {0, 110}, {560, 460});
        auto& still = board.AddComponent<Engine::Image>();
        still.raycastTarget = false;
        still.preserveAspect = true;
        l.element2 = &board.AddComponent<Korvo::Node>();
    }
    l.title1 = &Title(page, "Title1", ball);
    if (plate) l.title2 = &Title(page, "Title2", plate);

    auto& sound = page.AddComponent<Engine::AudioSource>();
    sound.playOnAwake = false;
    sound.SetClip(Korvo::Audio::Sound::Clip("Sounds/unlock"));
    l.action = &sound;
    return l;
}

Button& Wide(GameObject& page, const char* name, const char* face, const char* icon, const char* key,
             Engine::AudioSource* click) {
    GameObject& place = S::Place(S::Object(page, name), kBottom, {0, 0}, {0, 0});
    Button& b = S::Button(place, "Button", face, {520, 160}, click);
    S::Place(b.GetGameObject(), kMiddle, {0, 0}, {520, 160});
    float x = 0;
    if (icon) {
        S::Icon(b.GetGameObject(), icon, 80, {-180, 8});
        x = 45;
    }
    S::Label(
        S::Place(S::Object(b.GetGameObject(), "Caption"), kMiddle, {x, 8}, {icon ? 330.0f : 440.0f, 110}),
        "Text", key, 58, Color::White(), true);
    return b;
}

GameObject& Page(GameObject& canvas, const char* name) {
    return S::Stretch(S::Object(canvas, name));
}

// A popup presenting a ball or a plate it has just given, closed by one button.
template <class P>
P& Unlock(GameObject& canvas, const char* name, Controller* controller, const ScreenKit& kit,
          StoreStudio* studio) {
    GameObject& page = Page(canvas, name);
    auto& popup = page.AddComponent<P>();
    popup.controller = controller;
    Layout l = Common(page, studio, "NEW BALL!", "NEW PLATE!");
    popup.background = l.background;
    popup.decoration = l.decoration;
    popup.element1 = l.element1;
    popup.element2 = l.element2;
    popup.texts.title1 = l.title1;
    popup.texts.title2 = l.title2;
    popup.audio.action = l.action;
    popup.studio = studio;
    popup.slot = l.slot;
    Popups::UnlockPopup* p = &popup;
    Button& close = Wide(page, "Close", "button_green", "check", "GREAT!", kit.click);
    close.pointerClick.push_back([p] { p->OnClose(); });
    popup.buttons.close = &close;
    popup.keys.main = popup.keys.back = &close;
    return popup;
}

}  // namespace

Popups::UnlockNewBall& BuildUnlockNewBall(GameObject& canvas, Controller* controller, const ScreenKit& kit,
                                          StoreStudio* studio) {
    GameObject& page = Page(canvas, "UnlockNewBall");
    auto& popup = page.AddComponent<Popups::UnlockNewBall>();
    popup.controller = controller;
    Layout l = Common(page, studio, "NEW BALL AVAILABLE", nullptr);
    popup.background = l.background;
    popup.decoration = l.decoration;
    popup.element1 = l.element1;
    popup.texts.title1 = l.title1;
    popup.audio.action = l.action;
    popup.studio = studio;
    popup.slot = l.slot;
    Popups::UnlockNewBall* p = &popup;

    Button& close = Wide(page, "Close", "button_grey", nullptr, "NO THANKS", kit.click);
    close.pointerClick.push_back([p] { p->OnClose(); });
    popup.buttons.close = &close;
    popup.keys.back = &close;
    Button& video = Wide(page, "Video", "button_orange", "video", "WATCH VIDEO", kit.click);
    video.pointerClick.push_back([p] { p->OnVideo(); });
    popup.buttons.btnVideo = &video;
    Button& coin = Wide(page, "Coin", "button_green", nullptr, "UNLOCK", kit.click);
    // The price beside the caption: a coin and 200.
    for (Engine::Transform* t : coin.GetGameObject().GetTransform().GetChildren())
        if (t->GetGameObject().GetName() == "Caption")
            S::Place(t->GetGameObject(), kMiddle, {-70, 8}, {300, 110});
    S::Picture(S::Place(S::Object(coin.GetGameObject(), "Coin"), kMiddle, {120, 8}, {64, 64}), "coin_small");
    auto& price = S::TextNode(S::Place(S::Object(coin.GetGameObject(), "Price"), kMiddle, {196, 8}, {90, 80}),
                              "Text", std::to_string(Popups::UnlockNewBall::kPrice), 50);
    price.autocreate = true;
    coin.pointerClick.push_back([p] { p->OnCoin(); });
    popup.buttons.btnCoin = &coin;
    return popup;
}

Popups::UnlockIndex& BuildUnlockIndex(GameObject& canvas, Controller* controller, const ScreenKit& kit,
                                      StoreStudio* studio) {
    return Unlock<Popups::UnlockIndex>(canvas, "UnlockIndex", controller, kit, studio);
}

Popups::UnlockRandom& BuildUnlockRandom(GameObject& canvas, Controller* controller, const ScreenKit& kit,
                                        StoreStudio* studio) {
    return Unlock<Popups::UnlockRandom>(canvas, "UnlockRandom", controller, kit, studio);
}

}  // namespace Korvo::Application::Scene
