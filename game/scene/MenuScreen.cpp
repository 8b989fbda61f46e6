#include <functional>
#include <string>

#include "engine/assets/AssetCache.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/UI.h"
#include "framework/pages/Button.h"
#include "framework/pages/ScreenBuilder.h"
#include "framework/pages/Text.h"
#include "game/core/Controller.h"
#include "game/core/Environment.h"
#include "game/core/UICorlorController.h"
#include "game/scene/PlayScreens.h"
#include "game/scene/ScreenStyle.h"
#include "game/scene/Tuning.h"
#include "game/screens/Menu.h"
#include "platform/i18n/LocalizationText.h"

namespace Korvo::Application::Scene {

using Engine::Color;
using Engine::GameObject;
using Korvo::Entities::Button;
using Korvo::Entities::ScreenBuilder;
using S = ScreenStyle;
namespace T = Tuning::Screens;

namespace {

constexpr Engine::Vector2 kTop{0.5f, 1}, kBottom{0.5f, 0}, kMiddle{0.5f, 0.5f};

// One of the two game types: a tappable label with its underline.
Korvo::Entities::Text& GameType(GameObject& page, const char* name, const char* key, float x,
                                Korvo::Node*& line, const UICorlorController* colours,
                                Engine::AudioSource* click, std::function<void()> tap) {
    Button& tab = S::Button(page, name, "white", {380, 130}, click);
    S::Place(tab.GetGameObject(), kTop, {x, -820}, {380, 130});
    tab.GetGameObject().GetComponent<Engine::Image>()->color = Color{1, 1, 1, 0};
    tab.buttonSprites.onPointerDown = nullptr;
    tab.autocreate = true;
    tab.pointerClick.push_back(std::move(tap));
    auto& text = S::TextNode(tab.GetGameObject(), "Label", key, 72);
    text.GetGameObject().AddComponent<LocalizationText>().key = key;
    text.autocreate = true;
    GameObject& mark = S::Place(S::Object(page, "Underline"), kTop, {x, -900}, {220, 16});
    Engine::Image& underline = S::Picture(mark, "underline");
    if (colours) colours->Take(underline);
    line = &mark.AddComponent<Korvo::Node>();
    return text;
}

Button& RowButton(GameObject& bar, const char* name, const char* face, const char* icon, float x,
                  Engine::AudioSource* click, std::function<void()> tap) {
    Button& b = S::Button(bar, name, face, {170, 170}, click);
    S::Place(b.GetGameObject(), kBottom, {x, 170}, {170, 170});
    S::Icon(b.GetGameObject(), icon, 92, {0, 8});
    b.autocreate = true;
    b.pointerClick.push_back(std::move(tap));
    b.GetTransform().SetLocalScale({0, 0, 0});  // each pops in after the bar has risen
    return b;
}

}  // namespace

Screens::Menu& BuildMenuScreen(GameObject& canvas, Controller* controller, const ScreenKit& kit) {
    auto& menu = S::Page<Screens::Menu>(canvas, "Menu", controller);
    GameObject& page = menu.GetGameObject();
    Screens::Menu* m = &menu;

    GameObject& shade = S::Place(S::Object(page, "NameShade"), kTop, {0, -350}, {900, 300});
    S::Picture(shade, "title_shade", Color{1, 1, 1, 0.8f});
    menu.nameShade = &shade.AddComponent<Korvo::Node>();
    GameObject& title = S::Place(S::Object(page, "Title"), kTop, {0, -340}, {900, 300});
    S::Picture(title, "title0");
    menu.title = &title.AddComponent<Korvo::Node>();

    menu.selColor = Color::Hex(T::selColor);
    menu.unSelColor = Color::Hex(T::selColor, T::unSelAlpha);
    UICorlorController* colours = UICorlorController::Of(controller);
    menu.txtNormal =
        &GameType(page, "Levels", "LEVELS", -210, menu.normalLine, colours, kit.click, [m] { m->OnPlay(); });
    menu.txtEndless = &GameType(page, "Endless", "ENDLESS", 210, menu.endlessLine, colours, kit.click,
                                [m] { m->OnEndless(); });

    // The hint, above the button row.
    GameObject& hint = S::Place(S::Object(page, "Tutorial"), kBottom, {0, 620}, {900, 300});
    menu.tutorial = &S::Group(hint);
    S::Icon(hint, "swipe", 150, {0, 70});
    Engine::UIText& tap = S::Label(S::Place(S::Object(hint, "Tap"), kMiddle, {0, -60}, {900, 100}), "Text",
                                   "TAP TO PLAY", 76, Color::White(), true);
    if (colours) colours->Take(tap);
    S::Label(S::Place(S::Object(hint, "Drag"), kMiddle, {0, -140}, {900, 70}), "Text", "DRAG TO STEER", 46,
             Color{1, 1, 1, 0.8f}, true);

    GameObject& bar = S::Place(S::Object(page, "Buttom"), kBottom, {0, -350}, {1080, 340});
    ScreenBuilder::Rect(bar).SetPivot({0.5f, 0});
    menu.buttom = &bar.AddComponent<Korvo::Node>();
    menu.buttom->autocreate = true;
    menu.buttons.btnShop =
        &RowButton(bar, "Shop", "button_round_pink", "store", -375, kit.click, [m] { m->OnStore(); });
    menu.buttons.btnFacebook =
        &RowButton(bar, "Facebook", "button_round_blue", "heart", -125, kit.click, [m] { m->OnFacebook(); });
    menu.buttons.btnPraise =
        &RowButton(bar, "Praise", "button_round_yellow", "star", 125, kit.click, [m] { m->OnRate(); });
    menu.buttons.btnSound =
        &RowButton(bar, "Sound", "button_round_purple", "settings", 375, kit.click, [m] { m->OnMore(); });
    // The store button waits for a store to go to; the others share the row evenly.
    if (!controller || !controller->screens.store) {
        menu.buttons.btnShop->autocreate = false;
        float x = -250;
        for (Button* b : {menu.buttons.btnFacebook, menu.buttons.btnPraise, menu.buttons.btnSound}) {
            ScreenBuilder::Rect(b->GetGameObject()).SetAnchoredPosition({x, 170});
            x += 250;
        }
    }

    if (colours) {
        colours->imgTitle = menu.title;
        colours->spTitles.clear();
        for (int i = 0; i < 5; ++i)
            colours->spTitles.push_back(Engine::AssetCache::Sprite("UI/title" + std::to_string(i)));
    }
    return menu;
}

}  // namespace Korvo::Application::Scene
