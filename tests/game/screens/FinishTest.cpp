#include <gtest/gtest.h>

#include <vector>

#include "framework/helpers/NodeColor.h"
#include "framework/helpers/NodeTransform.h"
#include "framework/pages/Button.h"
#include "framework/pages/Text.h"
#include "framework/utils/Storage.h"
#include "game/core/Environment.h"
#include "game/screens/CurrencyMission.h"
#include "game/screens/CurrencyPromotion.h"
#include "game/screens/Finish.h"
#include "game/store/ConStore.h"
#include "game/store/UnlockIndex.h"
#include "game/store/UnlockNewBall.h"
#include "game/store/UnlockRandom.h"
#include "platform/ads/AdsManager.h"
#include "platform/i18n/I18NManager.h"
#include "tests/game/screens/PlayWorld.h"

namespace {

using namespace PlayTest;
using Korvo::Node_Position;
using Screens::Finish;

// A lost run with no revive (score under 200) ends on the finish screen at once, once the
// player has declined the new ball it may offer.
void LoseToFinish(PlayWorld& w) {
    w.Lose(50);
    // A mission completed on the way is paid first; its popup leads on to the finish.
    if (Popups::CurrencyMission* reward = w.c->popups.currency.mission; reward && reward->states.create) {
        for (int i = 0; i < 300 && !reward->buttons.close->IsInteractable(); ++i) w.runtime.Step();
        reward->buttons.close->Click();
        w.Run(0.6);
    }
    if (w.c->popups.unlock.newBall->states.create) {
        w.c->popups.unlock.newBall->OnClose();
        w.Run(0.6 + 2.6);  // the offer closes, then the interstitial after a lost run
    }
    w.Run(0.1);
}

TEST(Finish, TheCoinVideoIsOfferedEveryNthFinishAfterARun) {
    struct Case {
        int every;
        std::vector<bool> offered;  // finishes 1..6
    } cases[] = {
        {1, {true, true, true, true, true, true}},
        {3, {false, false, true, false, false, true}},
    };
    for (const Case& k : cases) {
        PlayWorld w;
        Finish& f = *w.c->screens.finish;
        f.counterVideoButton = k.every;
        w.Play();
        for (size_t i = 0; i < k.offered.size(); ++i) {
            LoseToFinish(w);
            ASSERT_EQ(w.c->state, Controller::FINISH) << "finish " << i + 1;
            EXPECT_EQ(f.buttons.video->states.create, k.offered[i])
                << "every " << k.every << ", finish " << i + 1;
            f.OnRestart();
            w.Run(0.7);
            ASSERT_EQ(w.c->state, Controller::GAME);
        }
    }
}

TEST(Finish, AReturnFromTheStoreDrawsTheOfferAgainWithoutAdvancingTheCount) {
    PlayWorld w;
    Finish& f = *w.c->screens.finish;
    w.Play();
    LoseToFinish(w);
    int counted = f.counterVideoButtonElapsed;
    f.Hide([&] { w.c->ChangeState(Controller::STORE, 0); });
    w.Run(0.4);
    ASSERT_EQ(w.c->state, Controller::STORE);
    w.c->ChangeState(Controller::NONE, 0);
    w.Run(0.2);
    EXPECT_EQ(w.c->state, Controller::FINISH);
    EXPECT_TRUE(f.states.create);
    EXPECT_EQ(f.counterVideoButtonElapsed, counted);
}

TEST(Finish, RestartAndHomeHideThenFlashThenStartAfresh) {
    struct Case {
        void (Finish::*handler)();
        Controller::State target;
    } cases[] = {{&Finish::OnRestart, Controller::GAME}, {&Finish::OnMore, Controller::MENU}};
    for (Case k : cases) {
        PlayWorld w;
        w.Play();
        LoseToFinish(w);
        Korvo::Node* flash = w.c->environment->foreground;
        (w.c->screens.finish->*k.handler)();
        w.Run(0.35);
        EXPECT_EQ(w.c->state, Controller::FINISH) << "the hide first";
        EXPECT_TRUE(flash->states.create);
        w.Run(0.2);
        EXPECT_EQ(w.c->state, k.target);
        EXPECT_EQ(w.c->p, Controller::FINISH) << "so the counters and the course start afresh";
        w.Run(0.3);
        EXPECT_FALSE(flash->states.create);
    }
}

TEST(Finish, TheRestartButtonReadsNextOnlyAfterAWonLevel) {
    struct Case {
        bool won, endless;
        const char* key;
    } cases[] = {{false, false, "RESTART"}, {true, false, "NEXT"}, {false, true, "RESTART"}};
    for (Case k : cases) {
        PlayWorld w;
        if (k.endless) w.c->screens.menu->OnEndless();
        w.Play();
        if (k.won) {
            w.c->ChangeState(Controller::GAMEWIN, 0);
            w.Run(1);
            // The level's ball is presented first.
            if (w.c->popups.unlock.index->states.create) w.c->popups.unlock.index->OnClose();
            w.Run(2.6);  // the interstitial after a won level
        } else {
            LoseToFinish(w);
        }
        ASSERT_EQ(w.c->state, Controller::FINISH);
        EXPECT_EQ(w.c->screens.finish->texts.btnRestart->components.text->text,
                  I18NManager::Instance().GetValue(k.key));
    }
}

TEST(Finish, AfterADeclinedReviveTheScoreAndItsPanelAreInPlaceAtOnce) {
    PlayWorld w;
    w.Play();
    w.Lose(600);
    ASSERT_EQ(w.c->state, Controller::REVIVE);
    w.c->ChangeState(Controller::FINISH, 0);
    w.Run(0.05);
    Finish& f = *w.c->screens.finish;
    ASSERT_TRUE(f.states.create);
    EXPECT_FLOAT_EQ(Node_Position::GetPositionY(f.texts.score), -500);
    EXPECT_FLOAT_EQ(Node_Position::GetPositionY(f.score), -600);
    EXPECT_FLOAT_EQ(Korvo::Node_Color::GetFade(f.score), 1);
}

TEST(Finish, TheCoinVideoPaysFiftyAndMakesWayForRatingOrShakesWhenItFails) {
    for (bool watched : {false, true}) {
        PlayWorld w;
        Finish& f = *w.c->screens.finish;
        f.counterVideoButton = 1;
        w.Play();
        LoseToFinish(w);
        w.Run(1);
        ASSERT_TRUE(f.buttons.video->states.create);
        int coins = w.c->counter->values.currency;
        double y = Node_Position::GetPositionY(f.buttons.video);
        f.buttons.video->Click();
        if (!watched) Korvo::Application::AdsManager::Instance().RewardedVideoCallBackFail();
        w.Run(watched ? 3.5 : 0.5);
        EXPECT_EQ(w.c->counter->values.currency, coins + (watched ? Finish::kVideoCoins : 0));
        EXPECT_EQ(f.buttons.video->states.create, !watched);
        EXPECT_EQ(f.buttons.rate->states.create, watched);
        if (watched) {
            w.Run(1.2);
            EXPECT_NEAR(Node_Position::GetPositionY(f.buttons.rate), y, 1) << "risen to where the video was";
        } else {
            EXPECT_NEAR(Node_Position::GetPositionY(f.buttons.video), y, 1) << "still offered, in place";
        }
    }
}

TEST(Finish, AWatchedCoinVideoPaysItsFiftyThroughTheCoinRewardPopup) {
    PlayWorld w;
    Finish& f = *w.c->screens.finish;
    Popups::CurrencyPromotion& popup = *w.c->popups.currency.promotion;
    f.counterVideoButton = 1;
    w.Play();
    LoseToFinish(w);
    w.Run(1);
    ASSERT_TRUE(f.buttons.video->states.create);
    const int coins = w.c->counter->values.currency;
    f.buttons.video->Click();
    for (int i = 0; i < 600 && !popup.states.create; ++i) w.runtime.Step();
    ASSERT_TRUE(popup.states.create) << "the coin reward popup opens for the watched video";
    EXPECT_EQ(popup.value, Finish::kVideoCoins);
    EXPECT_EQ(popup.text->components.text->text, "+" + std::to_string(Finish::kVideoCoins));
    EXPECT_EQ(w.c->counter->values.currency, coins) << "the popup pays, as its coins fly";
    EXPECT_TRUE(f.buttons.rate->states.create) << "the rate button still takes the video's place";
    w.Run(0.6);
    EXPECT_TRUE(popup.Granted());
    EXPECT_EQ(w.c->counter->values.currency, coins + Finish::kVideoCoins);
    EXPECT_EQ(Korvo::Storage::GetInt(BcData::kCurrency), coins + Finish::kVideoCoins) << "and saved";
    w.Run(2.5);
    EXPECT_FALSE(popup.states.create) << "it closes by itself";
    EXPECT_EQ(w.c->state, Controller::FINISH);
    EXPECT_EQ(w.c->counter->values.currency, coins + Finish::kVideoCoins) << "paid once";
    const std::string events = w.Events();
    const size_t event = events.find(AdsManager::FINISH_COIN);
    EXPECT_NE(event, std::string::npos) << events;
    EXPECT_EQ(events.find(AdsManager::FINISH_COIN, event + 1), std::string::npos) << "reported once";
}

TEST(Finish, TheBottomRowKeepsItsPlacesWithOrWithoutFacebook) {
    // Facebook, store and home at -170, 0 and 170, rising by 200 from -530 after 0.2, 0.3 and
    // 0.4 s; without Facebook its place stays empty. A return from the store shows the screen
    // again with a new coin flip for Facebook.
    PlayWorld w;
    Finish& f = *w.c->screens.finish;
    w.Play();
    LoseToFinish(w);
    bool seen[2] = {false, false};
    for (int show = 0; show < 24 && !(seen[0] && seen[1]); ++show) {
        f.Hide([&] { w.c->ChangeState(Controller::STORE, 0); });
        w.Run(0.4);
        ASSERT_EQ(w.c->state, Controller::STORE);
        w.c->ChangeState(Controller::NONE, 0);
        for (int i = 0; i < 60 && !f.states.create; ++i) w.runtime.Step();
        ASSERT_TRUE(f.states.create);
        const bool facebook = f.buttons.facebook->states.create;
        SCOPED_TRACE(facebook ? "with Facebook" : "without Facebook");
        seen[facebook] = true;
        w.Run(0.35);
        if (facebook) {
            EXPECT_GT(Node_Position::GetPositionY(f.buttons.facebook), -529);
        }
        EXPECT_GT(Node_Position::GetPositionY(f.buttons.store), -529) << "the store rises after 0.3 s";
        EXPECT_FLOAT_EQ(Node_Position::GetPositionY(f.buttons.more), -530) << "home after 0.4 s";
        w.Run(1.5);
        struct Place {
            Korvo::Entities::Button* button;
            double x;
        } places[] = {{f.buttons.facebook, -170}, {f.buttons.store, 0}, {f.buttons.more, 170}};
        for (const Place& p : places) {
            if (p.button == f.buttons.facebook && !facebook) continue;
            ASSERT_TRUE(p.button->states.create) << p.x;
            EXPECT_FLOAT_EQ(Node_Position::GetPositionX(p.button), p.x);
            EXPECT_NEAR(Node_Position::GetPositionY(p.button), -330, 1) << p.x;
        }
    }
    EXPECT_TRUE(seen[0] && seen[1]) << "both coin flips came up";
}

}  // namespace

namespace {

// What a text node shows now.
std::string Shown(const Korvo::Entities::Text* text) {
    return text && text->components.text ? text->components.text->text : std::string();
}

}  // namespace

TEST(Finish, TheRandomBallShowsItsPriceAndChargesThatPriceForABallOfIt) {
    // Balances that pay for the cheapest coin ball only, some of them, and all of them.
    for (int balance : {250, 600, 5000}) {
        PlayWorld w;
        Finish& f = *w.c->screens.finish;
        w.Play();
        LoseToFinish(w);
        ConStore& store = *w.c->controllers.store;
        std::vector<int> shown;
        for (int round = 0; round < 4; ++round) {
            w.c->counter->values.currency = balance;
            Korvo::Entities::Button* offer = nullptr;
            for (int i = 0; i < 100 && offer != f.buttons.unlock1; ++i) offer = f.ChooseOffer();
            ASSERT_EQ(offer, f.buttons.unlock1) << balance;
            const int price = f.offeredPrice;
            EXPECT_GE(price, 0) << balance;
            EXPECT_LE(price, balance) << "only a price the balance pays is offered";
            EXPECT_EQ(Shown(f.texts.unlockPrice), std::to_string(price)) << balance;
            shown.push_back(price);
            f.OnUnlock1();
            EXPECT_EQ(w.c->counter->values.currency, balance - price) << "charged the price shown";
            const Item* ball = store.GetItemByIndex(Item::Type::BALL, w.c->popups.unlock.random->index);
            ASSERT_NE(ball, nullptr) << balance;
            EXPECT_EQ(ball->price, price) << "a ball of the price it showed";
            EXPECT_TRUE(ball->Owned()) << balance;
            w.Run(1);
            w.c->popups.unlock.random->OnClose();
            w.Run(1);
        }
        if (balance == 5000) {
            EXPECT_NE(shown[0], shown[1]) << "the offers go through the prices the balance pays";
        }
    }
}

TEST(Finish, TheCoinVideoSaysWhatItGives) {
    PlayWorld w;
    Finish& f = *w.c->screens.finish;
    f.counterVideoButton = 1;
    w.Play();
    LoseToFinish(w);
    w.Run(1);
    ASSERT_TRUE(f.buttons.video->states.create);
    EXPECT_EQ(Shown(f.texts.videoCoins), "+" + std::to_string(Finish::kVideoCoins));
}

TEST(Finish, TheRateButtonThanksThePlayerAndOpensTheHttpsRatingPage) {
    PlayWorld w;
    Finish& f = *w.c->screens.finish;
    const auto& overlay = w.runtime.GetPhone()->Overlay();
    w.Play();
    LoseToFinish(w);
    EXPECT_FALSE(overlay.IsThanksShowing());
    f.OnRate();
    EXPECT_TRUE(overlay.IsThanksShowing());
    EXPECT_EQ(overlay.thanksLabel->text, "THANK YOU FOR PLAYING!");
    ASSERT_EQ(w.opened.size(), 1u);
    EXPECT_EQ(w.opened[0][1].rfind("https://", 0), 0u) << w.opened[0][1];
    w.Run(3);
    EXPECT_FALSE(overlay.IsThanksShowing()) << "it goes by itself";
}
