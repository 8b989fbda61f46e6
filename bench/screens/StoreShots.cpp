// Walks the real game scene through the store and the unlock popups at 540 x 960 and writes a
// picture of each: the balls, the balls scrolled, the plates, a ball and a plate unlocked, the
// new-ball offer for coins and for a video, and the random unlock.
//   velmora_store_shots OUTDIR [LANGUAGE]
#include <cstdio>

#include "bench/support/ShotSession.h"
#include "game/core/BcData.h"
#include "game/core/Controller.h"
#include "game/screens/Menu.h"
#include "game/store/ConStore.h"
#include "game/store/StoreScreen.h"
#include "game/store/StoreScroll.h"
#include "game/store/UnlockIndex.h"
#include "game/store/UnlockNewBall.h"
#include "game/store/UnlockRandom.h"

namespace {
using Korvo::Application::Controller;
using Korvo::Application::Item;
}  // namespace

int main(int argc, char** argv) {
    Bench::ShotSession session(argc, argv, "velmora_store_shots");
    if (!session.Ready()) return session.ExitCode();
    Controller& c = session.Controller();
    auto run = [&](int frames) { session.Run(frames); };
    auto shot = [&](const char* name) { session.Shot(name); };
    auto& store = *c.controllers.store;
    // A few owned balls, so the cards show pictures, badges and the selected one.
    for (int i : {2003, 2004, 4006, 5001})
        store.GetItemByIndex(Item::Type::BALL, i)->ChangeState(&c, Item::State::NORMAL, false);
    store.GetItemByIndex(Item::Type::BALL, 2001)->ChangeState(&c, Item::State::NORMAL, false);
    c.counter->values.currency = 320;
    run(90);
    c.screens.menu->OnStore();
    run(120);
    shot("store");
    c.screens.store->scroll1->Wheel(-8);
    run(30);
    shot("store_scrolled");
    c.screens.store->OnSection2();
    run(60);
    shot("store_plates");
    c.screens.store->OnSection1();
    run(40);
    c.popups.unlock.index->Show(2005, Item::Type::BALL, [] {});
    run(90);
    shot("unlock_ball");
    c.popups.unlock.index->OnClose();
    run(40);
    c.popups.unlock.index->Show(2004, Item::Type::PLATE, [] {});
    run(90);
    shot("unlock_plate");
    c.popups.unlock.index->OnClose();
    run(40);
    c.popups.unlock.newBall->Show(Item::Type::BALL, 2007, [] {});
    run(100);
    shot("newball_coins");
    c.popups.unlock.newBall->OnClose();
    run(40);
    c.counter->values.currency = 50;
    c.popups.unlock.newBall->Show(Item::Type::BALL, 2002, [] {});
    run(100);
    shot("newball_video");
    c.popups.unlock.newBall->OnClose();
    run(40);
    c.counter->values.currency = 2000;
    c.popups.unlock.random->Show(
        Item::Type::BALL, [] {}, true);
    run(90);
    shot("unlock_random");
    c.popups.unlock.random->OnClose();
    run(40);
    std::printf("state %d\n", int(c.state));
    return 0;
}
