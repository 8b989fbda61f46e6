#include <gtest/gtest.h>

#include <vector>

#include "framework/utils/Storage.h"
#include "framework/utils/Times.h"
#include "game/rewards/DisplayPromotionElement.h"
#include "game/rewards/Promotion.h"
#include "game/screens/CurrencyPromotion.h"
#include "game/screens/More.h"
#include "game/screens/SocialButton.h"
#include "game/store/ConStore.h"
#include "platform/ads/AdsManager.h"
#include "tests/game/screens/PlayWorld.h"

namespace {

using namespace PlayTest;
using Korvo::Storage;
using Korvo::Times;
using Screens::Promotion;
using Card = DisplayPromotionElement;

// The calendar due on `day` (the day before was opened yesterday).
void DueOn(int day) {
    Storage::SetInt(Promotion::kTime, Times::Now() - Times::Hours(25));
    Storage::SetInt(Promotion::kIndex, day - 1);
}

Promotion& Open(PlayWorld& w) {
    w.c->ChangeState(Controller::PROMOTION, 0);
    w.Run(1.5);
    return *w.c->screens.promotion;
}

std::vector<Card::State> States(const Promotion& p) {
    std::vector<Card::State> s;
    for (const Card* card : p.elements) s.push_back(card->GetState());
    return s;
}

int Coins(PlayWorld& w) {
    return w.c->counter->values.currency;
}

TEST(Promotion, EachDayPaysItsCoinsOnceHalfASecondIntoThePopup) {
    for (int day = 1; day <= 6; ++day) {
        SCOPED_TRACE(day);
        PlayWorld w;
        DueOn(day);
        Promotion& p = Open(w);
        ASSERT_EQ(p.GetIndex(), day);
        std::vector<Card::State> expected;
        for (int d = 1; d <= 7; ++d)
            expected.push_back(d < day ? Card::COMPLETE : d == day ? Card::CURRENT : Card::NORMAL);
        EXPECT_EQ(States(p), expected);
        const int before = Coins(w);
        p.elements[size_t(day - 1)]->Click();
        w.Run(0.4);
        EXPECT_EQ(Coins(w), before) << "not yet";
        w.Run(0.2);
        EXPECT_EQ(Coins(w), before + Promotion::Reward(day));
        EXPECT_EQ(p.elements[size_t(day - 1)]->GetState(), Card::COMPLETE);
        p.elements[size_t(day - 1)]->Click();
        p.OnClick();
        w.Run(2);
        EXPECT_FALSE(w.c->popups.currency.promotion->states.create) << "closes itself after 2 s";
        EXPECT_EQ(Coins(w), before + Promotion::Reward(day)) << "once";
        EXPECT_NE(w.Events().find("AfContinuePromotion"), std::string::npos);
    }
}

TEST(Promotion, DoublingPaysTwiceAsMuchOnlyAfterAWatchedVideo) {
    for (bool watched : {false, true}) {
        SCOPED_TRACE(watched);
        PlayWorld w;
        DueOn(6);
        Promotion& p = Open(w);
        const int before = Coins(w);
        p.OnDouble();
        if (!watched) AdsManager::Instance().RewardedVideoCallBackFail();
        w.Run(6);
        EXPECT_EQ(Coins(w), before + (watched ? 600 : 0));
        EXPECT_EQ(p.elements[5]->GetState(), watched ? Card::COMPLETE : Card::CURRENT);
        EXPECT_EQ(w.Events().find("PromotionVideo") != std::string::npos, watched);
    }
}

TEST(Promotion, TheWeekPrizeIsAnItemWorthItWhileOneIsLeftElseItsCoins) {
    for (bool itemsLeft : {true, false}) {
        SCOPED_TRACE(itemsLeft);
        PlayWorld w;
        ConStore& store = *w.c->controllers.store;
        if (!itemsLeft)
            store.ForEach([](Item& item) {
                if (item.category == Item::Category::CURRENCY && item.price >= 500)
                    item.state = Item::State::NORMAL;
            });
        auto lockedWorthIt = [&] {
            int n = 0;
            store.ForEach([&](Item& item) {
                n += item.category == Item::Category::CURRENCY && item.state == Item::State::LOCKED &&
                     item.action == Item::Action::NONE && item.price >= 500;
            });
            return n;
        };
        const int lockedBefore = lockedWorthIt();
        DueOn(7);
        Promotion& p = Open(w);
        // The card says which it gives: the item's name or the coins, never both.
        const Card& week = *p.elements[6];
        ASSERT_TRUE(week.itemPrize && week.coinPrize);
        EXPECT_EQ(week.itemPrize->ActiveInHierarchy(), itemsLeft);
        EXPECT_EQ(week.coinPrize->ActiveInHierarchy(), !itemsLeft);
        const int before = Coins(w);
        p.elements[6]->Click();
        w.Run(4);
        EXPECT_FALSE(p.states.create) << "day 7 closes the calendar";
        if (itemsLeft) {
            EXPECT_EQ(lockedWorthIt(), lockedBefore - 1);
            EXPECT_EQ(Coins(w), before) << "the item instead of the coins";
        } else {
            EXPECT_EQ(Coins(w), before + 500);
        }
        EXPECT_EQ(Storage::GetInt(Promotion::kIndex), 7);
    }
}

TEST(Promotion, AfterTheWeekDayOneIsOfferedOnTwoVisitsAndPaysFiftyEachTime) {
    PlayWorld w;
    DueOn(Promotion::kDays + 1);  // day 7 was opened yesterday
    const int kept[] = {0, 1};
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        Promotion& p = Open(w);
        ASSERT_EQ(p.GetIndex(), 1);
        ASSERT_EQ(p.elements[0]->GetState(), Card::CURRENT);
        const int before = Coins(w);
        p.elements[0]->Click();
        w.Run(0.6);
        EXPECT_EQ(Coins(w), before + Promotion::Reward(1));
        EXPECT_EQ(Storage::GetInt(Promotion::kIndex), kept[visit]);
        w.Run(5);
        p.OnClose();
        w.Run(3);
        ASSERT_EQ(w.c->state, Controller::MENU);
        // The next day.
        Storage::SetInt(Promotion::kTime, Times::Now() - Times::Hours(25));
    }
    Promotion& p = Open(w);
    EXPECT_EQ(p.GetIndex(), 2) << "then the week goes on";
}

TEST(Promotion, ClosingGoesBackWhereTheCalendarCameFrom) {
    // From the menu, straight back; after a lost run, the loss goes on to the finish.
    for (bool afterLoss : {false, true}) {
        SCOPED_TRACE(afterLoss);
        PlayWorld w;
        DueOn(1);
        if (afterLoss) {
            w.Play();
            w.Lose(10);
            w.Run(1.5);
            ASSERT_EQ(w.c->state, Controller::PROMOTION);
        } else {
            Open(w);
        }
        Promotion& p = *w.c->screens.promotion;
        p.elements[0]->Click();
        w.Run(5);
        p.OnClose();
        w.Run(3);
        EXPECT_FALSE(p.states.create);
        EXPECT_EQ(w.c->state, afterLoss ? Controller::FINISH : Controller::MENU);
    }
}

TEST(Promotion, DueAtStartUpOnlyOnceADayHasPassed) {
    PlayWorld w;
    EXPECT_EQ(w.c->state, Controller::MENU) << "the very first start opens on the menu";
    EXPECT_FALSE(w.c->IsPromotionDue());
    w.runtime.GetClock().FixWall(1700000000 + 61);
    EXPECT_TRUE(w.c->IsPromotionDue()) << "a minute later it is";
    // Shown but left before the claim (the game closed): the day is still there to claim.
    Open(w);
    EXPECT_TRUE(w.c->IsPromotionDue()) << "nothing claimed yet";
    w.c->screens.promotion->OnClose();
    w.Run(3);
    Promotion& p = Open(w);
    ASSERT_EQ(p.GetIndex(), 1);
    ASSERT_EQ(p.elements[0]->GetState(), Card::CURRENT);
    const int before = Coins(w);
    p.OnClick();
    w.Run(3);
    EXPECT_EQ(Coins(w), before + Promotion::Reward(1));
    EXPECT_FALSE(w.c->IsPromotionDue()) << "claimed today";
    EXPECT_EQ(Storage::GetInt(Promotion::kIndex), 1);
    // Opening again the same day offers nothing new.
    p.OnClose();
    w.Run(3);
    Promotion& again = Open(w);
    EXPECT_EQ(again.GetIndex(), 1);
    EXPECT_EQ(again.elements[0]->GetState(), Card::COMPLETE) << "today's card is not paid twice";
    EXPECT_FALSE(again.buttons.btnDouble->states.create);
    EXPECT_TRUE(again.buttons.close->states.create);
    EXPECT_EQ(Coins(w), before + Promotion::Reward(1));
}

// A start of the game whose stored calendar is due on day 2 (day 1 was opened yesterday).
struct DueStart {
    SaveDir save;
    App::Runtime runtime{Options(save, false), nullptr};
    Scene::GameScene game;
    DueStart() {
        runtime.Start([this](Engine::Scene& scene) {
            runtime.Draw();
            game = Scene::BuildGameScene(scene);
            // Before the controller's start-up check, a tenth of a second in.
            DueOn(2);
        });
    }
    void Run(double seconds) { runtime.Step(int(seconds * 60 + 0.5)); }
};

TEST(Promotion, AStartOnADueDayOpensTheCalendarFirstThenTheMenu) {
    DueStart s;
    Controller& c = *s.game.controller;
    s.Run(1.5);
    ASSERT_EQ(c.state, Controller::PROMOTION);
    Promotion& p = *c.screens.promotion;
    EXPECT_EQ(p.GetIndex(), 2);
    p.OnClick();
    s.Run(5);
    EXPECT_EQ(c.counter->values.currency, Promotion::Reward(2));
    p.OnClose();
    s.Run(2);
    EXPECT_EQ(c.state, Controller::MENU);
    EXPECT_TRUE(c.screens.menu->states.create);
}

TEST(CurrencyPromotion, ARewardAskedForWhileOpenIsPaidAfterwards) {
    PlayWorld w;
    auto& popup = *w.c->popups.currency.promotion;
    const int before = Coins(w);
    int finished = 0;
    popup.Show(10, [&] { ++finished; });
    w.Run(0.2);
    popup.Show(20, [&] { ++finished; });
    w.Run(2);
    EXPECT_EQ(Coins(w), before + 10) << "the second waits for the first to close";
    EXPECT_EQ(finished, 0);
    w.Run(3.5);
    EXPECT_EQ(Coins(w), before + 30);
    EXPECT_EQ(finished, 2);
    EXPECT_FALSE(popup.states.create);
}

TEST(CurrencyPromotion, CutShortItStillPaysOnce) {
    PlayWorld w;
    auto& popup = *w.c->popups.currency.promotion;
    const int before = Coins(w);
    popup.Show(70);
    w.Run(0.1);
    popup.Hide();
    w.Run(1);
    EXPECT_EQ(Coins(w), before + 70);
    EXPECT_FALSE(popup.states.create);
}

TEST(SocialReward, PaysFiftyThroughThePopupOnce) {
    PlayWorld w;
    std::vector<Entities::SocialButton*> socials;
    w.c->screens.more->GetGameObject().GetComponentsInChildren(socials, true);
    ASSERT_FALSE(socials.empty());
    Entities::SocialButton* social = socials.front();
    w.c->ChangeState(Controller::MORE, 0);
    w.Run(2);
    const int before = Coins(w);
    social->Click();
    social->Click();
    w.Run(1.2);
    EXPECT_TRUE(w.c->popups.currency.promotion->states.create);
    w.Run(3);
    EXPECT_EQ(Coins(w), before + Entities::SocialButton::kReward);
    EXPECT_TRUE(Storage::GetBool(social->index));
}

}  // namespace
