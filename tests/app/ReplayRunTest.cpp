// Recorded games played back through the runtime: the autopilot's seeded runs at level 1 and
// higher (the level comes from the stored progress the recording holds), in both game types,
// with the application paused between frames and an unfixed wall clock, replay to the same
// path, and the replay keeps away from the save folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/PathCheck.h"
#include "game/core/BcData.h"
#include "game/core/Controller.h"
#include "game/scene/GameScene.h"
#include "runtime/ReplayFile.h"
#include "runtime/Runtime.h"
#include "tests/engine/store/TempDir.h"
#include "tools/autopilot/Session.h"

namespace {

using Korvo::Application::BcData;

struct Game {
    uint32_t seed;
    int level;
    bool endless;
    int frames;
    int pauseAt;  // the application goes away for 40 frames from here; 0: never
};

// The autopilot plays the game as the command line's --autoplay --record does, stepped here.
App::ReplayFile Record(const TempDir& dir, const Game& g, const std::string& name) {
    App::Options o;
    o.headless = true;
    o.seed = g.seed;
    o.endless = g.endless;
    o.saveDir = (dir.path / ("save-" + name)).string();
    o.record = (dir.path / (name + ".rec")).string();
    Tools::Session::Settings s;
    s.level = g.level;
    s.endless = g.endless;
    Tools::Session session(o, s, nullptr);
    EXPECT_TRUE(session.Start());
    App::Runtime& runtime = session.GetRuntime();
    App::PathCheck::Add(runtime.GetScene(), *session.Game().controller, runtime);
    for (int f = 0; f < g.frames; ++f) {
        if (g.pauseAt > 0 && f == g.pauseAt) runtime.SetPaused(true);
        if (g.pauseAt > 0 && f == g.pauseAt + 40) runtime.SetPaused(false);
        session.Step();
    }
    EXPECT_EQ(runtime.Finish(0), 0);
    App::ReplayFile::Parsed parsed = App::ReplayFile::Load(*o.record);
    EXPECT_TRUE(parsed.file) << parsed.error;
    return parsed.file ? std::move(*parsed.file) : App::ReplayFile{};
}

struct Played {
    int code = -1;
    std::string verdict;
    bool persistent = true;
};

// The game as the command line's --replay builds and runs it.
Played Replay(const std::string& file) {
    App::Options o;
    o.headless = true;
    o.replay = file;
    App::Runtime runtime(o, nullptr);
    Played p;
    EXPECT_TRUE(runtime.Start([&](Engine::Scene& scene) {
        runtime.Draw();
        auto game = Korvo::Application::Scene::BuildGameScene(scene);
        if (runtime.GetOptions().endless) game.controller->ChangeGameType(BcData::ENDLESS);
        App::PathCheck::Add(scene, *game.controller, runtime);
    }));
    p.persistent = runtime.GetStore().IsPersistent();
    std::FILE* out = std::tmpfile();
    p.code = runtime.Finish(runtime.Run(), out);
    std::rewind(out);
    char line[512] = {};
    if (std::fgets(line, sizeof line, out)) p.verdict = line;
    std::fclose(out);
    return p;
}

TEST(ReplayRun, RecordedGamesPlayBackToTheSamePath) {
    const Game games[] = {
        {1, 1, false, 1800, 0},
        {2, 4, false, 1500, 0},
        {3, 1, true, 1500, 0},
        {4, 2, false, 1500, 700},
    };
    TempDir dir;
    for (const Game& g : games) {
        const std::string name = "seed" + std::to_string(g.seed);
        SCOPED_TRACE(name);
        const App::ReplayFile recorded = Record(dir, g, name);
        EXPECT_EQ(recorded.endFrame, uint32_t(g.frames));
        EXPECT_EQ(recorded.endless, g.endless);
        EXPECT_FALSE(recorded.wallFixed);
        EXPECT_NE(recorded.pathHash, Tools::RunLog::kHashStart) << "the ball never rolled";
        bool levelStored = false;
        for (const auto& e : recorded.store)
            levelStored |= e.key == BcData::kLevel && e.value == App::ReplayFile::Value(int32_t(g.level));
        EXPECT_TRUE(levelStored) << "the level the run started from is not in the recording";
        EXPECT_EQ(recorded.changes.size(), g.pauseAt > 0 ? 2u : 0u);

        const Played played = Replay((dir.path / (name + ".rec")).string());
        EXPECT_EQ(played.code, 0);
        EXPECT_FALSE(played.persistent) << "a replay must not write a save folder";
        char hash[17];
        std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(recorded.pathHash));
        EXPECT_EQ(played.verdict, "replay " + (dir.path / (name + ".rec")).string() +
                                      ": played as recorded: " + std::to_string(g.frames) + " frames, " +
                                      std::to_string(recorded.runs.size()) + " run(s), path hash " + hash +
                                      "\n");
        if (g.pauseAt > 0) {
            // The pause is part of what happened: without it the ball goes elsewhere.
            const Game unpaused{g.seed, g.level, g.endless, g.frames, 0};
            EXPECT_NE(Record(dir, unpaused, name + "-unpaused").pathHash, recorded.pathHash);
        }
    }
}

}  // namespace
