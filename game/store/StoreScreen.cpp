#include "game/store/StoreScreen.h"

#include <algorithm>

#include "engine/tween/Types.h"
#include "framework/helpers/NodeColor.h"
#include "framework/helpers/NodeMisc.h"
#include "framework/helpers/NodeTransform.h"
#include "framework/helpers/TweenColor.h"
#include "framework/helpers/TweenMisc.h"
#include "framework/helpers/TweenTransform.h"
#include "framework/node/Pool.h"
#include "framework/pages/Button.h"
#include "framework/pages/Text.h"
#include "game/core/BcData.h"
#include "game/core/Controller.h"
#include "game/screens/CurrencyPromotion.h"
#include "game/screens/Process.h"
#include "game/screens/ScreenMotion.h"
#include "game/store/ConStore.h"
#include "game/store/DisplayStoreElement.h"
#include "game/store/DisplayStoreSeparator.h"
#include "game/store/StoreScroll.h"
#include "game/store/StoreStudio.h"

namespace Korvo::Application::Screens {

namespace {

using M = ScreenMotion;
using Engine::Tween::Ease;
using Entities::DisplayStoreElement;
using Entities::DisplayStoreSeparator;
using Korvo::Entities::Button;

constexpr Engine::Color kTabOn{0.8901960784313725f, 0.3176470588235294f, 0.5686274509803921f, 1};
constexpr Engine::Color kTabOff{0.48627450980392156f, 0.48627450980392156f, 0.48627450980392156f, 1};
constexpr double kScrollTime = 0.6;

template <class F>
void EachCard(Korvo::Pool* pool, F&& visit) {
    if (!pool) return;
    for (Korvo::Node* node : pool->GetElements())
        if (node->states.create)
            if (auto* card = dynamic_cast<DisplayStoreElement*>(node)) visit(*card);
}

}  // namespace

void Store::OnContent() {
    ConStore* store = controller ? controller->controllers.store : nullptr;
    if (built || !store || !elements || !separators) return;
    built = true;
    const auto types = store->GetTypes();
    for (size_t t = 0; t < types.size(); ++t) {
        const bool balls = t == 0;
        Korvo::Node* parent = balls ? sectionContent1 : sectionContent2;
        StoreScroll* scroll = balls ? scroll1 : scroll2;
        float y = balls ? kBallsTop : kPlatesTop;
        float lowest = y;
        for (size_t c = 0; c < types[t].size(); ++c) {
            ConStore::Items& items = *types[t][c];
            if (c > 0 && !items.empty()) {
                auto* heading = separators->Create<DisplayStoreSeparator>();
                if (heading) {
                    if (parent) Node_Misc::SetParent(heading, parent, false);
                    heading->controller = controller;
                    heading->SetCategory(items.front().category);
                    heading->SetType(items.front().type);
                    Node_Position::SetPosition(heading, 0, y);
                }
                y -= kHeadingStep;
            }
            float x = kColumn0;
            int inRow = 0;
            for (Item& item : items) {
                auto* card = elements->Create<DisplayStoreElement>();
                if (!card) continue;
                if (parent) Node_Misc::SetParent(card, parent, false);
                card->controller = controller;
                card->scroll = scroll;
                card->studio = studio;
                if (studio && item.type == Item::Type::BALL && card->slot < 0) {
                    // The random ball shows its picture in its own place.
                    const bool random = item.action == Item::Action::RANDOM;
                    card->slot = studio->Take(random ? card->elements.random : card->elements.ball);
                }
                Node_Position::SetPosition(card, x, y);
                lowest = std::min(lowest, y);
                card->SetItem(&item);
                x += kColumnStep;
                if (++inRow == 4) {
                    inRow = 0;
                    x = kColumn0;
                    y -= kRowStep;
                }
            }
            // An open last row still takes its height, so the next heading sits below it.
            if (inRow > 0) y -= kRowStep;
        }
        if (scroll) scroll->Fit((balls ? kBallsTop : kPlatesTop) - lowest);
    }
    OnUpdateData(false);
}

void Store::OnUpdateData(bool action) {
    EachCard(elements, [&](DisplayStoreElement& card) {
        card.OnUpdateData();
        const Item* item = card.GetItem();
        if (!action || !item || item->state != Item::State::SELECTED) return;
        const bool ball = item->type == Item::Type::BALL;
        Korvo::Node* content = ball ? sectionContent1 : sectionContent2;
        StoreScroll* scroll = ball ? scroll1 : scroll2;
        if (!content) return;
        const float focus = ball ? kBallsFocus : kPlatesFocus;
        float y = std::max(0.0f, focus - float(Node_Position::GetPositionY(&card)));
        // Never past the end of the list: it would only spring back.
        if (scroll) y = std::min(y, scroll->limit);
        content->StopTweens(false);
        Tweener_Move::Move(content, kScrollTime, 0, y, 0).SetEase(Ease::OutSine);
        content->Sequence();
    });
    if (separators)
        for (Korvo::Node* node : separators->GetElements())
            if (node->states.create)
                if (auto* heading = dynamic_cast<DisplayStoreSeparator*>(node)) heading->OnUpdateData();
}

void Store::Tab(Button* on, Button* off, Korvo::Node* show, Korvo::Node* hide) {
    if (on) {
        on->SetInteractions(false);
        Node_Color::SetColor(on, kTabOn);
    }
    if (off) {
        off->SetInteractions(true);
        Node_Color::SetColor(off, kTabOff);
    }
    if (show) show->Create(true);
    if (hide) hide->Destroy(true);
    OnUpdateData(true);
}

void Store::OnSection1() {
    Tab(buttons.section1, buttons.section2, section1, section2);
}
void Store::OnSection2() {
    Tab(buttons.section2, buttons.section1, section2, section1);
}

void Store::OnClose() {
    Controller* c = controller;
    Hide([c] {
        if (c) c->ChangeState(Controller::NONE, 0);
    });
}

void Store::OnVideo() {
    Popups::Process* process = controller ? controller->popups.process : nullptr;
    auto after = [this](bool watched) {
        if (!watched) {
            if (buttons.video && buttons.video->states.create) M::Shake(buttons.video);
            return;
        }
        if (Popups::CurrencyPromotion* coins = controller ? controller->popups.currency.promotion : nullptr) {
            coins->Show(kVideoCoins);
        } else if (controller && controller->counter) {
            controller->counter->OnCurrency(kVideoCoins);
            controller->counter->Save();
        }
    };
    if (process)
        process->Show(Popups::Process::INCENTIVIZED, after, "");
    else
        after(false);
}

void Store::CallOutVideo() {
    Button* video = buttons.video;
    if (!video || !video->states.create) return;
    Tweener_Delay::Delay(video, 0.6);
    Tweener_Scale::Scale(video, 0.4, 1.3).SetEase(Ease::InSine);
    Tweener_Scale::Scale(video, 0.1, 1.2).SetEase(Ease::InOutSine);
    video->Sequence();
    Tweener_Delay::Delay(video, 0.6);
    for (double r : {-10.0, 20.0, -20.0, 10.0}) Tweener_Rotate::RotateBy(video, 0.1, r);
    video->Sequence();
}

bool Store::CustomShow() {
    Create(true);
    OnSection1();
    if (studio) studio->Refresh();
    if (background) {
        background->Create(true);
        Node_Color::SetFade(background, 0);
        Tweener_Color::Fade(background, 0.2, 1);
        Tweener_Misc::Finish(background, [this] { OnShow(); });
        background->Sequence();
    } else {
        OnShow();
    }
    auto from = [](Korvo::Node* node, double x, double y) {
        if (!node) return false;
        node->StopTweens(false);
        node->Create(true);
        Node_Position::SetPosition(node, x, y);
        return true;
    };
    if (from(decoration1, 0, 500)) {
        M::OutElastic(Tweener_Move::Move(decoration1, 0.6, 0, 280, 0));
        decoration1->Sequence();
    }
    if (from(decoration2, 0, -230)) {
        M::OutElastic(Tweener_Move::Move(decoration2, 0.6, 0, 0, 0));
        decoration2->Sequence();
    }
    if (from(texts.title, 0, 90)) {
        M::OutElastic(Tweener_Move::MoveBy(texts.title, 0.6, 0, -245));
        texts.title->Sequence();
    }
    if (Button* close = buttons.close; from(close, 110, 90)) {
        close->SetInteractions(false);
        M::OutElastic(Tweener_Move::MoveBy(close, 0.6, 0, -245));
        Tweener_Misc::Finish(close, [close] { close->SetInteractions(true); });
        close->Sequence();
    }
    if (Button* video = buttons.video; from(video, 0, -330)) {
        Node_Color::SetFade(video, 0);
        Node_Scale::SetScale(video, 1.2);
        Node_Rotation::SetRotation(video, 0.0);
        video->SetInteractions(true);
        Tweener_Delay::Delay(video, 0.6);
        M::OutElastic(Tweener_Move::MoveBy(video, 0.6, 0, -100));
        video->Sequence();
        Tweener_Delay::Delay(video, 0.6);
        M::OutElastic(Tweener_Color::Fade(video, 0.6, 1));
        video->Sequence();
    }
    return true;
}

bool Store::CustomHide() {
    for (Button* b : {buttons.close, buttons.video, buttons.section1, buttons.section2})
        if (b) b->SetInteractions(false);
    Korvo::Node* cover = foreground;
    if (!cover) {
        OnHide();
        Destroy(true);
        return true;
    }
    cover->StopTweens(false);
    cover->Create(true);
    Node_Color::SetFade(cover, 0);
    Tweener_Color::Fade(cover, 0.1, 1);
    Tweener_Misc::Finish(cover, [this] {
        OnHide();
        Destroy(true);
    });
    Tweener_Color::Fade(cover, 0.2, 0);
    Tweener_Misc::Finish(cover, [cover] { cover->Destroy(true); });
    cover->Sequence();
    return true;
}

void Store::OnShow() {
    Screen::OnShow();
}
void Store::OnHide() {
    Screen::OnHide();
}

void Store::OnCreate() {
    Screen::OnCreate();
    if (studio) studio->SetLive(true);
    OnUpdateData(false);
}

void Store::OnDestroy() {
    Screen::OnDestroy();
    if (studio) studio->SetLive(false);
}

}  // namespace Korvo::Application::Screens
