#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "framework/helpers/NodeTransform.h"
#include "framework/pages/Text.h"
#include "framework/utils/Storage.h"
#include "game/core/BcData.h"
#include "game/store/DisplayStoreSeparator.h"
#include "game/store/StoreScroll.h"
#include "game/store/StoreStudio.h"
#include "game/store/UnlockIndex.h"
#include "platform/ads/AdsManager.h"
#include "tests/game/store/StoreScreenWorld.h"

namespace {

using namespace StoreScreenTest;
using Category = Item::Category;

TEST(StoreScreen, OpensOnTheBallsAndClosesBackToWhereItCameFrom) {
    StoreWorld w;
    ASSERT_EQ(w.c->state, Controller::MENU);
    w.Open();
    EXPECT_EQ(w.c->state, Controller::STORE);
    EXPECT_TRUE(w.Store().states.create);
    EXPECT_TRUE(w.Store().section1->states.create);
    EXPECT_FALSE(w.Store().section2->states.create);
    w.Store().OnSection2();
    EXPECT_FALSE(w.Store().section1->states.create);
    EXPECT_TRUE(w.Store().section2->states.create);
    w.Store().OnClose();
    w.Run(0.5);
    EXPECT_FALSE(w.Store().states.create);
    EXPECT_EQ(w.c->state, Controller::MENU);
}

TEST(StoreScreen, CardsSitInRowsOfFourUnderTheirHeadingsAndEveryItemHasOne) {
    StoreWorld w;
    int cards = 0;
    for (Korvo::Node* n : w.Store().elements->GetElements()) cards += n->states.create;
    EXPECT_EQ(cards, w.Catalogue().GetItemsCount());
    // The social row is the first; the currency heading follows it and its first card below.
    EXPECT_FLOAT_EQ(float(Korvo::Node_Position::GetPositionY(&w.CardOf(Type::BALL, 4001))), 2920);
    EXPECT_FLOAT_EQ(float(Korvo::Node_Position::GetPositionX(&w.CardOf(Type::BALL, 4004))), 330);
    EXPECT_FLOAT_EQ(float(Korvo::Node_Position::GetPositionY(&w.CardOf(Type::BALL, 4005))), 2920 - 280 - 200);
    EXPECT_FLOAT_EQ(float(Korvo::Node_Position::GetPositionX(&w.CardOf(Type::BALL, 2006))), -330);
    EXPECT_FLOAT_EQ(float(Korvo::Node_Position::GetPositionY(&w.CardOf(Type::BALL, 2006))),
                    2920 - 280 - 200 - 280);
    // No heading ever overlaps a card: an open last row keeps its height.
    for (Korvo::Node* h : w.Store().separators->GetElements()) {
        if (!h->states.create) continue;
        for (Korvo::Node* n : w.Store().elements->GetElements()) {
            if (n->GetTransform().GetParent() != h->GetTransform().GetParent()) continue;
            EXPECT_GT(std::abs(Korvo::Node_Position::GetPositionY(n) - Korvo::Node_Position::GetPositionY(h)),
                      100);
        }
    }
}

TEST(StoreScreen, HeadingsNameTheirCategoryAndCountOwnedOfAll) {
    StoreWorld w;
    w.At(Type::BALL, 5006).ChangeState(w.c, State::NORMAL, false);
    w.Open();
    int video = 0, social = 0;
    for (Korvo::Node* n : w.Store().separators->GetElements()) {
        auto* h = dynamic_cast<Entities::DisplayStoreSeparator*>(n);
        if (!h || !h->states.create) continue;
        social += h->category == Category::SOCIAL;
        if (h->category != Category::VIDEO) continue;
        ++video;
        auto* text = h->texts.count->GetGameObject().GetComponent<Engine::UIText>();
        EXPECT_EQ(text->text, "1/5");
    }
    EXPECT_EQ(video, 1);
    EXPECT_EQ(social, 0) << "the social balls come first, with no heading";
}

TEST(StoreScreen, BadgesFollowTheItemsState) {
    struct Case {
        int index;
        State state;
        std::set<std::string> badges;
    } cases[] = {
        {4005, State::SELECTED, {"select", "ball"}},
        {2003, State::NORMAL, {"normal", "ball"}},
        {2003, State::LOCKED, {"normal", "currency"}},
        {4001, State::LOCKED, {"normal", "facebook"}},
        {4002, State::LOCKED, {"normal", "instagram"}},
        {4004, State::LOCKED, {"normal", "youtube"}},
        {5001, State::LOCKED, {"normal", "flag"}},
        {5005, State::LOCKED, {"normal", "video"}},
        {5009, State::LOCKED, {"normal", "mission"}},
        {2001, State::LOCKED, {"normal", "random", "currency"}},
        {2001, State::NORMAL, {"normal", "random", "randomBall"}},
        {2001, State::SELECTED, {"select", "randomBall"}},
    };
    for (const Case& k : cases) {
        StoreWorld w;
        w.Open();
        w.At(Type::BALL, k.index).ChangeState(w.c, k.state, false);
        w.Store().OnUpdateData(false);
        w.Run(1);
        EXPECT_EQ(StoreWorld::Badges(w.CardOf(Type::BALL, k.index)), k.badges)
            << k.index << " " << int(k.state);
    }
}

TEST(StoreScreen, BadgeNumbersAreVideosLeftOrMissionsLeftThenThePrice) {
    Item video;
    video.category = Category::VIDEO;
    video.video = 4;
    Item mission;
    mission.category = Category::MISSION;
    mission.missions = 3;
    mission.price = 300;
    Item coin;
    coin.category = Category::CURRENCY;
    coin.price = 250;
    using Badge = Entities::DisplayStoreElementState;
    EXPECT_EQ(Badge::Number(video, 0), 4);
    EXPECT_EQ(Badge::Number(mission, 2), 1);
    EXPECT_EQ(Badge::Number(mission, 3), 300);
    EXPECT_EQ(Badge::Number(coin, 0), -1) << "a coin badge keeps the price its layout shows";
}

// Each tap rule on the real cards, in the order they are tried.
TEST(StoreScreen, TapRulesInTheirOrder) {
    struct Case {
        const char* what;
        int index;
        int coins;
        Tap tap;
        State after;  // once the unlock popup (if any) has closed
        int coinsAfter;
    } cases[] = {
        {"owned: selected", 4006, 0, Tap::SELECT, State::SELECTED, 0},
        {"locked social: unlocked later", 4002, 0, Tap::SOCIAL, State::SELECTED, 0},
        {"video ball: asks for a video", 5005, 0, Tap::VIDEO, State::LOCKED, 0},
        {"mission ball: waits for missions", 5009, 5000, Tap::WAITING, State::LOCKED, 5000},
        {"coins enough: bought once", 2003, 300, Tap::BUY, State::SELECTED, 50},
        {"coins short: refused", 2004, 249, Tap::SHORT, State::LOCKED, 249},
    };
    for (const Case& k : cases) {
        StoreWorld w(true);  // no video is ever ready
        if (k.index == 4006) w.At(Type::BALL, 4006).ChangeState(w.c, State::NORMAL, false);
        w.Open();
        w.Coins(k.coins);
        Card& card = w.CardOf(Type::BALL, k.index);
        card.Click();
        EXPECT_EQ(card.last, k.tap) << k.what;
        w.Run(1.5);
        if (w.c->popups.unlock.index->states.create) {
            EXPECT_EQ(w.c->popups.unlock.index->index, k.index) << k.what;
            w.c->popups.unlock.index->OnClose();
            w.Run(1);
        }
        EXPECT_EQ(w.At(Type::BALL, k.index).state, k.after) << k.what;
        EXPECT_EQ(w.Coins(), k.coinsAfter) << k.what;
        EXPECT_EQ(w.c->state, Controller::STORE) << k.what;
    }
}

TEST(StoreScreen, SelectingAnOwnedBallLeavesTheOtherBallsNormalAndThePlateAlone) {
    StoreWorld w;
    w.At(Type::BALL, 2003).ChangeState(w.c, State::NORMAL, false);
    w.Open();
    const int plate = w.Catalogue().GetCurrentIndex(Type::PLATE);
    w.CardOf(Type::BALL, 2003).Click();
    EXPECT_EQ(w.Catalogue().GetCurrentIndex(Type::BALL), 2003);
    EXPECT_EQ(w.At(Type::BALL, 4005).state, State::NORMAL);
    EXPECT_EQ(w.Catalogue().GetCurrentIndex(Type::PLATE), plate);
}

TEST(StoreScreen, TappingTheSelectedCardLeavesTheStore) {
    StoreWorld w;
    w.Open();
    w.CardOf(Type::BALL, 4005).Click();
    EXPECT_EQ(w.CardOf(Type::BALL, 4005).last, Tap::LEAVE);
    w.Run(0.6);
    EXPECT_EQ(w.c->state, Controller::MENU);
    EXPECT_EQ(w.At(Type::BALL, 4005).state, State::SELECTED);
}

TEST(StoreScreen, AVideoBallNeedsEveryVideoAndTheLastOneUnlocksIt) {
    StoreWorld w;
    w.Open();
    Item& item = w.At(Type::BALL, 5005);  // two videos
    ASSERT_EQ(item.video, 2);
    Card& card = w.CardOf(Type::BALL, 5005);
    card.Click();
    Korvo::Application::AdsManager::Instance().RewardedVideoCallBackFail();
    w.Run(1);
    EXPECT_EQ(item.video, 2) << "a failed video changes nothing";
    for (int left : {1, 0}) {
        card.Click();
        w.Run(4);
        EXPECT_EQ(item.video, left);
    }
    EXPECT_TRUE(w.c->popups.unlock.index->states.create) << "the last video opens the unlock popup";
    EXPECT_EQ(item.state, State::SELECTED);
    w.c->popups.unlock.index->OnClose();
    w.Run(1);
    EXPECT_EQ(item.state, State::SELECTED);
    EXPECT_EQ(Korvo::Storage::GetInt("store.element.1.5005.video", -1), 0);
    EXPECT_NE(w.Events().find("StoreVideoBall"), std::string::npos);
}

TEST(StoreScreen, TheFreeCoinsVideoPaysFiftyOrShakesTheButton) {
    for (bool watched : {false, true}) {
        StoreWorld w;
        w.Open();
        const int coins = w.Coins();
        w.Store().OnVideo();
        if (!watched) Korvo::Application::AdsManager::Instance().RewardedVideoCallBackFail();
        w.Run(watched ? 6 : 1);
        EXPECT_EQ(w.Coins(), coins + (watched ? Screens::Store::kVideoCoins : 0));
    }
}

TEST(StoreScreen, OpeningScrollsToTheSelectedBallWithinTheList) {
    StoreWorld w;
    w.At(Type::BALL, 5012).ChangeState(w.c, State::SELECTED, false);
    w.Open();
    StoreScroll& scroll = *w.Store().scroll1;
    EXPECT_GT(scroll.limit, 0);
    EXPECT_FLOAT_EQ(scroll.Position(), scroll.limit) << "the last row: as far as the list goes";
    w.At(Type::BALL, 4001).ChangeState(w.c, State::SELECTED, false);
    w.Store().OnSection1();
    w.Run(1);
    EXPECT_FLOAT_EQ(scroll.Position(), 0);
}

TEST(StoreScreen, OwnedBallCardsGetTheirPicturesDrawnAndTheSelectedOneTurns) {
    StoreWorld w;
    w.Open();
    StoreStudio& studio = *w.Store().studio;
    Card& selected = w.CardOf(Type::BALL, 4005);
    ASSERT_GE(selected.slot, 0);
    EXPECT_TRUE(studio.Get(selected.slot).spinning);
    EXPECT_EQ(studio.Get(selected.slot).index, 4005);
    EXPECT_FALSE(studio.Get(selected.slot).dirty) << "drawn since the store opened";
    int shots = 0;
    for (int i = 0; i < 30; ++i) {
        w.runtime.Step();
        shots += studio.shots;
    }
    EXPECT_EQ(shots, 30 / StoreStudio::kSpinEvery)
        << "the one turning ball, a few times a second, the rest still";
    w.Store().OnClose();
    w.Run(1);
    EXPECT_EQ(studio.shots, 0) << "nothing is drawn while the store is closed";
}

TEST(StoreScreen, AnUnlockPopupOutsideTheStoreGetsItsBallDrawnAndStopsTheStudioWhenItCloses) {
    StoreWorld w;
    ASSERT_EQ(w.c->state, Controller::MENU) << "the store has not been opened";
    StoreStudio& studio = *w.Store().studio;
    Popups::UnlockIndex& popup = *w.c->popups.unlock.index;
    popup.Show(4006, Type::BALL, [] {});
    int shots = 0;
    for (int i = 0; i < 30; ++i) {
        w.runtime.Step();
        shots += studio.shots;
    }
    EXPECT_GT(shots, 0) << "the wheel and the calendar show this popup with the store closed";
    EXPECT_EQ(studio.Get(popup.slot).index, 4006);
    popup.OnClose();
    w.Run(2);
    EXPECT_EQ(studio.shots, 0) << "nothing is drawn once the popup has gone";
}

}  // namespace
