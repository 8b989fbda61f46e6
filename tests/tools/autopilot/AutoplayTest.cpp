// The autopilot playing the real game on the runtime, headless and seeded.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/core/Transform.h"
#include "framework/node/Pool.h"
#include "game/ball/Character.h"
#include "game/core/BcData.h"
#include "game/core/Control.h"
#include "game/core/Controller.h"
#include "game/core/Elements.h"
#include "tests/engine/store/TempDir.h"
#include "tools/autopilot/Session.h"

namespace {

using Korvo::Application::Controller;

App::Options Headless(const TempDir& save, uint32_t seed, bool ads = false) {
    App::Options o;
    o.headless = true;
    o.noAds = !ads;
    o.seed = seed;
    o.now = 1700000000;
    o.saveDir = save.path.string();
    o.frames = 40000;  // a run that never ends fails instead of hanging
    return o;
}

Tools::RunRecord PlayOne(uint32_t seed, int level) {
    TempDir save;
    Tools::Session::Settings s;
    s.level = level;
    s.autoplay.runs = 1;
    Tools::Session session(Headless(save, seed), s, nullptr);
    EXPECT_TRUE(session.Start());
    Tools::RunRecord last;
    session.GetAutoplay().onRun = [&](const Tools::RunRecord& r) { last = r; };
    EXPECT_EQ(session.Run(), 0);
    EXPECT_TRUE(session.GetAutoplay().Done());
    return last;
}

// Recorded from these seeds with the current game and tuning; a change to either that moves
// the ball changes them (print the new ones with VELMORA_PRINT_HASHES=1 and check the change
// was meant).
TEST(Autoplay, ASeededLevelTakesTheRecordedPath) {
    struct Case {
        uint32_t seed;
        int level;
        uint64_t hash;
    } cases[] = {
        {1, 1, 0xa16dd862cd7e043eull},
        {2, 10, 0xcdaf3219c3e41525ull},
    };
    for (const Case& c : cases) {
        const Tools::RunRecord first = PlayOne(c.seed, c.level);
        const Tools::RunRecord again = PlayOne(c.seed, c.level);
        EXPECT_EQ(first.level, c.level);
        EXPECT_GT(first.frames, 60);
        EXPECT_EQ(first.hash, again.hash) << "seed " << c.seed;
        EXPECT_EQ(first.frames, again.frames);
        EXPECT_EQ(first.score, again.score);
        if (std::getenv("VELMORA_PRINT_HASHES"))
            std::printf("seed %u level %d hash 0x%016llxull\n", c.seed, c.level,
                        (unsigned long long)first.hash);
        EXPECT_EQ(first.hash, c.hash) << "seed " << c.seed << " level " << c.level;
    }
}

// Run after run through every page between them, by taps on their buttons alone: the finish
// screen's restart, the revive offer, popups and the advertisements' cards (watched to the end).
TEST(Autoplay, PlaysRunAfterRunThroughTheScreens) {
    for (bool ads : {false, true}) {
        TempDir save;
        Tools::Session::Settings s;
        s.autoplay.runs = 4;
        Tools::Session session(Headless(save, 3, ads), s, nullptr);
        ASSERT_TRUE(session.Start());
        std::vector<Tools::RunRecord> runs;
        session.GetAutoplay().onRun = [&](const Tools::RunRecord& r) { runs.push_back(r); };
        EXPECT_EQ(session.Run(), 0);
        ASSERT_TRUE(session.GetAutoplay().Done()) << (ads ? "with" : "without") << " ads";
        ASSERT_EQ(runs.size(), 4u);
        int won = 0;
        for (const Tools::RunRecord& r : runs) {
            EXPECT_GT(r.frames, 600) << "a run that was not played";
            won += r.won;
        }
        // Steered from the first frame of every run, the early levels are won.
        EXPECT_GE(won, 3) << (ads ? "with" : "without") << " ads";
        // The menu's tap and at least one tap on the finish screen per run after the first.
        EXPECT_GE(session.GetAutoplay().Pilot()->Taps(), 4);
    }
}

// A start a day on opens on the calendar, whose close shows only after today's claim: the
// autopilot claims it (it costs nothing) and goes on to play.
TEST(Autoplay, ClaimsTheCalendarThatOpensAtStartAndPlaysOn) {
    TempDir save;
    {
        Tools::Session::Settings s;
        s.autoplay.runs = 1;
        Tools::Session first(Headless(save, 3), s, nullptr);
        ASSERT_TRUE(first.Start());
        ASSERT_EQ(first.Run(), 0);
    }
    Tools::Session::Settings s;
    s.autoplay.runs = 1;
    App::Options later = Headless(save, 3);
    later.now = *later.now + 120;
    Tools::Session session(later, s, nullptr);
    ASSERT_TRUE(session.Start());
    bool calendar = false;
    const Controller& c = *session.Game().controller;
    for (int i = 0; i < 600 && !calendar; ++i) {
        session.Step();
        calendar = c.state == Controller::PROMOTION;
    }
    ASSERT_TRUE(calendar) << "a start a day on opens on the calendar";
    EXPECT_EQ(session.Run(), 0);
    EXPECT_TRUE(session.GetAutoplay().Done()) << "stopped in state " << int(c.state);
    EXPECT_EQ(session.GetRuntime().GetStore().GetInt("promotion.index", 0), 1) << "day 1 claimed";
}

// A lost ball far along the course is revived by the offer's video, and the run goes on as one;
// lost early, the offer is declined by its button before it runs out.
TEST(Autoplay, RevivesARunThatWentWellAndDeclinesOtherwise) {
    struct Case {
        float share;  // of the level's distance, where the ball is lost
        int revives;
    } cases[] = {{0.7f, 1}, {0.2f, 0}};
    for (const Case& c : cases) {
        TempDir save;
        Tools::Session::Settings s;
        s.level = 3;
        s.autoplay.runs = 1;
        Tools::Session session(Headless(save, 2, true), s, nullptr);
        ASSERT_TRUE(session.Start());
        const auto& g = session.Game();
        std::vector<Tools::RunRecord> runs;
        session.GetAutoplay().onRun = [&](const Tools::RunRecord& r) { runs.push_back(r); };
        bool lost = false;
        float lostAt = 0;
        int frames = 0;
        for (; frames < 40000 && !session.GetAutoplay().Done(); ++frames) {
            session.Step();
            if (!lost && g.controller->state == Controller::GAME &&
                g.character->GetTransform().GetPosition().z > c.share * g.counter->values.levelDistance) {
                lost = true;
                lostAt = g.character->GetTransform().GetPosition().z;
                g.controller->ChangeState(Controller::LOSE);
            }
        }
        ASSERT_TRUE(lost);
        ASSERT_EQ(runs.size(), 1u) << "lost at " << c.share;
        EXPECT_EQ(runs[0].revives, c.revives) << "lost at " << c.share;
        const Tools::Autopilot& pilot = *session.GetAutoplay().Pilot();
        EXPECT_EQ(pilot.RevivesTaken(), c.revives);
        EXPECT_EQ(pilot.RevivesDeclined(), 1 - c.revives);
        // A revived run's distance counts both lives.
        if (c.revives) {
            EXPECT_GT(runs[0].distance, lostAt);
        }
    }
}

TEST(Autoplay, ADifferentSeedTakesAnotherPath) {
    EXPECT_NE(PlayOne(1, 3).hash, PlayOne(2, 3).hash);
}

// What the game shows the autopilot, taken before and after it looks.
struct Snapshot {
    Engine::Vector3 ball;
    float controlPosition, controlDestination, controlStep;
    bool controlBind;
    int state;
    std::vector<int> pools;
    bool operator==(const Snapshot&) const = default;
};

Snapshot Take(const Korvo::Application::Scene::GameScene& g) {
    Snapshot s{g.character->GetTransform().GetPosition(),
               g.control->position,
               g.control->destination,
               g.control->step,
               g.control->bind,
               int(g.controller->state),
               {}};
    for (Korvo::Pool* pool : g.elements->TrackPools())
        if (pool) s.pools.push_back(pool->Count());
    return s;
}

TEST(Autoplay, TheAutopilotActsOnlyThroughPointerEventsOnTheScreen) {
    TempDir save;
    Tools::Session::Settings s;
    s.level = 4;
    Tools::Session session(Headless(save, 5), s, nullptr);
    ASSERT_TRUE(session.Start());
    const auto& g = session.Game();
    std::vector<Engine::InputEvent> seen;
    Tools::Autopilot watcher(g, [&](const Engine::InputEvent& e) { seen.push_back(e); }, {});

    int gameFrames = 0, lookedAt = 0;
    float closest = 1e9f;
    for (int frame = 0; frame < 3000 && gameFrames < 600; ++frame) {
        session.Step();
        if (g.controller->state != Controller::GAME || !g.character->states.create) continue;
        ++gameFrames;
        const Snapshot before = Take(g);
        watcher.Frame();
        EXPECT_EQ(Take(g), before) << "frame " << frame;
        ++lookedAt;
        const float off =
            std::abs(g.character->GetTransform().GetPosition().x - session.GetAutoplay().Pilot()->TargetX());
        if (frame > 0) closest = std::min(closest, off);
    }
    ASSERT_GT(lookedAt, 100) << "the autopilot never got the run going";
    ASSERT_FALSE(seen.empty());
    const float w = g.controller->GetWidth(), h = g.controller->GetHeight();
    for (const Engine::InputEvent& e : seen) {
        using T = Engine::InputEvent::Type;
        EXPECT_TRUE(e.type == T::PointerDown || e.type == T::PointerMove || e.type == T::PointerUp);
        EXPECT_GE(e.position.x, 0);
        EXPECT_LE(e.position.x, w);
        EXPECT_GE(e.position.y, 0);
        EXPECT_LE(e.position.y, h);
    }
    // And the session's own autopilot does steer: the ball reaches the line it aims for.
    EXPECT_LT(closest, 0.5f);
}

}  // namespace
