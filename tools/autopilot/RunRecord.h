#pragma once
// What one run came to: the line the command line prints for it.
#include <cstddef>
#include <cstdint>

namespace Tools {

struct RunRecord {
    int level = 0;
    bool endless = false;
    bool won = false;
    int score = 0;
    int coins = 0;
    int frames = 0;      // logic frames in GAME
    float distance = 0;  // the ball's furthest z plus what earlier lives covered
    uint64_t hash = 0;   // of the ball's position in every frame of the run
    int revives = 0;     // lives after the first, each taken on the revive offer

    // "level 3 won score 1234 coins 5 frames 1800 distance 1203.4 revives 0 hash 0123456789abcdef",
    // with "endless" after the level in the endless type. Returns the length written.
    size_t Format(char* out, size_t size) const;
};

}  // namespace Tools
