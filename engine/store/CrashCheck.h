#pragma once
// Crash check of the store: a forked writer saves a group of keys that must agree with each
// other, over and over, reporting each commit through a pipe; it is killed with SIGKILL at a
// random moment, and the database is reopened and checked: integrity_check is "ok", the keys
// agree, and the saved commit is the last one reported or the one after it.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/Store.h"

namespace Engine::CrashCheck {

struct Options {
    std::filesystem::path saveDir;  // a fresh folder the check may fill
    int iterations = 200;
    uint32_t seed = 1;
    int minKillMs = 5;
    int maxKillMs = 50;
    Store::Durability durability = Store::Durability::Full;
};

struct Result {
    int iterations = 0;
    int failures = 0;
    int64_t commitsReported = 0;
    std::vector<std::string> notes;  // the first failures, described
};

Result Run(const Options& options);

// The writer's group for commit n, as a check would expect to find it.
constexpr int kBlobBytes = 3072;
std::string Blob(int32_t commit);

}  // namespace Engine::CrashCheck
