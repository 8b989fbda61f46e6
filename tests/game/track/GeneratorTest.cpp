#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "framework/helpers/NodeTransform.h"
#include "game/track/BeginTunnel.h"
#include "game/track/Disk.h"
#include "game/track/Entities/Plate.h"
#include "game/track/FinishPlate.h"
#include "game/track/Roller.h"
#include "game/track/Slope.h"
#include "game/track/Tunnel.h"
#include "tests/game/track/TrackWorld.h"

using namespace TrackTest;

namespace {

constexpr int kSeeds = 60;

struct Tally {
    int plates = 0, thin = 0, thinS = 0, rollers = 0, circles = 0, diamonds = 0, triangles = 0, tunnels = 0;
    int begins = 0, finishes = 0;
};

Tally Count(TrackWorld& w) {
    Korvo::Application::Elements& e = *w.elements;
    Tally t;
    t.plates = e.plate->Count();
    t.thin = e.thinSlope->Count();
    t.thinS = e.thinSlopeS->Count();
    t.rollers = e.rollerEnd->Count();
    t.circles = e.diskCircle->Count();
    t.diamonds = e.diskDiamond->Count();
    t.triangles = e.diskTriangle->Count();
    t.tunnels = e.tunnels->Count();
    t.begins = e.begin->Count();
    t.finishes = e.finishPlate->Count();
    return t;
}

Tally Sum(TrackWorld& w, int level, BcData::GameType type = BcData::NORMAL, float reach = 0) {
    Tally s;
    for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
        w.Lay(level, type, seed, reach);
        Tally t = Count(w);
        s.plates += t.plates, s.thin += t.thin, s.thinS += t.thinS, s.rollers += t.rollers;
        s.circles += t.circles, s.diamonds += t.diamonds, s.triangles += t.triangles, s.tunnels += t.tunnels;
        s.begins += t.begins, s.finishes += t.finishes;
    }
    return s;
}

}  // namespace

// Which kinds each level may lay, over many seeds: a kind that is allowed must show up, one
// that is not must never.
struct LevelRule {
    int level;
    BcData::GameType type;
    bool thin, rollers, circles, diamonds, triangles;
};

class GeneratorLevels : public ::testing::TestWithParam<LevelRule> {};

TEST_P(GeneratorLevels, LaysOnlyTheKindsItsLevelAllows) {
    TrackWorld w;
    const LevelRule& r = GetParam();
    Tally s = Sum(w, r.level, r.type, r.type == BcData::ENDLESS ? 3000 : 0);
    EXPECT_GT(s.plates, 0);
    EXPECT_GT(s.tunnels, 0);
    EXPECT_EQ(s.thin + s.thinS > 0, r.thin) << "thin slopes";
    EXPECT_EQ(s.rollers > 0, r.rollers) << "rollers";
    EXPECT_EQ(s.circles > 0, r.circles) << "circle disks";
    EXPECT_EQ(s.diamonds > 0, r.diamonds) << "diamond disks";
    EXPECT_EQ(s.triangles > 0, r.triangles) << "triangle disks";
}

INSTANTIATE_TEST_SUITE_P(
    Table, GeneratorLevels,
    ::testing::Values(LevelRule{1, BcData::NORMAL, false, false, false, false, false},
                      LevelRule{2, BcData::NORMAL, false, false, true, false, false},
                      LevelRule{3, BcData::NORMAL, true, false, true, false, false},
                      LevelRule{4, BcData::NORMAL, true, false, true, true, false},
                      LevelRule{5, BcData::NORMAL, true, true, true, true, true},
                      LevelRule{12, BcData::NORMAL, true, true, true, true, true},
                      // ENDLESS takes the advanced layout but keeps the level's own limits.
                      LevelRule{1, BcData::ENDLESS, false, false, false, false, false},
                      LevelRule{3, BcData::ENDLESS, true, true, true, false, false}));

TEST(Generator, TheNarrowSlopeOnlyFromLevelSeven) {
    TrackWorld w;
    EXPECT_EQ(Sum(w, 6).thinS, 0);
    EXPECT_GT(Sum(w, 7).thinS, 0);
}

TEST(Generator, EveryCourseOpensWithTheTunnelAndEndsOnOneFinishPlate) {
    TrackWorld w;
    for (int level : {1, 4, 9, 20}) {
        for (uint32_t seed = 1; seed <= 20; ++seed) {
            w.Lay(level, BcData::NORMAL, seed);
            auto begins = w.Live<BeginTunnel>(w.elements->begin);
            auto finishes = w.Live<FinishPlate>(w.elements->finishPlate);
            ASSERT_EQ(begins.size(), 1u);
            ASSERT_EQ(finishes.size(), 1u) << "level " << level << " seed " << seed;
            EXPECT_EQ(begins[0]->GetTransform().GetLocalPosition(), (Engine::Vector3{0, 0, 0}));
            const float distance = w.counter->values.levelDistance;
            Engine::Vector3 f = finishes[0]->GetTransform().GetLocalPosition();
            EXPECT_GE(f.z + 50, distance) << "the finish is laid once the head reaches the level's length";
            EXPECT_EQ(f.x, 0);
            EXPECT_EQ(finishes[0]->GetSpeed(), 5);
            EXPECT_EQ(finishes[0]->GetIndex(), w.plate->index);
            // Every piece before it started short of the length, and lies before it.
            for (auto* p : w.Live<Entities::Plate>(w.elements->plate))
                EXPECT_LT(p->GetTransform().GetLocalPosition().z, f.z);
            for (auto* t : w.Live(w.elements->tunnels))
                EXPECT_LT(t->GetTransform().GetLocalPosition().z, distance - 50 + 5);
            EXPECT_LE(w.plate->position.y, f.y - 510) << "500 past the finish and 10 more";
        }
    }
}

TEST(Generator, EndlessNeverLaysAFinish) {
    TrackWorld w;
    for (int level : {1, 10}) {
        Tally s = Sum(w, level, BcData::ENDLESS, 6000);
        EXPECT_EQ(s.finishes, 0);
        EXPECT_EQ(s.begins, kSeeds);
        EXPECT_TRUE(w.plate->isNewPlant);
        EXPECT_GE(w.plate->position.z, 6000);
    }
}

TEST(Generator, AReviveNearTheEndLaysTheFinishFirst) {
    TrackWorld w;
    w.counter->values.charactorRevivePostionZ = 1190;
    w.Lay(1);
    EXPECT_EQ(w.elements->begin->Count(), 0) << "no opening tunnel";
    ASSERT_EQ(w.elements->finishPlate->Count(), 1);
    EXPECT_EQ(w.elements->finishPlate->Element(0)->GetTransform().GetLocalPosition(),
              (Engine::Vector3{0, 0, 0}));
    EXPECT_EQ(w.elements->plate->Count(), 0);
}

TEST(Generator, AReviveShortensTheCourseByTheDistanceCovered) {
    TrackWorld w;
    w.counter->values.charactorRevivePostionZ = 600;
    w.Lay(1);
    ASSERT_EQ(w.elements->finishPlate->Count(), 1);
    const float z = w.elements->finishPlate->Element(0)->GetTransform().GetLocalPosition().z;
    EXPECT_GE(z + 50 + 600, 1200);
    EXPECT_LT(z, 1200 - 600 + 100) << "ends about 600 sooner";
}

TEST(Generator, MovingPlatesOnlyFromLevelTenAndIndexTwentyOne) {
    TrackWorld w;
    struct Case {
        int level;
        bool any;
    };
    for (Case c : {Case{9, false}, Case{10, true}, Case{31, true}}) {
        int moving = 0;
        for (uint32_t seed = 1; seed <= 30; ++seed) {
            w.Lay(c.level, BcData::NORMAL, seed);
            for (auto* p : w.Live<Entities::Plate>(w.elements->plate)) {
                if (p->GetTweens().empty()) continue;
                ++moving;
                EXPECT_GE(p->GetIndex(), 21);
                EXPECT_LE(std::abs(p->GetTransform().GetLocalPosition().x), w.plate->settings.plate.space.x);
            }
        }
        EXPECT_EQ(moving > 0, c.any) << "level " << c.level;
    }
}

TEST(Generator, PlateGroupsJoinEndToEndWithTheirColliderOnTheFirst) {
    TrackWorld w;
    w.Lay(3, BcData::NORMAL, 5);
    auto plates = w.Live<Entities::Plate>(w.elements->plate);
    ASSERT_GT(plates.size(), 4u);
    int groupsChecked = 0;
    for (auto* first : plates) {
        if (!first->collider1->IsEnabled()) continue;
        const int n = int(std::lround((first->collider1->size.z + Entities::Plate::kBackBevel) /
                                      Entities::Plate::kColliderLength));
        ASSERT_GE(n, 1);
        ASSERT_LE(n, 4);
        Engine::Vector3 at = first->GetTransform().GetLocalPosition();
        // The rest of the group follows 10 down and 12 ahead each, without colliders.
        for (int j = 1; j < n; ++j) {
            Engine::Vector3 next{at.x, at.y - 10 * j, at.z + 12 * j};
            auto it = std::find_if(plates.begin(), plates.end(), [&](auto* p) {
                Engine::Vector3 q = p->GetTransform().GetLocalPosition();
                return std::abs(q.z - next.z) < 1e-3f && std::abs(q.y - next.y) < 1e-3f;
            });
            ASSERT_NE(it, plates.end()) << "plate " << j << " of a group of " << n;
            EXPECT_FALSE((*it)->collider1->IsEnabled());
            EXPECT_EQ((*it)->GetIndex(), first->GetIndex());
        }
        ++groupsChecked;
    }
    EXPECT_GT(groupsChecked, 2);
}

TEST(Generator, PlateSpeedsFollowTheGroupSizeAndStopGrowingAtIndexHundred) {
    TrackWorld w;
    for (uint32_t seed = 1; seed <= 10; ++seed) {
        w.Lay(30, BcData::NORMAL, seed);
        for (auto* p : w.Live<Entities::Plate>(w.elements->plate)) {
            if (!p->collider1->IsEnabled()) continue;
            const int n = int(std::lround((p->collider1->size.z + Entities::Plate::kBackBevel) /
                                          Entities::Plate::kColliderLength));
            const double m = std::min(p->GetIndex(), 100);
            const double expected[] = {0, 35 + 0.3 * m, 45 + 0.3 * m, 55 + 0.2 * m, 60 + 0.2 * m};
            EXPECT_NEAR(p->GetSpeed(), expected[n], 1e-9);
            EXPECT_LE(p->GetSpeed(), 80);
        }
        for (auto* d : w.Live<Disk>(w.elements->diskCircle)) {
            EXPECT_GE(d->GetSpeed(), 55);
            EXPECT_LE(d->GetSpeed(), 85);
        }
    }
}

TEST(Generator, InactivePlatesLayNothingButTheHeadStillMoves) {
    TrackWorld w;
    w.plate->settings.plate.active = false;
    w.Lay(1);
    EXPECT_EQ(w.elements->plate->Count(), 0);
    EXPECT_EQ(w.elements->finishPlate->Count(), 1) << "the course still reaches its end";
    EXPECT_GT(w.plate->index, 5);
}

TEST(Generator, ColourSchemeFourSwapsTheScenery) {
    TrackWorld w;
    struct Case {
        int scheme;
        bool towers, blocks;
    };
    for (Case c : {Case{0, true, false}, Case{3, true, false}, Case{4, false, true}}) {
        w.counter->values.colorIndex = c.scheme;
        w.Lay(1);
        Korvo::Application::Elements& e = *w.elements;
        EXPECT_EQ(e.decoration1->Count() > 0, c.towers) << "scheme " << c.scheme;
        const int blocks =
            e.decoration2->Count() + e.decoration3->Count() + e.decoration4->Count() + e.decoration5->Count();
        EXPECT_EQ(blocks > 0, c.blocks) << "scheme " << c.scheme;
    }
}

TEST(Generator, TheRowsBehindTheStartStandAtTheirPlaces) {
    TrackWorld w;
    w.counter->values.colorIndex = 1;
    w.Lay(1, BcData::NORMAL, 3, 1);  // only the first step runs
    const auto& d = w.plate->settings.decoration;
    int behind = 0;
    for (auto* n : w.Live(w.elements->decoration1)) {
        Engine::Vector3 p = n->GetTransform().GetLocalPosition();
        if (p.y != -50) continue;
        ++behind;
        const int x = int(std::abs(p.x));
        EXPECT_EQ((x - d.space1) % d.space2, 0);
        EXPECT_LE(x, d.space1 + (d.maxCount - 1) * d.space2);
        EXPECT_LE(p.z, 22 - 28 + 15);
        EXPECT_GE(p.z, 22 - 28 * 9 - 15);
    }
    EXPECT_GE(behind, 9 * 2 * d.minCount);
    EXPECT_LE(behind, 9 * 2 * d.maxCount);
}

// The driver.
TEST(GeneratorDriver, AnInactiveComponentLaysNothing) {
    TrackWorld w;
    w.plate->active = false;
    w.generator->Reset();
    w.generator->UpdateComponents();
    EXPECT_EQ(w.elements->begin->Count(), 0);
    EXPECT_EQ(w.plate->position, (Engine::Vector3{0, 0, 0}));
}

TEST(GeneratorDriver, TheFirstFrameLaysUpToTheLookAheadAndTheNextOnlyWhatTheCameraGained) {
    TrackWorld w;
    w.random.Seed(4);
    w.generator->distance = 300;
    w.generator->Reset();
    w.generator->UpdateMenu();
    EXPECT_GE(w.plate->position.z, 300);
    const int laid = w.plate->index;
    w.generator->UpdateMenu();
    EXPECT_EQ(w.plate->index, laid) << "nothing more while the camera stands";
    Korvo::Node_Position::SetPositionZ(w.controller->cameras.main, 200);
    w.generator->UpdateGame();
    EXPECT_GE(w.plate->position.z, 500);
    EXPECT_GT(w.plate->index, laid);
}

TEST(GeneratorDriver, WhichPreviousStatesRestartTheCourse) {
    struct Case {
        Controller::State previous;
        bool menu;  // OnMenu resets
        bool game;  // OnGame resets
    };
    const Case cases[] = {
        {Controller::NONE, true, false},   {Controller::GAME, true, false},
        {Controller::FINISH, true, true},  {Controller::PROMOTION, true, false},
        {Controller::STORE, false, false}, {Controller::MORE, false, false},
        {Controller::WHEEL, false, false}, {Controller::REVIVE, false, true},
        {Controller::MENU, false, false},
    };
    TrackWorld w;
    for (const Case& c : cases) {
        w.controller->p = c.previous;
        w.plate->position = {1, 2, 3};
        w.generator->OnMenu();
        EXPECT_EQ(w.plate->position == (Engine::Vector3{0, 0, 0}), c.menu)
            << "OnMenu after " << int(c.previous);
        w.plate->position = {1, 2, 3};
        w.generator->OnGame();
        EXPECT_EQ(w.plate->position == (Engine::Vector3{0, 0, 0}), c.game)
            << "OnGame after " << int(c.previous);
    }
}

// A piece that starts right where a thin slope or roller ends leaves the ball no time in the air
// to steer: what follows at once must lie where the ball can be, whatever the draws.
TEST(Generator, WhatFollowsAThinPieceAtOnceIsInReachOfIt) {
    TrackWorld w;
    int checked = 0, narrow = 0;
    for (int level : {10, 20, 30}) {
        for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
            w.Lay(level, BcData::NORMAL, seed);
            struct End {
                Engine::Vector3 at;  // where the thin piece's run ends
                float x;             // its middle across
                bool narrow;
            };
            std::vector<End> ends;
            for (Korvo::Pool* pool : {w.elements->thinSlope, w.elements->thinSlopeS}) {
                for (auto* s : w.Live<Slope>(pool)) {
                    Engine::Vector3 p = s->GetTransform().GetLocalPosition();
                    ends.push_back(
                        {{p.x, p.y - 1.2f * s->leng, p.z + s->leng}, p.x, pool == w.elements->thinSlopeS});
                }
            }
            for (auto* r : w.Live<Roller>(w.elements->rollerEnd)) {
                Engine::Vector3 p = r->GetTransform().GetLocalPosition();
                ends.push_back({{p.x, p.y - 100, p.z + 170}, p.x, false});
            }
            for (const End& e : ends) {
                for (auto* p : w.Live<Entities::Plate>(w.elements->plate)) {
                    Engine::Vector3 at = p->GetTransform().GetLocalPosition();
                    if (std::abs(at.z - e.at.z) > 1e-3f || std::abs(at.y - e.at.y) > 1e-3f) continue;
                    ++checked;
                    EXPECT_LE(std::abs(at.x - e.x), 2 + 1e-3f) << "level " << level << " seed " << seed;
                    bool moving = false;
                    for (const auto& sequence : p->GetTweens()) moving = moving || sequence.IsPlaying();
                    EXPECT_FALSE(moving) << "level " << level << " seed " << seed;
                }
                // A narrow slope right after it keeps in reach of its line.
                for (auto* s : w.Live<Slope>(w.elements->thinSlopeS)) {
                    Engine::Vector3 at = s->GetTransform().GetLocalPosition();
                    if (std::abs(at.z - e.at.z) > 1e-3f || std::abs(at.y - e.at.y) > 1e-3f) continue;
                    ++checked;
                    EXPECT_LE(std::abs(at.x - e.x), 2 + 1e-3f) << "level " << level << " seed " << seed;
                }
                // After a narrow slope the course goes on from its line, not from beside it.
                if (!e.narrow) continue;
                for (auto* s : w.Live<Slope>(w.elements->thinSlope)) {
                    Engine::Vector3 at = s->GetTransform().GetLocalPosition();
                    if (std::abs(at.z - e.at.z) > 1e-3f || std::abs(at.y - e.at.y) > 1e-3f) continue;
                    ++narrow;
                    EXPECT_LE(std::abs(at.x - e.x), 4 + 1e-3f) << "level " << level << " seed " << seed;
                }
            }
        }
    }
    EXPECT_GT(checked, 50);
    EXPECT_GT(narrow, 5);
}
