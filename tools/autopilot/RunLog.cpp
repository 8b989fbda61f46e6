#include "tools/autopilot/RunLog.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Transform.h"
#include "game/ball/Character.h"
#include "game/core/BcData.h"
#include "game/core/Controller.h"

namespace Tools {

using Korvo::Application::BcData;
using Korvo::Application::Controller;

uint64_t RunLog::Hash(uint64_t hash, float x, float y, float z) {
    const float v[3] = {x, y, z};
    unsigned char bytes[sizeof v];
    std::memcpy(bytes, v, sizeof v);
    for (unsigned char b : bytes) {
        hash ^= b;
        hash *= 1099511628211ull;
    }
    return hash;
}

void RunLog::Begin() {
    const BcData& counter = *controller.counter;
    running = true;
    record = {};
    record.level = counter.values.level;
    record.endless = counter.gameType == BcData::ENDLESS;
    record.hash = kHashStart;
    coinsAtStart = counter.values.currency;
}

// The life just ended; whether the run goes on is up to the route after it.
void RunLog::EndLife() {
    const BcData& counter = *controller.counter;
    inGame = false;
    record.won = controller.state == Controller::GAMEWIN ||
                 (controller.state != Controller::LOSE && counter.isGameWin);
    record.score = counter.values.score.current;
    record.coins = counter.values.currency - coinsAtStart;
}

bool RunLog::Frame() {
    const BcData* counter = controller.counter;
    if (!counter) return false;
    const Controller::State state = controller.state;
    if (state == Controller::GAME) {
        if (!running) {
            Begin();
        } else if (!inGame) {
            // Back in play: after the revive offer's video the same run goes on.
            if (controller.p == Controller::REVIVE) {
                ++record.revives;
            } else {
                // A new run without the finish between (not a route the game takes): the old
                // one ends here and the new one is taken up in the next frame.
                ++runs;
                running = false;
                return true;
            }
        }
        inGame = true;
        const Korvo::Application::Character* ball = controller.character;
        if (ball && ball->states.create && !controller.pause) {
            const Engine::Vector3 at = ball->GetTransform().GetPosition();
            record.hash = Hash(record.hash, at.x, at.y, at.z);
            // Each life's course starts at 0; what earlier lives covered is credited by the counters.
            record.distance = std::max(record.distance, at.z + counter->values.charactorRevivePostionZ);
            ++record.frames;
        }
        return false;
    }
    if (!running) return false;
    if (inGame) EndLife();
    // The loss, the win and the revive offer come between a life's end and the run's.
    if (state == Controller::LOSE || state == Controller::GAMEWIN || state == Controller::REVIVE)
        return false;
    running = false;
    ++runs;
    return true;
}

}  // namespace Tools
