// The catalogue: restore, selection, counts, the random choice, the plate of a level and the
// level rewards.
#include <gtest/gtest.h>

#include <set>

#include "framework/utils/Storage.h"
#include "tests/game/store/StoreWorld.h"

namespace StoreTest {
namespace {

using Korvo::Storage;

// Stored values replace the document's only once a state of 1 or more was stored.
TEST(ConStoreTest, RestoreTakesStoredValuesOnlyAfterAStoredState) {
    struct Case {
        const char* what;
        int index;                   // a video ball: 5005 LOCKED with 2 videos, 5006 NORMAL
        int state, missions, video;  // stored; state -1: nothing stored
        State expectState;
        int expectMissions, expectVideo;
    };
    const Case cases[] = {
        {"never stored", 5005, -1, 0, 0, State::LOCKED, 0, 2},
        {"state 0 stored", 5005, 0, 4, 0, State::LOCKED, 0, 2},
        {"one video watched", 5005, 3, 0, 1, State::LOCKED, 0, 1},
        {"unlocked", 5005, 2, 0, 0, State::SELECTED, 0, 0},
        {"stored LOCKED over a NORMAL document", 5006, 3, 4, 7, State::LOCKED, 4, 7},
        {"not a state of ours", 5005, 9, 4, 0, State::LOCKED, 0, 2},
    };
    for (const Case& c : cases) {
        StoreWorld w(SmallDocument(), [&] {
            const std::string key = "store.element.1." + std::to_string(c.index) + ".";
            if (c.state >= 0) Storage::SetInt(key + "state", c.state);
            Storage::SetInt(key + "missions", c.missions);
            Storage::SetInt(key + "video", c.video);
        });
        const Item& item = w.Ball(c.index);
        EXPECT_EQ(item.state, c.expectState) << c.what;
        EXPECT_EQ(item.missions, c.expectMissions) << c.what;
        EXPECT_EQ(item.video, c.expectVideo) << c.what;
        EXPECT_EQ(w.Selected(Type::BALL), 1) << c.what;
    }
}

// Stored states written under another document still leave one selected item per type, the
// player's own choice first; keys of items the document no longer has are left alone.
TEST(ConStoreTest, RestoreKeepsOneSelectedPerType) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> stored;  // ball index, state
        int selected;
    };
    const Case cases[] = {
        {"as shipped", {}, 4005},
        {"the player's choice", {{2003, 2}, {4005, 1}}, 2003},
        {"a newer document's default", {{2004, 2}}, 2004},
        {"choice dropped from the document", {{9999, 2}, {4005, 1}}, 4005},
        {"dropped, shipped ball not owned", {{9999, 2}, {4005, 3}, {5006, 1}, {5001, 1}}, 5001},
        {"two choices stored", {{2004, 2}, {5001, 2}, {4005, 1}}, 2004},
    };
    for (const Case& c : cases) {
        StoreWorld w(SmallDocument(), [&] {
            for (auto [index, state] : c.stored)
                Storage::SetInt("store.element.1." + std::to_string(index) + ".state", state);
        });
        EXPECT_EQ(w.con->GetCurrentIndex(Type::BALL), c.selected) << c.what;
        EXPECT_EQ(w.Selected(Type::BALL), 1) << c.what;
        EXPECT_EQ(w.con->GetCurrentIndex(Type::PLATE), 2002) << c.what;
        w.Ball(2004).ChangeState(w.controller, State::SELECTED, false);
        for (auto [index, state] : c.stored)
            if (index == 9999) {
                EXPECT_EQ(Storage::GetInt("store.element.1.9999.state"), state) << c.what;
            }
    }
}

TEST(ConStoreTest, SelectingKeepsOneSelectedPerTypeAndFlushesOnce) {
    TempDir save;
    StoreWorld w(SmallDocument(), {}, Engine::Store::Open(save.path));
    w.Ball(2003).ChangeState(w.controller, State::SELECTED, false);
    EXPECT_EQ(w.Ball(2003).state, State::SELECTED);
    EXPECT_EQ(w.Ball(4005).state, State::NORMAL);
    EXPECT_EQ(w.Plate(2002).state, State::SELECTED);
    EXPECT_FALSE(w.Progress().HasPendingWrites());
    EXPECT_EQ(Storage::GetInt("store.element.1.2003.state"), 2);
    EXPECT_EQ(Storage::GetInt("store.element.1.4005.state"), 1);
    EXPECT_FALSE(w.Progress().HasPendingWrites());

    // Inside a larger change nothing is flushed, not even the deselection it causes: the
    // database still holds 2003 as selected until the outer change flushes.
    auto onDisk = [&](const char* key) { return Engine::Store::Open(save.path)->GetInt(key, 0); };
    EXPECT_EQ(onDisk("store.element.1.2003.state"), 2);
    w.Ball(5006).ChangeState(w.controller, State::SELECTED, true);
    EXPECT_TRUE(w.Progress().HasPendingWrites());
    EXPECT_EQ(Storage::GetInt("store.element.1.2003.state"), 1);
    EXPECT_EQ(onDisk("store.element.1.2003.state"), 2);
    Storage::Save();
    EXPECT_EQ(onDisk("store.element.1.2003.state"), 1);

    for (int index : {2004, 5001, 2001, 4005}) {
        w.Ball(index).ChangeState(w.controller, State::SELECTED, false);
        EXPECT_EQ(w.Selected(Type::BALL), 1);
        EXPECT_EQ(w.con->GetCurrentIndex(Type::BALL), index);
    }
    EXPECT_EQ(w.Selected(Type::PLATE), 1);
}

TEST(ConStoreTest, ALevelSelectsItsPlate) {
    const std::pair<int, int> cases[] = {{0, 2002}, {1, 2002},  {2, 2003},  {5, 2006},
                                         {6, 2002}, {11, 2002}, {-4, 2002}, {24, 2005}};
    for (auto [level, plate] : cases) {
        StoreWorld w;
        w.con->UsePlantByLv(level);
        EXPECT_EQ(w.con->GetCurrentIndex(Type::PLATE), plate) << level;
        EXPECT_EQ(w.Selected(Type::PLATE), 1) << level;
        EXPECT_EQ(w.con->GetCurrentIndex(Type::BALL), 4005) << level;
    }
}

TEST(ConStoreTest, RandomChoiceNeverTakesTheRandomBall) {
    StoreWorld w;
    auto draws = [&](bool state) {
        std::set<int> seen;
        for (int i = 0; i < 300; ++i) seen.insert(w.con->GetRandomIndex(Type::BALL, state));
        return seen;
    };
    // Owned: the shipped ball and the owned video ball, also while the random ball is in use.
    EXPECT_EQ(draws(true), (std::set<int>{4005, 5006}));
    w.Ball(2001).ChangeState(w.controller, State::SELECTED, false);
    EXPECT_EQ(draws(true), (std::set<int>{4005, 5006}));
    // To be won: locked coin and flag balls only.
    EXPECT_EQ(draws(false), (std::set<int>{2003, 2004, 5001}));
    for (int index : {2003, 2004, 5001}) w.Ball(index).ChangeState(w.controller, State::NORMAL, false);
    EXPECT_EQ(draws(false), (std::set<int>{2003, 2004, 4005, 5001, 5006}));
    EXPECT_EQ(w.con->GetRandomIndex(Type::NONE, true), 0);
    std::set<int> plates;
    for (int i = 0; i < 100; ++i) plates.insert(w.con->GetRandomIndex(Type::PLATE, false));
    EXPECT_EQ(plates, (std::set<int>{2003, 2004, 2005, 2006}));
}

TEST(ConStoreTest, UnlockableCounts) {
    struct Case {
        Type type;
        bool currency;
        int coins, count;
    };
    // Balls: 2003 (100) and 2004 (300) for coins, mission ball 5009 (50, no missions needed);
    // not the social, flag, video or random balls, nor 5010 (3 missions). Plates: four at 100.
    const Case cases[] = {
        {Type::BALL, false, 0, 3},  {Type::BALL, true, 0, 0},   {Type::BALL, true, 99, 1},
        {Type::BALL, true, 100, 2}, {Type::BALL, true, 300, 3}, {Type::PLATE, false, 0, 4},
        {Type::PLATE, true, 99, 0}, {Type::NONE, false, 0, 7},  {Type::NONE, true, 100, 6},
    };
    StoreWorld w;
    for (const Case& c : cases) {
        w.counter->values.currency = c.coins;
        EXPECT_EQ(w.con->GetCurrencyItemsCount(c.type, c.currency), c.count)
            << int(c.type) << " " << c.currency << " " << c.coins;
    }
    w.Ball(2003).ChangeState(w.controller, State::SELECTED, false);
    w.counter->values.currency = 1000;
    EXPECT_EQ(w.con->GetCurrencyItemsCount(Type::BALL, true), 2);
}

TEST(ConStoreTest, ItemCountsAndLookups) {
    StoreWorld w;
    EXPECT_EQ(w.con->GetItemsCount(), 15);
    EXPECT_EQ(w.con->GetItemsCount(Type::BALL, Category::VIDEO), 2);
    EXPECT_EQ(w.con->GetItemsCount(Type::BALL, Category::VIDEO, true), 1);
    EXPECT_EQ(w.con->GetItemsCount(Type::BALL, Category::VIDEO, false), 1);
    EXPECT_EQ(w.con->GetItemsCount(Type::PLATE, Category::CURRENCY, true), 1);
    w.Ball(5005).ChangeState(w.controller, State::SELECTED, false);
    EXPECT_EQ(w.con->GetItemsCount(Type::BALL, Category::VIDEO, true), 2);
    EXPECT_EQ(w.con->GetItemsCount(Type::BALL, Category::VIDEO, false), 0);

    // Type and index together name an item.
    ASSERT_NE(w.con->GetItemByIndex(Type::PLATE, 2003), nullptr);
    EXPECT_EQ(w.con->GetItemByIndex(Type::PLATE, 2003)->type, Type::PLATE);
    EXPECT_EQ(w.con->GetItemByIndex(Type::BALL, 2003)->type, Type::BALL);
    EXPECT_EQ(w.con->GetItemByIndex(Type::BALL, 9999), nullptr);
    w.con->ForEach([&](Item& i) { i.state = i.state == State::SELECTED ? State::NORMAL : i.state; });
    EXPECT_EQ(w.con->GetCurrentIndex(Type::BALL), 0);
}

TEST(ConStoreTest, LevelRewardsWithoutPopups) {
    StoreWorld w;
    EXPECT_FALSE(w.con->UnLock(Type::BALL, 4005));  // owned
    EXPECT_FALSE(w.con->UnLock(Type::BALL, 9999));
    EXPECT_FALSE(w.con->ShowNewBallUnlock(5006));
    EXPECT_FALSE(w.con->ShowNewBallUnlock(2006));  // no such ball
    EXPECT_FALSE(Storage::GetInt("store.element.1.4005.state"));
    // Nothing to present it, but the ball is still given; an offer waits for its popup.
    EXPECT_FALSE(w.con->UnLock(Type::BALL, 2003));
    EXPECT_EQ(w.Ball(2003).state, State::SELECTED);
    EXPECT_FALSE(w.con->ShowNewBallUnlock(2004));
    EXPECT_EQ(w.Ball(2004).state, State::LOCKED);
}

TEST(ConStoreTest, LevelRewardsThroughPopupsContinueToTheFinish) {
    StoreWorld w;
    auto& index = w.AddPopup<RecordingUnlockIndex>("UnlockIndex");
    auto& offer = w.AddPopup<RecordingUnlockNewBall>("UnlockNewBall");
    w.controller->popups.unlock.index = &index;
    w.controller->popups.unlock.newBall = &offer;

    EXPECT_FALSE(w.con->UnLock(Type::BALL, 4005));
    EXPECT_TRUE(w.con->UnLock(Type::BALL, 2003));
    EXPECT_EQ(index.shown, (std::vector<std::pair<int, Type>>{{2003, Type::BALL}}));
    // The player picks another ball while the popup is up; its closing selects 2003 again.
    w.Ball(5006).ChangeState(w.controller, State::SELECTED, false);
    EXPECT_NE(w.controller->state, Controller::FINISH);
    index.OnClose();
    EXPECT_EQ(w.con->GetCurrentIndex(Type::BALL), 2003);
    EXPECT_EQ(w.controller->state, Controller::FINISH);

    EXPECT_FALSE(w.con->ShowNewBallUnlock(2003));
    EXPECT_TRUE(w.con->ShowNewBallUnlock(2004));
    EXPECT_EQ(offer.shown, (std::vector<std::pair<int, Type>>{{2004, Type::BALL}}));
    EXPECT_EQ(w.Ball(2004).state, State::LOCKED);  // the offer itself selects nothing
    w.controller->ChangeState(Controller::MENU, 0);
    offer.OnClose();
    EXPECT_EQ(w.controller->state, Controller::FINISH);
}

// After a won level, with L the level reached: L 2 gives ball 2003, L 3 to 23 offer ball
// L + 2001, from 24 on nothing; every win selects the level's plate.
TEST(ConStoreTest, RouteAfterAWonLevel) {
    struct Case {
        int reached;
        bool withOffer;
        int offered;  // 0: none
        int ball;     // in use after the route
        int plate;
    };
    const Case cases[] = {
        {2, true, 0, 2003, 2003},  {2, false, 0, 2003, 2003}, {3, true, 2004, 4005, 2004},
        {3, false, 0, 4005, 2004}, {6, true, 0, 4005, 2002},  {24, true, 0, 4005, 2005},
    };
    for (const Case& c : cases) {
        StoreWorld w;
        RecordingUnlockNewBall* offer = nullptr;
        if (c.withOffer) {
            offer = &w.AddPopup<RecordingUnlockNewBall>("UnlockNewBall");
            w.controller->popups.unlock.newBall = offer;
        }
        w.Run(0.2);
        w.counter->values.level = c.reached - 1;
        w.controller->ChangeState(Controller::GAMEWIN, 0);
        w.Run(2);
        const bool shown = offer && !offer->shown.empty();
        EXPECT_EQ(shown ? offer->shown[0].first : 0, c.offered) << c.reached;
        EXPECT_EQ(w.controller->state, shown ? Controller::GAMEWIN : Controller::FINISH) << c.reached;
        if (shown) {
            offer->OnClose();
            EXPECT_EQ(w.controller->state, Controller::FINISH) << c.reached;
        }
        EXPECT_EQ(w.con->GetCurrentIndex(Type::BALL), c.ball) << c.reached;
        EXPECT_EQ(w.con->GetCurrentIndex(Type::PLATE), c.plate) << c.reached;
    }
}

TEST(ConStoreTest, TheRunUsesTheSelectedBall) {
    StoreWorld w;
    w.environment->UpdateIndexes();
    EXPECT_EQ(w.environment->index.ball, 4005);
    w.Ball(2001).ChangeState(w.controller, State::SELECTED, false);
    std::set<int> balls;
    for (int i = 0; i < 100; ++i) {
        w.environment->UpdateIndexes();
        EXPECT_EQ(w.environment->index.selectBall, 2001);
        balls.insert(w.environment->index.ball);
    }
    EXPECT_EQ(balls, (std::set<int>{4005, 5006}));
}

// What was bought and selected comes back from progress.db after a restart.
TEST(ConStoreTest, ARestartRestoresFromTheSaveFolder) {
    TempDir save;
    {
        StoreWorld w(SmallDocument(), {}, Engine::Store::Open(save.path));
        w.Ball(2004).ChangeState(w.controller, State::SELECTED, false);
        w.Ball(5005).video = 1;
        w.Ball(5005).Save(false);
        w.con->UsePlantByLv(4);
    }
    StoreWorld w(SmallDocument(), {}, Engine::Store::Open(save.path));
    EXPECT_EQ(w.con->GetCurrentIndex(Type::BALL), 2004);
    EXPECT_EQ(w.Ball(4005).state, State::NORMAL);
    EXPECT_EQ(w.Ball(5005).video, 1);
    EXPECT_EQ(w.con->GetCurrentIndex(Type::PLATE), 2005);
    EXPECT_EQ(w.Plate(2002).state, State::NORMAL);
}

}  // namespace
}  // namespace StoreTest
