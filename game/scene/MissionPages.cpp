#include "game/scene/MissionPages.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/UI.h"
#include "framework/audio/Sound.h"
#include "framework/pages/Button.h"
#include "framework/pages/ScreenBuilder.h"
#include "framework/pages/Text.h"
#include "game/rewards/DisplayMissions.h"
#include "game/rewards/DisplayMissionsProgress.h"
#include "game/scene/PlayScreens.h"
#include "game/scene/ScreenStyle.h"
#include "game/screens/CoinBurst.h"
#include "game/screens/CurrencyMission.h"
#include "platform/i18n/I18NManager.h"

namespace Korvo::Application::Scene {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;
using Korvo::Entities::ScreenBuilder;
using S = ScreenStyle;

namespace {
constexpr Vector2 kMiddle{0.5f, 0.5f}, kTop{0.5f, 1}, kBottom{0.5f, 0};
// The panel is drawn at this share of its size, so at rest it sits under the finish screen's
// bottom row of buttons.
constexpr float kPanelScale = 0.8f;

}  // namespace

DisplayMissions& BuildMissionsPanel(GameObject& finishPage, Controller* controller, const ScreenKit& kit) {
    // Its contents hang from its top edge, so the room it gains for the skip opens below them.
    GameObject& o = S::Place(S::Object(finishPage, "Missions"), kBottom, {0, -DisplayMissions::kHeight},
                             {DisplayMissions::kWideWidth, DisplayMissions::kHeight});
    ScreenBuilder::Rect(o).SetPivot({0.5f, 0});
    o.GetTransform().SetLocalScale({kPanelScale, kPanelScale, 1});
    auto& panel = o.AddComponent<DisplayMissions>();
    panel.controller = controller;
    GameObject& face = S::Stretch(S::Object(o, "Face"));
    S::Picture(face, "panel_medium");

    GameObject& title = S::Place(S::Object(o, "Title"), kTop, {0, -85}, {860, 100});
    // Templates are translated before their numbers go in.
    panel.texts.title =
        &S::TextNode(title, "Text", I18NManager::Instance().GetValue("MISSION ^1/^2"), 70, S::kInk);
    panel.texts.title->autocreate = true;
    GameObject& description = S::Place(S::Object(o, "Description"), kTop, {0, -200}, {900, 110});
    panel.texts.description = &S::TextNode(description, "Text", "", 60, S::kInk);
    panel.texts.description->autocreate = true;
    // Room for the longest description in any language, written anew at each finish.
    if (auto* shown = panel.texts.description->GetGameObject().GetComponent<Engine::UIText>())
        shown->text.reserve(256);

    GameObject& bar = S::Place(S::Object(o, "Progress"), kTop, {0, -330}, {780, 70});
    auto& progress = bar.AddComponent<DisplayMissionsProgress>();
    progress.controller = controller;
    panel.progress = &progress;
    GameObject& back = S::Stretch(S::Object(bar, "Background"));
    S::Picture(back, "progress_bg");
    progress.background = &back.AddComponent<Korvo::Node>();
    GameObject& fill = S::Stretch(S::Object(bar, "Foreground"));
    auto& fillImage = S::Picture(fill, "progress_fill");
    fillImage.type = Engine::Image::Type::Filled;
    fillImage.fillMethod = Engine::Image::FillMethod::Horizontal;
    fillImage.fillAmount = 0;
    progress.foreground = &fill.AddComponent<Korvo::Node>();
    GameObject& count = S::Place(S::Object(bar, "Count"), kMiddle, {0, 2}, {600, 66});
    progress.text = &S::TextNode(count, "Text", "^1/^2", 50);

    Korvo::Entities::Button& skip = S::Button(o, "Skip", "button_orange", {540, 140}, kit.click);
    S::Icon(skip.GetGameObject(), "video", 72, {-195, 6});
    S::Label(S::Place(S::Object(skip.GetGameObject(), "Label"), kMiddle, {40, 6}, {380, 100}), "Text", "SKIP",
             60, Color::White(), true);
    DisplayMissions* p = &panel;
    skip.pointerClick.push_back([p] { p->OnSkip(); });
    panel.buttons.skip = &skip;
    return panel;
}

Popups::CurrencyMission& BuildCurrencyMission(GameObject& canvas, Controller* controller,
                                              const ScreenKit& kit) {
    auto& popup = S::Page<Popups::CurrencyMission>(canvas, "CurrencyMission", controller);
    GameObject& page = popup.GetGameObject();

    // The backdrop takes the pointer: nothing under the popup reacts while it pays.
    GameObject& back = S::Stretch(S::Object(page, "Backdrop"));
    back.AddComponent<Engine::Image>().color = Color::White();
    popup.background = &back.AddComponent<Korvo::Node>();
    // The paid coins fly over the backdrop; room for a burst and one still flying home.
    popup.background->GetTransform().ReserveChildren(2 * Popups::CoinBurst::kCoins);
    GameObject& rays = S::Sprite(page, "Rays", "rays", {1300, 1300}, S::kGold);
    popup.decoration1 = &rays.AddComponent<Korvo::Node>();
    GameObject& glow = S::Sprite(page, "Glow", "glow", {800, 800}, S::kGold);
    popup.decoration2 = &glow.AddComponent<Korvo::Node>();

    // The banner carries the news and the amount; it drops below the coin once that arrives.
    GameObject& banner = S::Place(S::Object(page, "Banner"), kMiddle, {0, -200}, {900, 360});
    popup.mission = &S::Group(banner);
    GameObject& ribbon = S::Place(S::Object(banner, "Ribbon"), kMiddle, {0, 90}, {900, 180});
    S::Picture(ribbon, "ribbon");
    S::Label(S::Place(S::Object(ribbon, "Title"), kMiddle, {0, 8}, {600, 100}), "Text", "MISSION COMPLETE!",
             62, Color::White(), true);
    GameObject& amount = S::Place(S::Object(banner, "Amount"), kMiddle, {0, -100}, {800, 150});
    popup.text = &S::TextNode(amount, "Text", "+^1", 140, S::kGold);
    popup.text->autocreate = true;

    GameObject& coin = S::Place(S::Object(page, "Coin"), kMiddle, {0, 250}, {340, 340});
    S::Picture(coin, "coin");
    popup.currency = &coin.AddComponent<Korvo::Node>();

    // The close button's place is measured from the bottom edge, under the lowered banner.
    Korvo::Entities::Button& close = S::Button(page, "Close", "button_green", {460, 140}, kit.click);
    S::Place(close.GetGameObject(), kBottom, {0, 300}, {460, 140});
    S::Label(S::Place(S::Object(close.GetGameObject(), "Label"), kMiddle, {0, 6}, {380, 100}), "Text",
             "COLLECT", 60, Color::White(), true);
    Popups::CurrencyMission* m = &popup;
    close.pointerClick.push_back([m] { m->OnClose(); });
    popup.buttons.close = &close;
    popup.keys.main = popup.keys.back = &close;

    auto& action = page.AddComponent<Engine::AudioSource>();
    action.playOnAwake = false;
    action.SetClip(Korvo::Audio::Sound::Clip("Sounds/reward"));
    popup.audio.action = &action;
    return popup;
}

}  // namespace Korvo::Application::Scene
