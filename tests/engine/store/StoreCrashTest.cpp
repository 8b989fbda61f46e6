#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/store/CrashCheck.h"
#include "tests/engine/store/TempDir.h"

namespace {

// VELMORA_CRASH_NO_JOURNAL=1 runs the same check with the journal and syncing off, which it
// must catch; VELMORA_CRASH_ITERATIONS changes the count.
TEST(StoreCrash, KilledWritersLeaveTheLastCommitOrTheOneAfter) {
    TempDir dir;
    Engine::CrashCheck::Options options;
    options.saveDir = dir.path;
    options.iterations = 200;
    options.seed = 20261222;
    if (const char* n = std::getenv("VELMORA_CRASH_ITERATIONS")) options.iterations = std::atoi(n);
    if (const char* off = std::getenv("VELMORA_CRASH_NO_JOURNAL"); off && std::string(off) == "1") {
        options.durability = Engine::Store::Durability::Unsafe;
    }

    const auto result = Engine::CrashCheck::Run(options);
    EXPECT_EQ(result.iterations, options.iterations);
    EXPECT_GT(result.commitsReported, options.iterations);  // the writers got to save, often
    EXPECT_EQ(result.failures, 0);
    for (const auto& note : result.notes) ADD_FAILURE() << note;
}

}  // namespace
