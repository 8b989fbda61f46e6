// velmora_store_crash [--iterations N] [--seed N] [--no-journal] [--dir DIR]
// Kills store writers mid-save N times (1,000 by default) and checks every reopened file.
// --no-journal turns the journal and syncing off, which this check must catch.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/store/CrashCheck.h"

int main(int argc, char** argv) {
    Engine::CrashCheck::Options options;
    options.iterations = 1000;
    options.seed = 1;
    std::string dir;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--iterations" && i + 1 < argc)
            options.iterations = std::atoi(argv[++i]);
        else if (arg == "--seed" && i + 1 < argc)
            options.seed = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        else if (arg == "--no-journal")
            options.durability = Engine::Store::Durability::Unsafe;
        else if (arg == "--dir" && i + 1 < argc)
            dir = argv[++i];
        else {
            std::fprintf(stderr, "usage: %s [--iterations N] [--seed N] [--no-journal] [--dir DIR]\n",
                         argv[0]);
            return 2;
        }
    }
    bool made = false;
    if (dir.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmora-crash-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return 2;
        dir = pattern;
        made = true;
    }
    options.saveDir = dir;

    const auto result = Engine::CrashCheck::Run(options);
    std::printf("journal %s: %d kills, %lld commits reported, %d failures\n",
                options.durability == Engine::Store::Durability::Full ? "WAL, synchronous=FULL"
                                                                      : "off, synchronous=OFF",
                result.iterations, static_cast<long long>(result.commitsReported), result.failures);
    for (const auto& note : result.notes) std::printf("  %s\n", note.c_str());
    if (made) {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    return result.failures == 0 ? 0 : 1;
}
