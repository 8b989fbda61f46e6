// The store and the unlock popups in every language: each text stays inside its rectangle and
// every character it shows is in a loaded font, with the headings and badges as code fills them.
#include <gtest/gtest.h>

#include "engine/ui/TextCheck.h"
#include "game/core/BcData.h"
#include "game/store/StoreScroll.h"
#include "game/store/UnlockIndex.h"
#include "game/store/UnlockNewBall.h"
#include "game/store/UnlockRandom.h"
#include "platform/i18n/I18NManager.h"
#include "tests/game/store/StoreScreenWorld.h"

namespace {

using namespace StoreScreenTest;

const char* const kLanguages[] = {"English",  "Chinese", "ChineseZh", "French",  "German",   "Portuguese",
                                  "Romanian", "Russian", "Spanish",   "Turkish", "Ukrainian"};

class StoreTextFit : public ::testing::TestWithParam<const char*> {
protected:
    void Check(PlayTest::PlayWorld& w, const char* page) {
        Engine::UI::TextCheck check(w.runtime.GetUI().GetFonts());
        const auto all = check.Run(w.runtime.GetScene(), w.runtime.GetUI().GetLayout());
        checked += all.size();
        for (const auto& r : all)
            if (!r.Fine()) ADD_FAILURE() << GetParam() << ", " << page << ": " << r.Describe();
    }
    size_t checked = 0;
};

TEST_P(StoreTextFit, TheStoreAndItsPopupsFitTheirTexts) {
    PlayTest::PlayWorld w(false, GetParam());
    ASSERT_EQ(I18NManager::Instance().Language(), GetParam());
    Controller& c = *w.c;
    ConStore& store = *c.controllers.store;
    // Every kind of badge on view: owned, selected, locked by coins, flag, video, mission, social.
    store.GetItemByIndex(Type::BALL, 2003)->ChangeState(&c, State::NORMAL, false);
    c.counter->values.currency = 99999;
    c.ChangeState(Controller::STORE, 0);
    w.Run(1.5);
    Check(w, "store, balls");
    c.screens.store->scroll1->Wheel(-100);
    w.Run(0.5);
    Check(w, "store, balls at the end");
    c.screens.store->OnSection2();
    w.Run(1);
    Check(w, "store, plates");
    c.popups.unlock.index->Show(2004, Type::PLATE, [] {});
    w.Run(1.8);
    Check(w, "unlock, plate");
    c.popups.unlock.index->OnClose();
    w.Run(0.6);
    c.popups.unlock.newBall->Show(Type::BALL, 2010, [] {});
    w.Run(1.8);
    Check(w, "new ball for coins");
    c.popups.unlock.newBall->OnClose();
    w.Run(0.6);
    c.counter->values.currency = 0;
    c.popups.unlock.newBall->Show(Type::BALL, 2011, [] {});
    w.Run(1.8);
    Check(w, "new ball for a video");
    c.popups.unlock.newBall->OnClose();
    w.Run(0.6);
    c.popups.unlock.random->Show(
        Type::BALL, [] {}, false);
    w.Run(1.8);
    Check(w, "random ball");
    EXPECT_GT(checked, 100u) << "the walk saw the store's texts";
}

INSTANTIATE_TEST_SUITE_P(Languages, StoreTextFit, ::testing::ValuesIn(kLanguages),
                         [](const auto& p) { return std::string(p.param); });

}  // namespace
