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

bool RunLog::Frame() {
    const BcData* counter = controller.counter;
    const Korvo::Application::Character* ball = controller.character;
    const bool inGame = controller.state == Controller::GAME;
    if (!running) {
        if (!inGame || !counter) return false;
        running = true;
        record = {};
        record.level = counter->values.level;
        record.endless = counter->gameType == BcData::ENDLESS;
        record.hash = kHashStart;
        coinsAtStart = counter->values.currency;
        furthest = 0;
    }
    if (inGame) {
        if (ball && ball->states.create && !controller.pause) {
            const Engine::Vector3 at = ball->GetTransform().GetPosition();
            record.hash = Hash(record.hash, at.x, at.y, at.z);
            furthest = std::max(furthest, at.z);
            ++record.frames;
        }
        return false;
    }
    running = false;
    ++runs;
    record.won = controller.state == Controller::GAMEWIN || (controller.state != Controller::LOSE && counter->isGameWin);
    record.score = counter->values.score.current;
    record.coins = counter->values.currency - coinsAtStart;
    record.distance = furthest + counter->values.charactorRevivePostionZ;
    return true;
}

}  // namespace Tools
