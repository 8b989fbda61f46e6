#pragma once
// Follows the runs as they happen: a run begins when the game enters GAME and ends when it
// leaves it; meanwhile every frame's ball position goes into the run's hash (FNV-1a over the
// bits of x, y and z), so two runs that took the same path have the same hash.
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
    // The run in progress, or the last one.
    const RunRecord& Last() const { return record; }
    int Runs() const { return runs; }

    static constexpr uint64_t kHashStart = 14695981039346656037ull;
    static uint64_t Hash(uint64_t hash, float x, float y, float z);

private:
    const Korvo::Application::Controller& controller;
    RunRecord record;
    bool running = false;
    int coinsAtStart = 0;
    float furthest = 0;
    int runs = 0;
};

}  // namespace Tools
