// Reads through Storage from memory, and Save() of 50 changed keys on a real file with its
// latency percentiles.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Services.h"
#include "engine/store/Store.h"
#include "framework/utils/Storage.h"

namespace {

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmora-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        path = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

std::vector<std::string> Keys(int count) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i)
        keys.push_back("store.element." + std::to_string(i % 2) + "." + std::to_string(i) + ".state");
    return keys;
}

void StorageGetInt(benchmark::State& state) {
    TempFolder folder;
    auto store = Engine::Store::Open(folder.path);
    const auto keys = Keys(500);
    for (int i = 0; i < 500; ++i) store->SetInt(keys[i], i);
    store->Save();
    store.reset();                             // one store keeps a folder at a time
    store = Engine::Store::Open(folder.path);  // served from what was loaded
    Engine::Services services;
    services.store = store.get();
    Engine::ServicesScope scope(services);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Korvo::Storage::GetInt(keys[i], 0));
        i = (i + 1) % keys.size();
    }
}
BENCHMARK(StorageGetInt);

void SaveFiftyChangedKeys(benchmark::State& state) {
    TempFolder folder;
    auto store = Engine::Store::Open(folder.path);
    const auto keys = Keys(200);
    for (const auto& key : keys) store->SetInt(key, 0);
    store->Save();
    std::vector<double> micros;
    micros.reserve(static_cast<std::size_t>(state.max_iterations));
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (int k = 0; k < 50; ++k)
            store->SetInt(keys[static_cast<std::size_t>((round * 50 + k) % 200)], round);
        const auto start = std::chrono::steady_clock::now();
        if (!store->Save()) state.SkipWithError("save failed");
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        micros.push_back(took.count() * 1e6);
    }
    std::sort(micros.begin(), micros.end());
    auto at = [&](double q) {
        return micros[std::min(micros.size() - 1, static_cast<std::size_t>(q * micros.size()))];
    };
    state.counters["p50_us"] = at(0.50);
    state.counters["p99.9_us"] = at(0.999);
    state.counters["max_us"] = micros.back();
}
BENCHMARK(SaveFiftyChangedKeys)->UseManualTime()->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
