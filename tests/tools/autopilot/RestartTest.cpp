// A run after a long one, on the real game: a restart from the finish screen and a continue
// from the revive offer start a fresh course from the origin, laid as far ahead as at a fresh
// start and no further.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/node/Pool.h"
#include "game/ball/Character.h"
#include "game/core/Controller.h"
#include "game/core/Elements.h"
#include "tests/engine/store/TempDir.h"
#include "tools/autopilot/Session.h"

namespace {

using Korvo::Application::Controller;
using Korvo::Application::Elements;

// The pieces on the track: everything the generator lays (the ball's own effects left out).
int PiecesLaid(const Elements& e) {
    int n = 0;
    for (const Korvo::Pool* pool : e.TrackPools())
        if (pool && pool != e.characterDecoration1 && pool != e.characterDecoration2 &&
            pool != e.characterDecoration3 && pool != e.wheelParticle)
            n += pool->Count();
    return n;
}

struct Start {
    int pieces = 0;   // on the track after the run's second frame
    float ballZ = 0;  // where the run before it ended (0 for the first)
};

struct Case {
    const char* name;
    bool ads;  // with a video ready, the long run is continued; without, restarted
};

TEST(Restart, AfterALongRunLaysNoMoreThanAFreshStart) {
    constexpr int kLongRun = 3000;  // frames steered before the ball is let go: some 2,800 units
    for (const Case& c : {Case{"restart", false}, Case{"continue", true}}) {
        TempDir save;
        App::Options o;
        o.headless = true;
        o.noAds = !c.ads;
        o.seed = 4;
        o.now = 1700000000;
        o.saveDir = save.path.string();
        Tools::Session::Settings s;
        s.endless = true;
        s.autoplay.runs = 2;
        Tools::Session session(o, s, nullptr);
        ASSERT_TRUE(session.Start());
        const Controller& game = *session.Game().controller;
        Engine::GameObject& pilot = session.GetAutoplay().GetGameObject();

        Start starts[2];
        int started = 0, gameFrames = 0;
        float lastZ = 0, endedZ = 0;
        bool revived = false;
        for (int frame = 0; frame < 30000 && started < 2; ++frame) {
            session.Step();
            if (game.state != Controller::GAME) {
                if (game.state == Controller::REVIVE) revived = true;
                if (gameFrames > 0) endedZ = lastZ;
                gameFrames = 0;
                pilot.SetActive(true);
                continue;
            }
            if (++gameFrames == 2) starts[started++] = {PiecesLaid(*game.elements), endedZ};
            // The player lets go: the ball soon falls off the course.
            if (gameFrames == kLongRun) pilot.SetActive(false);
            if (game.character) lastZ = game.character->GetTransform().GetPosition().z;
        }
        ASSERT_EQ(started, 2) << c.name << ": the second run never started";
        EXPECT_EQ(revived, c.ads) << c.name << ": the revive offer " << (revived ? "came" : "never came");
        EXPECT_GT(starts[1].ballZ, 2000) << c.name << ": the first run was not a long one";
        EXPECT_GT(starts[0].pieces, 0) << c.name;
        // The same stretch ahead of the camera, drawn anew: about as many pieces, not the course
        // up to where the last run ended.
        EXPECT_LE(starts[1].pieces, starts[0].pieces + starts[0].pieces / 4)
            << c.name << ": a fresh start laid " << starts[0].pieces << " pieces, the run after one of "
            << starts[1].ballZ << " units laid " << starts[1].pieces;
    }
}

}  // namespace
