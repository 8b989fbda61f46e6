#pragma once
// What the autoplay benchmarks share: a fresh save folder, options for a seeded run and
// percentiles of a sample.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "runtime/Options.h"

namespace AutoplayBench {

// A save folder of its own, removed at the end.
struct SaveDir {
    std::filesystem::path path;
    SaveDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmora-bench-XXXXXX").string();
        if (char* made = mkdtemp(pattern.data())) path = made;
    }
    ~SaveDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

inline App::Options Seeded(const SaveDir& save, uint32_t seed, bool headless = true) {
    App::Options o;
    o.headless = headless;
    o.seed = seed;
    o.now = 1700000000;
    o.saveDir = save.path.string();
    o.noAds = true;
    return o;
}

inline double Percentile(std::vector<double>& samples, double q) {
    if (samples.empty()) return 0;
    std::sort(samples.begin(), samples.end());
    return samples[std::min(samples.size() - 1, size_t(q * double(samples.size())))];
}

}  // namespace AutoplayBench
