#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/RenderTexture.h"
#include "engine/core/Rendering.h"
#include "engine/core/Scene.h"
#include "engine/core/UI.h"
#include "engine/render/Meshes.h"
#include "framework/audio/Sound.h"
#include "framework/node/Pool.h"
#include "framework/pages/Button.h"
#include "framework/pages/ScreenBuilder.h"
#include "framework/pages/Text.h"
#include "game/core/Controller.h"
#include "game/scene/BallModel.h"
#include "game/scene/PlayScreens.h"
#include "game/scene/ScreenStyle.h"
#include "game/scene/StorePages.h"
#include "game/scene/TrackModels.h"
#include "game/scene/Tuning.h"
#include "game/store/DisplayCurrency.h"
#include "game/store/DisplayStoreElement.h"
#include "game/store/DisplayStoreElementState.h"
#include "game/store/DisplayStoreSeparator.h"
#include "game/store/StoreScreen.h"
#include "game/store/StoreScroll.h"
#include "game/store/StoreStudio.h"
#include "platform/i18n/LocalizationText.h"

namespace Korvo::Application::Scene {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;
using Korvo::Entities::Button;
using Korvo::Entities::ScreenBuilder;
using S = ScreenStyle;
using Entities::DisplayStoreElement;
using Entities::DisplayStoreElementState;

namespace {

constexpr Vector2 kTop{0.5f, 1}, kBottom{0.5f, 0}, kMiddle{0.5f, 0.5f}, kTopLeft{0, 1};
// The panel the cards scroll in: from under the tabs to over the footer.
constexpr float kPanelTop = 400, kPanelBottom = 330, kPanelWidth = 1040;
constexpr float kFirstRowBelowTop = 170;  // the first row's centre under the panel's top
constexpr float kCardHalf = 130;
constexpr float kStudioHeight = 5000;  // far above the course, out of every other camera's reach

// A badge: a picture with an optional number or caption, fading as one.
DisplayStoreElementState& Badge(GameObject& card, const char* name, const char* face, Vector2 size,
                                Vector2 at) {
    GameObject& o = S::Place(S::Object(card, name), kMiddle, at, size);
    S::Picture(o, face);
    o.AddComponent<Engine::CanvasGroup>();
    return o.AddComponent<DisplayStoreElementState>();
}

// The number on a long badge, right of its icon.
Korvo::Entities::Text& Number(DisplayStoreElementState& badge, Color color = Color::White()) {
    GameObject& box = S::Place(S::Object(badge.GetGameObject(), "Number"), kMiddle, {22, 2}, {116, 60});
    auto& text = S::TextNode(box, "Text", "^1", 44, color);
    text.autocreate = true;
    badge.text = &text;
    return text;
}

// A round social badge with its call to action under it, across the card.
DisplayStoreElementState& Social(GameObject& card, const char* name, const char* face, const char* key) {
    DisplayStoreElementState& badge = Badge(card, name, face, {168, 100}, {0, -60});
    badge.GetGameObject().GetComponent<Engine::Image>()->SetEnabled(false);
    S::Picture(S::Place(S::Object(badge.GetGameObject(), "Icon"), kMiddle, {0, 14}, {52, 52}), face);
    S::Label(S::Place(S::Object(badge.GetGameObject(), "Caption"), kMiddle, {0, -30}, {168, 36}), "Text", key,
             30, S::kInk);
    return badge;
}

Korvo::Node& Still(GameObject& card, const char* name, Vector2 at, Vector2 size,
                   Color tint = Color::White()) {
    GameObject& o = S::Place(S::Object(card, name), kMiddle, at, size);
    auto& image = o.AddComponent<Engine::Image>();
    image.color = tint;
    image.raycastTarget = false;
    image.preserveAspect = true;
    return o.AddComponent<Korvo::Node>();
}

// Every card plays the same three sounds from the page: a source each would take a voice each.
GameObject& BuildCard(Engine::Scene& scene, Engine::Transform* parent,
                      const DisplayStoreElement::Audio& audio) {
    GameObject& o = scene.CreateUIObject("Card", parent, false);
    S::Place(o, kMiddle, {0, 0}, {200, 260});
    auto& hit = o.AddComponent<Engine::Image>();
    hit.color = Color{1, 1, 1, 0};
    auto& card = o.AddComponent<DisplayStoreElement>();
    card.buttonScale.onPointerDown = {0.94, 0.08};
    card.buttonScale.onPointerUp = {1.0, 0.12};

    card.states.normal = &Badge(o, "Normal", "card_normal", {200, 260}, {0, 0});
    card.states.select = &Badge(o, "Select", "card_selected", {200, 260}, {0, 0});
    card.plate = &Still(o, "Plate", {0, 22}, {176, 144});
    card.preview = &Still(o, "Preview", {0, 30}, {140, 140}, Color{1, 1, 1, 0.45f});
    card.elements.ball = &Still(o, "Ball", {0, 30}, {160, 160});
    card.elements.random = &Still(o, "Random", {0, 30}, {160, 160});

    auto& coin = Badge(o, "Currency", "badge_coin", {180, 72}, {0, -60});
    card.currencyPrice = &Number(coin, S::kInk);
    GameObject& spin = S::Place(S::Object(coin.GetGameObject(), "Coin"), kMiddle, {-58, 0}, {58, 58});
    S::Picture(spin, "coin_small");
    auto& currency = spin.AddComponent<Entities::DisplayCurrency>();
    currency.autocreate = true;
    currency.icon = &currency;
    card.states.currency = &coin;
    card.states.flag = &Badge(o, "Flag", "badge_flag", {180, 72}, {0, -60});
    card.flagPrice = &Number(*card.states.flag);
    card.states.video = &Badge(o, "Video", "badge_video", {180, 72}, {0, -60});
    Number(*card.states.video);
    card.states.mission = &Badge(o, "Mission", "badge_mission", {180, 72}, {0, -60});
    Number(*card.states.mission);
    card.states.facebook = &Social(o, "Facebook", "badge_social_share", "LIKE");
    card.states.instagram = &Social(o, "Instagram", "badge_social_camera", "FOLLOW");
    card.states.twitter = &Social(o, "Twitter", "badge_social_chat", "FOLLOW");
    card.states.youtube = &Social(o, "Youtube", "badge_social_video", "SUBSCRIBE");
    card.states.random = &Badge(o, "Dice", "badge_random", {72, 72}, {0, -100});
    card.audio = audio;

    return o;
}

GameObject& BuildHeading(Engine::Scene& scene, Engine::Transform* parent) {
    GameObject& o = scene.CreateUIObject("Heading", parent, false);
    S::Place(o, kMiddle, {0, 0}, {900, 90});
    S::Picture(o, "separator");
    auto& heading = o.AddComponent<Entities::DisplayStoreSeparator>();
    GameObject& name = S::Place(S::Object(o, "Name"), kMiddle, {-40, 2}, {520, 70});
    heading.texts.name = &S::TextNode(name, "Text", "", 44);
    heading.texts.name->autocreate = true;
    GameObject& count = S::Place(S::Object(o, "Count"), kMiddle, {350, 2}, {150, 64});
    heading.texts.count = &S::TextNode(count, "Text", "^1/^2", 40, S::kGold);
    heading.texts.count->autocreate = true;
    return o;
}

// One scrolling panel, masked, whose first row sits `top` units up its content.
Korvo::Node& Section(GameObject& page, const char* name, float top, Korvo::Node*& content,
                     StoreScroll*& scroll, Controller* controller) {
    GameObject& panel = S::Place(S::Object(page, name), kBottom, {0, kPanelBottom},
                                 {kPanelWidth, 1920 - kPanelTop - kPanelBottom});
    ScreenBuilder::Rect(panel).SetPivot({0.5f, 0});
    auto& glass = panel.AddComponent<Engine::Image>();
    glass.color = Color{1, 1, 1, 0.04f};
    panel.AddComponent<Engine::Mask>();
    auto& section = panel.AddComponent<Korvo::Node>();

    // The drag catcher under the cards takes the presses between them.
    GameObject& drag = S::Stretch(S::Object(panel, "Drag"));
    drag.AddComponent<Engine::Image>().color = Color{1, 1, 1, 0};
    auto& s = drag.AddComponent<StoreScroll>();
    s.autocreate = true;
    s.controller = controller;
    s.viewport = panel.GetRectTransform();
    s.margin = kFirstRowBelowTop + kCardHalf + 60;
    scroll = &s;

    GameObject& shift = S::Place(S::Object(panel, "Shift"), kTop, {0, -(top + kFirstRowBelowTop)}, {0, 0});
    GameObject& list = S::Place(S::Object(shift, "Content"), kMiddle, {0, 0}, {0, 0});
    content = &list.AddComponent<Korvo::Node>();
    content->autocreate = true;
    s.content = content;
    return section;
}

Button& Tab(GameObject& page, const char* name, const char* key, float x, Engine::AudioSource* click) {
    Button& tab = S::Button(page, name, "tab", {440, 120}, click);
    S::Place(tab.GetGameObject(), kTop, {x, -320}, {440, 120});
    tab.autocreate = true;
    S::Label(S::Place(S::Object(tab.GetGameObject(), "Label"), kMiddle, {0, 2}, {380, 90}), "Text", key, 56,
             Color::White(), true);
    return tab;
}

}  // namespace

StoreStudio& BuildStoreStudio(Engine::Scene& scene, Controller* controller, int slots) {
    GameObject& root = scene.CreateObject("StoreStudio", nullptr);
    root.GetTransform().SetPosition({0, kStudioHeight, 0});
    auto& studio = root.AddComponent<StoreStudio>();
    studio.autocreate = true;
    studio.controller = controller;

    GameObject& eye = scene.CreateObject("Camera", &root.GetTransform());
    auto& camera = eye.AddComponent<Engine::Camera>();
    camera.fieldOfView = 30;
    camera.nearClipPlane = 0.3f;
    camera.farClipPlane = StoreStudio::kDistance + 1.5f;  // only the ball in front of it
    camera.backgroundColor = Color{0, 0, 0, 0};
    camera.depth = -10;
    studio.camera = &camera;

    auto sphere = Engine::Meshes::Sphere(Tuning::Ball::radius, 28, 18);
    studio.slots.reserve(size_t(slots));
    for (int i = 0; i < slots; ++i) {
        GameObject& ball = scene.CreateObject("Ball" + std::to_string(i), &root.GetTransform());
        ball.GetTransform().SetLocalPosition({float(i) * StoreStudio::kSpacing, 0, 0});
        auto& mesh = ball.AddComponent<Engine::MeshRenderer>();
        mesh.mesh = sphere;
        StoreStudio::Slot slot;
        slot.model = &ball.AddComponent<Korvo::Node>();
        slot.model->autocreate = true;
        slot.mesh = &mesh;
        slot.texture = std::make_shared<Engine::RenderTexture>(StoreStudio::kSize, StoreStudio::kSize, true,
                                                               "store.ball." + std::to_string(i));
        slot.sprite = Engine::Sprite::FromTexture(slot.texture, 1);
        studio.slots.push_back(std::move(slot));
    }
    camera.targetTexture = studio.slots.empty() ? nullptr : studio.slots.front().texture;
    camera.SetEnabled(false);
    studio.tuzi = BuildTuzi(scene, root.GetTransform());
    if (controller) controller->nodeStoreTuzi = studio.tuzi;
    return studio;
}

Screens::Store& BuildStoreScreen(GameObject& canvas, Controller* controller, const ScreenKit& kit,
                                 StoreStudio* studio) {
    auto& store = S::Page<Screens::Store>(canvas, "Store", controller);
    GameObject& page = store.GetGameObject();
    store.studio = studio;
    store.foreground = kit.foreground;
    Screens::Store* s = &store;

    GameObject& back = S::Stretch(S::Object(page, "Background"));
    back.AddComponent<Engine::Image>().color = Color::Hex(0x1C1833);
    store.background = &back.AddComponent<Korvo::Node>();

    GameObject& header = S::Place(S::Object(page, "Header"), kTop, {0, 280}, {1080, 700});
    ScreenBuilder::Rect(header).SetPivot({0.5f, 1});
    S::Picture(header, "white", Color::Hex(0x2A2348));
    store.decoration1 = &header.AddComponent<Korvo::Node>();
    GameObject& footer = S::Place(S::Object(page, "Footer"), kBottom, {0, 0}, {1080, 330});
    ScreenBuilder::Rect(footer).SetPivot({0.5f, 0});
    S::Picture(footer, "white", Color::Hex(0x2A2348));
    store.decoration2 = &footer.AddComponent<Korvo::Node>();

    store.section1 =
        &Section(page, "Balls", Screens::Store::kBallsTop, store.sectionContent1, store.scroll1, controller);
    store.section2 = &Section(page, "Plates", Screens::Store::kPlatesTop, store.sectionContent2,
                              store.scroll2, controller);

    // The text node is the title's own object, so it moves as the title.
    store.texts.title = &S::TextNode(page, "Title", "STORE", 86);
    // Clear of the coin counter in the top corner.
    S::Place(store.texts.title->GetGameObject(), kTop, {0, -155}, {330, 120});
    store.texts.title->GetGameObject().AddComponent<LocalizationText>().key = "STORE";

    Button& close = S::Button(page, "Close", "button_round_red", {130, 130}, kit.click);
    S::Place(close.GetGameObject(), kTopLeft, {110, -155}, {130, 130});
    S::Icon(close.GetGameObject(), "close", 70, {0, 4});
    close.pointerClick.push_back([s] { s->OnClose(); });
    store.keys.back = &close;
    store.buttons.close = &close;

    store.buttons.section1 = &Tab(page, "TabBalls", "BALLS", -235, kit.click);
    store.buttons.section1->pointerClick.push_back([s] { s->OnSection1(); });
    store.buttons.section2 = &Tab(page, "TabPlates", "PLATES", 235, kit.click);
    store.buttons.section2->pointerClick.push_back([s] { s->OnSection2(); });

    GameObject& holder = S::Place(S::Object(page, "VideoPlace"), kBottom, {0, 600}, {0, 0});
    Button& video = S::Button(holder, "Video", "button_orange", {520, 150}, kit.click);
    S::Icon(video.GetGameObject(), "video", 76, {-185, 8});
    GameObject& caption = S::Place(S::Object(video.GetGameObject(), "Caption"), kMiddle, {45, 8}, {370, 110});
    S::Label(caption, "Text", "FREE COINS", 52, Color::White(), true);
    // Long translations take a second line before they shrink.
    for (Engine::Transform* t : caption.GetTransform().GetChildren())
        if (auto* label = t->GetGameObject().GetComponent<Engine::UIText>()) label->wrap = true;
    video.pointerClick.push_back([s] { s->OnVideo(); });
    store.buttons.video = &video;

    // The cards and headings are made once the catalogue is read; enough for every item.
    auto& pools = S::Object(page, "Pools");
    store.elements = &pools.AddComponent<Korvo::Pool>();
    DisplayStoreElement::Audio sounds;
    auto sound = [&](const char* stem) {
        auto& source = pools.AddComponent<Engine::AudioSource>();
        source.playOnAwake = false;
        source.SetClip(Korvo::Audio::Sound::Clip(stem));
        return &source;
    };
    sounds.selected = sound("Sounds/select");
    sounds.error = sound("Sounds/error");
    sounds.cancel = sound("Sounds/cancel");
    store.elements->reference =
        Wired([sounds](Engine::Scene& scene,
                       Engine::Transform* parent) -> GameObject& { return BuildCard(scene, parent, sounds); },
              controller);
    store.elements->container = &store.sectionContent1->GetTransform();
    auto& headings = S::Object(page, "Headings");
    store.separators = &headings.AddComponent<Korvo::Pool>();
    store.separators->reference = Wired(BuildHeading, controller);
    store.separators->container = &store.sectionContent1->GetTransform();
    return store;
}

}  // namespace Korvo::Application::Scene
