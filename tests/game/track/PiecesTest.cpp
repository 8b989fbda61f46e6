#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Rendering.h"
#include "engine/physics/Collider.h"
#include "framework/helpers/NodeMisc.h"
#include "framework/helpers/NodeTransform.h"
#include "game/track/Boost.h"
#include "game/track/Coin.h"
#include "game/track/Decoration.h"
#include "game/track/Entities/Plate.h"
#include "game/track/FinishPlate.h"
#include "game/track/Roller.h"
#include "game/track/Slope.h"
#include "game/track/Trampoline.h"
#include "game/track/Tunnel.h"
#include "tests/game/track/TrackWorld.h"

using namespace TrackTest;

namespace {
Engine::Vector3 World(Korvo::Node* n) {
    return n->GetTransform().GetPosition();
}
}  // namespace

TEST(Pieces, APieceGoesBackToItsPoolOnceTheBallIsWellPastItInGameOnly) {
    struct Case {
        Controller::State state;
        float ballZ;
        bool removed;
    };
    const Case cases[] = {
        {Controller::GAME, 159, false},   {Controller::GAME, 161, true},  {Controller::MENU, 500, false},
        {Controller::FINISH, 500, false}, {Controller::LOSE, 500, false},
    };
    for (const Case& c : cases) {
        TrackWorld w;
        auto* plate = w.elements->plate->Create<Entities::Plate>();
        Korvo::Node* coin = w.elements->coin->Create();
        Korvo::Node_Misc::SetParent(coin, plate, false);
        Korvo::Node_Position::SetPosition(plate, 0.0, 0.0, 0.0);
        w.ball->GetTransform().SetPosition({0, 0, c.ballZ});
        w.controller->state = c.state;
        w.Step();
        EXPECT_EQ(!plate->states.create, c.removed) << "state " << int(c.state) << " ball at " << c.ballZ;
        EXPECT_EQ(w.elements->plate->Count(), c.removed ? 0 : 1);
        EXPECT_EQ(w.elements->coin->Count(), c.removed ? 0 : 1) << "what rides on it goes with it";
    }
}

TEST(Pieces, ARunPassesAndEveryPassedPieceIsReturned) {
    TrackWorld w;
    w.Lay(8, BcData::NORMAL, 2);
    w.controller->state = Controller::GAME;
    w.ball->GetTransform().SetPosition({0, -100000, 800});
    w.Step();
    for (Korvo::Pool* pool : w.elements->TrackPools()) {
        if (!pool) continue;
        for (Korvo::Node* n : w.Live(pool)) {
            if (n->GetTransform().GetParent() != &w.environment->parent->GetTransform()) continue;
            EXPECT_GE(World(n).z, 800 - 160) << n->GetGameObject().GetName();
        }
    }
}

TEST(Pieces, AReusedPlateStartsBareWithItsTexture) {
    TrackWorld w;
    auto* plate = w.elements->plate->Create<Entities::Plate>();
    w.Step();
    EXPECT_FALSE(plate->trampoline->GetGameObject().ActiveSelf());
    EXPECT_FALSE(plate->boost->GetGameObject().ActiveSelf());
    plate->trampoline->Create(true);
    plate->boost->Create(true);
    w.Step();
    EXPECT_TRUE(plate->trampoline->GetGameObject().ActiveInHierarchy());
    plate->Destroy(true);
    ASSERT_EQ(w.elements->plate->Create<Entities::Plate>(), plate);
    w.Step();
    EXPECT_FALSE(plate->trampoline->GetGameObject().ActiveSelf());
    EXPECT_FALSE(plate->boost->GetGameObject().ActiveSelf());
    EXPECT_EQ(plate->GetTransform().GetParent(), &w.environment->parent->GetTransform());
}

TEST(Pieces, TheFirstPlateOfAGroupCoversTheWholeGroup) {
    TrackWorld w;
    auto* plate = w.elements->plate->Create<Entities::Plate>();
    for (int n : {1, 2, 3, 4}) {
        plate->EnableColliders(n);
        const float l = 15.63f * float(n);
        EXPECT_TRUE(plate->collider1->IsEnabled());
        EXPECT_TRUE(plate->collider2->IsEnabled());
        EXPECT_TRUE(plate->back->IsEnabled());
        // The box takes the solid on from where its bevelled back end stops.
        const float bevel = Entities::Plate::kBackBevel;
        EXPECT_EQ(plate->collider1->center, (Engine::Vector3{0, -0.8f, (l + bevel) / 2}));
        EXPECT_EQ(plate->collider1->size, (Engine::Vector3{6, 2, l - bevel}));
        EXPECT_EQ(plate->collider2->center, (Engine::Vector3{0, 0, l / 2}));
        EXPECT_EQ(plate->collider2->size, (Engine::Vector3{6, 2, l}));
    }
    plate->DisableColliders();
    EXPECT_FALSE(plate->collider1->IsEnabled());
    EXPECT_FALSE(plate->back->IsEnabled());
    EXPECT_FALSE(plate->collider2->IsEnabled());
}

TEST(Pieces, ThePlateRampEndsTenBelowAndTwelveAheadAtScaleOne) {
    TrackWorld w;
    auto* plate = w.elements->plate->Create<Entities::Plate>();
    Korvo::Node_Position::SetPosition(plate, 2.0, -30.0, 100.0);
    Engine::Vector3 end = plate->GetTransform().TransformPoint({0, 0, 15.62f});
    EXPECT_NEAR(end.x, 2, 1e-3);
    EXPECT_NEAR(end.y, -40, 1e-2);
    EXPECT_NEAR(end.z, 112, 1e-2);
    Engine::Vector3 side = plate->GetTransform().TransformPoint({3, 0, 0});
    EXPECT_NEAR(side.x, 5, 1e-3) << "6 wide";
    EXPECT_TRUE(plate->GetGameObject().CompareTag("PLATE"));
    EXPECT_TRUE(plate->collider2->isTrigger);
    EXPECT_FALSE(plate->collider1->isTrigger);
    EXPECT_TRUE(plate->trampoline->GetGameObject().CompareTag("TRAMPOLINE"));
    EXPECT_TRUE(plate->boost->GetGameObject().CompareTag("BOOST"));
}

// Walls by level: v = 0 below level 4, else Random(0, 50) + Min(3L, 50).
TEST(Pieces, TunnelWallsByLevel) {
    struct Case {
        int level;
        bool single, both;
    };
    const Case cases[] = {{1, false, false}, {3, false, false}, {4, true, false},
                          {11, true, false}, {12, true, true},  {30, true, true}};
    for (const Case& c : cases) {
        TrackWorld w;
        w.counter->values.level = c.level;
        int single = 0, both = 0;
        for (int i = 0; i < 200; ++i) {
            auto* t = w.elements->tunnels->Create<Tunnel>();
            const bool l = t->left->ActiveSelf(), r = t->right->ActiveSelf();
            if (l && r) {
                ++both;
                // Both stand on the road line y = -15 - z, the second further down by 25 to 35.
                Engine::Vector3 a = t->left->GetTransform().GetLocalPosition();
                Engine::Vector3 b = t->right->GetTransform().GetLocalPosition();
                EXPECT_FLOAT_EQ(a.y, -15 - a.z);
                EXPECT_FLOAT_EQ(b.y, -15 - b.z);
                EXPECT_GE(std::abs(a.z - b.z), 25);
                EXPECT_LE(std::abs(a.z - b.z), 35);
            } else if (l || r) {
                ++single;
                Engine::Vector3 p = (l ? t->left : t->right)->GetTransform().GetLocalPosition();
                EXPECT_FLOAT_EQ(p.y, -15 - p.z);
                EXPECT_GE(p.z, 10);
                EXPECT_LE(p.z, 40);
            }
            EXPECT_TRUE(t->left->CompareTag("DANGER"));
            t->Destroy(true);
        }
        EXPECT_EQ(single > 0, c.single) << "level " << c.level;
        EXPECT_EQ(both > 0, c.both) << "level " << c.level;
    }
}

TEST(Pieces, CoinsOnSlopesAndRollersSitOnTheirSpots) {
    TrackWorld w;
    int coins = 0;
    for (int i = 0; i < 40; ++i) {
        auto* s = w.elements->thinSlope->Create<Slope>();
        auto* r = w.elements->rollerEnd->Create<Roller>();
        for (Korvo::Application::Element* piece :
             {static_cast<Korvo::Application::Element*>(s), static_cast<Korvo::Application::Element*>(r)}) {
            const auto& spots = s == piece ? s->poss : r->poss;
            ASSERT_FALSE(spots.empty());
            for (Korvo::Node* c : w.Live(w.elements->coin)) {
                if (c->GetTransform().GetParent() != &piece->GetTransform()) continue;
                ++coins;
                Engine::Vector3 at = c->GetTransform().GetLocalPosition();
                EXPECT_TRUE(std::any_of(spots.begin(), spots.end(),
                                        [&](auto* t) { return t->GetLocalPosition() == at; }));
            }
        }
        s->Destroy(true);
        r->Destroy(true);
        w.elements->coin->Clear();
    }
    EXPECT_GT(coins, 0);
}

TEST(Pieces, ACoinBobsUpAndDown) {
    TrackWorld w;
    Korvo::Node* coin = w.elements->coin->Create();
    Korvo::Node_Position::SetPosition(coin, 0.0, 5.0, 0.0);
    w.Run(0.5);
    EXPECT_NEAR(coin->GetTransform().GetLocalPosition().y, 5.4, 0.02);
    w.Run(0.5);
    EXPECT_NEAR(coin->GetTransform().GetLocalPosition().y, 5.0, 0.02);
    auto* c = dynamic_cast<Coin*>(coin);
    ASSERT_NE(c, nullptr);
    ASSERT_NE(c->audioSources.coin, nullptr);
    EXPECT_FALSE(c->audioSources.coin->GetTransform().IsChildOf(coin->GetTransform()))
        << "plays after the coin has gone";
    c->OnTriggerEnterWithCharacter();
    EXPECT_EQ(w.elements->coin->Count(), 0);
}

TEST(Pieces, SceneryStandsMostlyNearTrackHeight) {
    TrackWorld w;
    int high = 0;
    for (int i = 0; i < 300; ++i) {
        auto* d = w.elements->decoration1->Create<Decoration>();
        const float y = d->element->GetTransform().GetLocalPosition().y;
        EXPECT_GE(y, -4.0001f);
        EXPECT_LE(y, 28.0001f);
        if (y > 8.0001f) ++high;
        EXPECT_TRUE(d->element->GetGameObject().ActiveSelf());
    }
    EXPECT_GT(high, 0) << "some reach higher";
    EXPECT_LT(high, 150);
}

TEST(Pieces, TheFinishPlateStopsItsParticlesAndGoesWhenHidden) {
    TrackWorld w;
    auto* f = w.elements->finishPlate->Create<FinishPlate>();
    f->PlayPsWin();
    EXPECT_TRUE(f->psGameWin->IsPlaying());
    f->HideTexture();
    EXPECT_FALSE(f->psGameWin->IsPlaying());
    EXPECT_EQ(w.elements->finishPlate->Count(), 0);
    auto* again = w.elements->finishPlate->Create<FinishPlate>();
    EXPECT_FALSE(again->psGameWin->IsPlaying());
    EXPECT_TRUE(again->GetGameObject().CompareTag("FINISH"));
}

TEST(Pieces, EachContactTagSitsWhereTheBallLooksForIt) {
    TrackWorld w;
    auto childTagged = [](Korvo::Node* piece, const char* tag) {
        for (Engine::Transform* c : piece->GetTransform().GetChildren())
            if (c->GetGameObject().CompareTag(tag) && c->GetGameObject().GetComponent<Engine::Collider>())
                return true;
        return false;
    };
    EXPECT_TRUE(childTagged(w.elements->diskCircle->Create(), "DISK"));
    EXPECT_TRUE(childTagged(w.elements->diskDiamond->Create(), "DISK"));
    EXPECT_TRUE(childTagged(w.elements->diskTriangle->Create(), "DISK"));
    EXPECT_TRUE(childTagged(w.elements->rollerEnd->Create(), "ROLLER"));
    EXPECT_TRUE(childTagged(w.elements->thinSlope->Create(), "SLOP"));
    EXPECT_TRUE(childTagged(w.elements->thinSlopeS->Create(), "SLOP"));
    EXPECT_TRUE(childTagged(w.elements->tunnels->Create(), "TUNNEL"));
    EXPECT_TRUE(childTagged(w.elements->begin->Create(), "BEGIN"));
    EXPECT_TRUE(w.elements->coin->Create()->GetGameObject().CompareTag("COIN"));
    EXPECT_TRUE(w.elements->boost->Create()->GetGameObject().CompareTag("BOOST"));
}
