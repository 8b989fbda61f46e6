#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/UI.h"
#include "framework/pages/Button.h"
#include "framework/pages/ScreenBuilder.h"
#include "framework/pages/Text.h"
#include "game/core/Controller.h"
#include "game/core/UICorlorController.h"
#include "game/rewards/PresentButton.h"
#include "game/rewards/Wheel.h"
#include "game/scene/PlayScreens.h"
#include "game/scene/ScreenStyle.h"
#include "game/scene/TimedRewards.h"
#include "game/scene/Tuning.h"
#include "game/screens/Finish.h"
#include "game/store/ConStore.h"
#include "game/store/UnlockRandom.h"

namespace Korvo::Application::Scene {

using Engine::Color;
using Engine::GameObject;
using Korvo::Entities::Button;
using Korvo::Entities::ScreenBuilder;
using S = ScreenStyle;

namespace {

constexpr Engine::Vector2 kTop{0.5f, 1}, kMiddle{0.5f, 0.5f};

// A wide button with an icon at its left and a caption; `filled` makes the caption a text node
// that code fills instead of a translated label. With `amount`, the caption takes the upper half
// and a coin with a number code fills (what the offer costs or gives) the lower one.
Button& Wide(GameObject& page, const char* name, const char* face, const char* icon, const char* key,
             Engine::AudioSource* click, std::function<void()> tap, Korvo::Entities::Text** filled = nullptr,
             Korvo::Entities::Text** amount = nullptr) {
    Button& b = S::Button(page, name, face, {420, 150}, click);
    S::Icon(b.GetGameObject(), icon, 76, {-150, 8});
    GameObject& caption =
        amount ? S::Place(S::Object(b.GetGameObject(), "Caption"), kMiddle, {45, 32}, {290, 60})
               : S::Place(S::Object(b.GetGameObject(), "Caption"), kMiddle, {45, 8}, {290, 100});
    if (amount) {
        GameObject& row = S::Place(S::Object(b.GetGameObject(), "Amount"), kMiddle, {45, -28}, {290, 52});
        S::Sprite(row, "Coin", "coin", {46, 46})
            .GetComponent<Engine::RectTransform>()
            ->SetAnchoredPosition({-50, 0});
        GameObject& number = S::Place(S::Object(row, "Number"), kMiddle, {30, 0}, {120, 52});
        *amount = &S::TextNode(number, "Text", "^1", 44, Color::White());
        (*amount)->autocreate = true;
    }
    if (filled) {
        *filled = &S::TextNode(caption, "Text", key, 56);
        (*filled)->autocreate = true;
    } else {
        S::Label(caption, "Text", key, amount ? 40 : 50, Color::White(), true);
        // Long translations take a second line before they shrink.
        for (Engine::Transform* t : caption.GetTransform().GetChildren())
            if (auto* text = t->GetGameObject().GetComponent<Engine::UIText>()) text->wrap = true;
    }
    b.pointerClick.push_back(std::move(tap));
    return b;
}

Button& Round(GameObject& page, const char* name, const char* face, const char* icon,
              Engine::AudioSource* click, std::function<void()> tap) {
    Button& b = S::Button(page, name, face, {150, 150}, click);
    S::Icon(b.GetGameObject(), icon, 84, {0, 6});
    b.pointerClick.push_back(std::move(tap));
    return b;
}

}  // namespace

// The score and its best-score panel sit in the top half, the buttons in a column below.
Screens::Finish& BuildFinishScreen(GameObject& canvas, Controller* controller, const ScreenKit& kit) {
    auto& finish = S::Page<Screens::Finish>(canvas, "Finish", controller);
    GameObject& page = finish.GetGameObject();
    finish.counterVideoButton = Tuning::Screens::counterVideoButton;
    Screens::Finish* f = &finish;
    // Read when asked: the store and the wheel are built after this screen.
    finish.offers.affordableBalls = [controller] {
        ConStore* store = controller ? controller->controllers.store : nullptr;
        return store ? store->GetCurrencyItemsCount(Item::Type::BALL, true) : 0;
    };
    finish.offers.freeSpin = [controller] {
        return controller && controller->screens.wheel && Screens::Wheel::IsFree();
    };
    finish.offers.unlock = [controller](bool ball) {
        Popups::UnlockRandom* popup = controller ? controller->popups.unlock.random : nullptr;
        if (!popup) return false;
        popup->Show(
            ball ? Item::Type::BALL : Item::Type::PLATE, [] {}, true);
        return true;
    };
    finish.offers.ballPrice = [controller](int turn) {
        ConStore* store = controller ? controller->controllers.store : nullptr;
        return store ? store->GetAffordablePrice(Item::Type::BALL, turn) : -1;
    };
    finish.offers.unlockBallAt = [controller](int price) {
        ConStore* store = controller ? controller->controllers.store : nullptr;
        Popups::UnlockRandom* popup = controller ? controller->popups.unlock.random : nullptr;
        const int ball = store && popup ? store->GetAffordableRandomIndex(Item::Type::BALL, price) : 0;
        if (!ball) return false;
        popup->ShowItem(
            Item::Type::BALL, ball, [] {}, true);
        return true;
    };

    auto& score = S::TextNode(page, "Score", "^1", 190);
    // Its place is its baseline, so the best-score panel 100 units lower stays clear of it.
    S::Place(score.GetGameObject(), kTop, {0, -300}, {800, 200});
    ScreenBuilder::Rect(score.GetGameObject()).SetPivot({0.5f, 0});
    finish.texts.score = &score;
    if (UICorlorController* colours = UICorlorController::Of(controller))
        colours->Take(score.GetGameObject());
    finish.score = &BuildScorePanel(page, controller, "Best");

    finish.buttons.restart = &Wide(
        page, "Restart", "button_green", "play", "RESTART", kit.click, [f] { f->OnRestart(); },
        &finish.texts.btnRestart);
    finish.keys.main = finish.buttons.restart;
    // The coin video shows what it gives, the random ball what it costs.
    finish.buttons.video = &Wide(
        page, "Video", "button_orange", "video", "FREE COINS", kit.click, [f] { f->OnVideo(); }, nullptr,
        &finish.texts.videoCoins);
    finish.buttons.unlock1 = &Wide(
        page, "Unlock", "button_purple", "dice", "RANDOM BALL", kit.click, [f] { f->OnUnlock1(); }, nullptr,
        &finish.texts.unlockPrice);
    finish.buttons.wheel =
        &Wide(page, "Wheel", "button_blue", "wheel", "SPIN THE WHEEL", kit.click, [f] { f->OnWheel(); });
    finish.buttons.rate =
        &Wide(page, "Rate", "button_yellow", "star", "RATE US", kit.click, [f] { f->OnRate(); });
    finish.buttons.share =
        &Wide(page, "Share", "button_pink", "share", "SHARE", kit.click, [f] { f->OnShare(); });

    finish.buttons.present = &BuildPresentButton(page, controller, kit);
    finish.buttons.facebook =
        &Round(page, "Facebook", "button_round_blue", "heart", kit.click, [f] { f->OnFacebook(); });
    finish.buttons.store =
        &Round(page, "Store", "button_round_pink", "store", kit.click, [f] { f->OnStore(); });
    finish.buttons.more =
        &Round(page, "Home", "button_round_purple", "home", kit.click, [f] { f->OnMore(); });
    return finish;
}

}  // namespace Korvo::Application::Scene
