#include <gtest/gtest.h>

#include "framework/pages/Button.h"
#include "game/core/BcData.h"
#include "game/screens/Finish.h"
#include "game/store/UnlockIndex.h"
#include "game/store/UnlockNewBall.h"
#include "game/store/UnlockRandom.h"
#include "platform/ads/AdsManager.h"
#include "tests/game/store/StoreScreenWorld.h"

namespace {

using namespace StoreScreenTest;
using Popups::UnlockIndex;
using Popups::UnlockNewBall;
using Popups::UnlockRandom;

bool Shown(const Korvo::Node* n) {
    return n && n->states.create;
}

TEST(UnlockNewBall, OffersCoinsWithEnoughCoinsAndAVideoOtherwise) {
    struct Case {
        int coins;
        bool coin, video;
    } cases[] = {{150, false, true}, {199, false, true}, {200, true, false}, {900, true, false}};
    for (const Case& k : cases) {
        StoreWorld w;
        w.Coins(k.coins);
        UnlockNewBall& offer = *w.c->popups.unlock.newBall;
        offer.Show(Type::BALL, 2005, [] {});
        w.Run(2);
        EXPECT_EQ(Shown(offer.buttons.btnCoin), k.coin) << k.coins;
        EXPECT_EQ(Shown(offer.buttons.btnVideo), k.video) << k.coins;
        EXPECT_TRUE(Shown(offer.buttons.close));
        EXPECT_EQ(w.At(Type::BALL, 2005).state, State::LOCKED) << "nothing is selected by the offer";
    }
}

TEST(UnlockNewBall, TheCoinPathPaysOnceSelectsTheBallAndClosesAfterTheUnlockPopup) {
    StoreWorld w;
    w.Coins(200);
    int closed = 0;
    UnlockNewBall& offer = *w.c->popups.unlock.newBall;
    offer.Show(Type::BALL, 2005, [&] { ++closed; });
    w.Run(2);
    offer.OnCoin();
    offer.OnCoin();  // a second tap finds the balance short
    EXPECT_EQ(w.Coins(), 0);
    UnlockIndex& unlock = *w.c->popups.unlock.index;
    ASSERT_TRUE(unlock.states.create);
    EXPECT_EQ(unlock.index, 2005);
    EXPECT_EQ(w.At(Type::BALL, 2005).state, State::SELECTED);
    EXPECT_EQ(closed, 0) << "the offer waits for the unlock popup";
    unlock.OnClose();
    w.Run(1.5);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(offer.states.create);
    EXPECT_EQ(w.Catalogue().GetCurrentIndex(Type::BALL), 2005);
    EXPECT_NE(w.Events().find("NewballCoin"), std::string::npos);
}

TEST(UnlockNewBall, AWatchedVideoUnlocksAndASkippedOneLeavesTheOfferOpen) {
    for (bool watched : {false, true}) {
        StoreWorld w;
        w.Coins(0);
        int closed = 0;
        UnlockNewBall& offer = *w.c->popups.unlock.newBall;
        offer.Show(Type::BALL, 2006, [&] { ++closed; });
        w.Run(2);
        offer.OnVideo();
        if (!watched) Korvo::Application::AdsManager::Instance().RewardedVideoCallBackFail();
        w.Run(5);
        EXPECT_EQ(w.c->popups.unlock.index->states.create, watched);
        EXPECT_EQ(w.At(Type::BALL, 2006).state, watched ? State::SELECTED : State::LOCKED);
        EXPECT_TRUE(offer.states.create) << "open until the unlock popup closes, or still offering";
        if (watched) {
            EXPECT_FALSE(w.c->counter->values.needShowIntAd);
            w.c->popups.unlock.index->OnClose();
            w.Run(1.5);
            EXPECT_EQ(closed, 1);
        }
        EXPECT_EQ(w.Coins(), 0);
    }
}

TEST(UnlockRandom, SelectsALockedCoinOrFlagBallChargingOnlyWhenAsked) {
    for (bool currency : {false, true}) {
        StoreWorld w;
        w.Coins(5000);
        UnlockRandom& random = *w.c->popups.unlock.random;
        random.Show(
            Type::BALL, [] {}, currency);
        Item& item = w.At(Type::BALL, random.index);
        EXPECT_EQ(item.state, State::SELECTED);
        EXPECT_TRUE(item.category == Item::Category::CURRENCY || item.category == Item::Category::FLAG);
        EXPECT_NE(item.index, 2001);
        EXPECT_EQ(w.Coins(), 5000 - (currency ? item.price : 0));
    }
}

TEST(UnlockRandom, WithEverythingOwnedPresentsAnOwnedBallForFree) {
    StoreWorld w;
    w.Catalogue().ForEach([&](Item& i) {
        if (i.type == Type::BALL && i.state == State::LOCKED) i.state = State::NORMAL;
    });
    w.Coins(100);
    UnlockRandom& random = *w.c->popups.unlock.random;
    random.Show(
        Type::BALL, [] {}, false);
    EXPECT_NE(random.index, 2001);
    EXPECT_EQ(w.At(Type::BALL, random.index).state, State::SELECTED);
    EXPECT_EQ(w.Coins(), 100);
}

TEST(UnlockIndex, ClosingInTheFinishStateRefreshesTheFinishScreenAfterTheAction) {
    StoreWorld w;
    w.Play();
    w.Lose(10);
    w.Run(1);
    ASSERT_EQ(w.c->state, Controller::FINISH);
    int state = -1;
    UnlockIndex& unlock = *w.c->popups.unlock.index;
    unlock.Show(2004, Type::BALL, [&] { state = int(w.c->state); });
    EXPECT_EQ(w.At(Type::BALL, 2004).state, State::SELECTED) << "selected at once";
    w.Run(1.5);
    unlock.OnClose();
    w.Run(0.4);
    EXPECT_EQ(state, -1) << "the action waits for the close";
    w.Run(0.3);
    EXPECT_EQ(state, int(Controller::FINISH));
    EXPECT_FALSE(unlock.states.create);
    EXPECT_FALSE(Shown(unlock.buttons.close));
}

TEST(UnlockIndex, APlateIsPresentedWithItsOwnTitleAndPicture) {
    StoreWorld w;
    UnlockIndex& unlock = *w.c->popups.unlock.index;
    unlock.Show(2004, Type::PLATE, [] {});
    w.Run(1.5);
    EXPECT_TRUE(Shown(unlock.element2));
    EXPECT_FALSE(Shown(unlock.element1));
    EXPECT_TRUE(Shown(unlock.texts.title2));
    EXPECT_FALSE(Shown(unlock.texts.title1));
    EXPECT_EQ(w.Catalogue().GetCurrentIndex(Type::PLATE), 2004);
}

}  // namespace
