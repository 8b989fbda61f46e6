#pragma once
// Follows the runs as they happen: a run begins when the game enters GAME and ends when it has
// left it for good, i.e. once the game is past the loss, the win and the revive offer. A revive
// continues the same run: its lives share one record (frames, path hash, distance over the
// lives) and the count of revives taken. Every frame's ball position goes into the run's hash
// (FNV-1a over the bits of x, y and z), so two runs that took the same path have the same hash.
#include "tools/autopilot/RunRecord.h"

namespace Korvo::Application {
class Controller;
}

namespace Tools {

class RunLog {
public:
    explicit RunLog(const Korvo::Application::Controller& c) : controller(c) {}

    // Once per logic frame, after the game's frame. True in the frame a run ended; Last() then
    // holds it.
    bool Frame();

    bool Running() const { return running; }
    // Between a life's end and the game's route after it (loss or win, revive offer).
    bool Ending() const { return running && !inGame; }
    // The run in progress, or the last one.
    const RunRecord& Last() const { return record; }
    int Runs() const { return runs; }

    static constexpr uint64_t kHashStart = 14695981039346656037ull;
    static uint64_t Hash(uint64_t hash, float x, float y, float z);

private:
    void Begin();
    void EndLife();

    const Korvo::Application::Controller& controller;
    RunRecord record;
    bool running = false;
    bool inGame = false;
    int coinsAtStart = 0;
    int runs = 0;
};

}  // namespace Tools
