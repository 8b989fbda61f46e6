#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/node/Pool.h"
#include "framework/utils/Storage.h"
#include "game/core/Elements.h"
#include "game/screens/CoinBurst.h"
#include "game/screens/CurrencyPresent.h"
#include "game/screens/CurrencyPromotion.h"
#include "tests/game/screens/PlayWorld.h"

namespace {

using namespace PlayTest;

// The currency pool's coins under `t`: all of them, or those still flying.
int Coins(const Engine::Transform& t, const Korvo::Pool& pool, bool flying) {
    int n = 0;
    for (const Engine::Transform* child : t.GetChildren()) {
        const auto* node = child->GetGameObject().GetComponent<Korvo::Node>();
        if (node && node->pool == &pool && (!flying || child->GetGameObject().ActiveSelf())) ++n;
    }
    return n;
}

// Every reward popup pays through one burst: the coins are credited and kept, the burst flies
// over the paying popup's backdrop, and its coins go back to the pool's container, so the next
// popup's burst (another backdrop) finds them all.
TEST(CoinBurst, PaysKeepsAndHandsItsCoinsBackForTheNextPopup) {
    PlayWorld w;
    Korvo::Pool& pool = *w.c->elements->currency;
    Engine::Transform* home = pool.container;
    ASSERT_NE(home, nullptr);
    Korvo::Node* present = w.c->popups.currency.present->background;
    Korvo::Node* promotion = w.c->popups.currency.promotion->background;
    ASSERT_TRUE(present && promotion);

    for (Korvo::Node* backdrop : {present, promotion, present}) {
        const int before = w.c->counter->values.currency;
        Popups::CoinBurst::Pay(w.c, backdrop, 40, nullptr);
        EXPECT_EQ(w.c->counter->values.currency, before + 40);
        EXPECT_EQ(Korvo::Storage::GetInt("values.currency"), before + 40) << "saved at once";
        const Engine::Transform& over = backdrop->GetTransform();
        EXPECT_EQ(Coins(over, pool, true), Popups::CoinBurst::kCoins) << "the burst flies over the payer";
        w.Run(1.5);
        EXPECT_EQ(Coins(over, pool, true), 0) << "every coin of the burst has landed";
        EXPECT_GE(Coins(*home, pool, false), Popups::CoinBurst::kCoins)
            << "the coins are back with their pool";
    }
}

}  // namespace
