// Cost of one Update of many looping sequences, of a create/kill cycle, and the heap
// allocations each makes once the manager's pools have grown (both must be 0).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/CountingAllocator.h"
#include "engine/tween/Manager.h"

namespace {

using namespace Engine;
using namespace Engine::Tween;

constexpr float kFrame = 1.0f / 60.0f;

struct Body {
    Vector3 position;
};

// A move to a point, then a relative move back, looping forever: the shape of most
// effects in the game.
void AddLoopingPair(Manager& m, Body& b, float phase) {
    Sequence s = m.CreateSequence();
    s.Append(m.To<Vector3>([&b] { return b.position; }, [&b](const Vector3& v) { b.position = v; },
                           Vector3{1, 2, 3}, 0.5f + phase)
                 .SetEase(Ease::InOutSine))
        .Append(m.Delta({0, -1, 0}, 0.5f, [&b](const Vector3& d) { b.position += d; }).SetEase(Ease::OutQuad))
        .SetLoops(-1, LoopType::Yoyo)
        .SetTarget(&b);
}

void BM_Update10kSequences(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const size_t atStart = Bench::AllocationCount();
    Manager m;
    std::vector<Body> bodies(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) AddLoopingPair(m, bodies[static_cast<size_t>(i)], 0.001f * (i % 100));
    for (int i = 0; i < 120; ++i) m.Update(kFrame);  // warm-up

    const size_t before = Bench::AllocationCount();
    size_t updates = 0;
    for (auto _ : state) {
        m.Update(kFrame);
        ++updates;
    }
    const size_t allocations = Bench::AllocationCount() - before;
    benchmark::DoNotOptimize(bodies.data());
    // Shows the counting allocator is in place: growing the pools did allocate.
    state.counters["allocs_while_growing"] = static_cast<double>(before - atStart);
    state.counters["sequences"] = static_cast<double>(m.PlayingCount());
    state.counters["allocs_per_update"] = static_cast<double>(allocations) / static_cast<double>(updates);
    state.counters["ns_per_sequence"] =
        benchmark::Counter(static_cast<double>(count) * static_cast<double>(updates),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Update10kSequences)->Arg(10000)->Unit(benchmark::kMicrosecond);

// One sequence's life: created, filled (two tweens, an interval, a callback), stepped once,
// then killed (complete: jumping to its end and running its callbacks).
void CreateStepKill(Manager& m, Body& b, int& calls, bool complete) {
    Sequence s = m.CreateSequence();
    s.Append(m.To<Vector3>([&b] { return b.position; }, [&b](const Vector3& v) { b.position = v; },
                           Vector3{1, 0, 0}, 0.3f))
        .Append(m.Delta({0, 1, 0}, 0.3f, [&b](const Vector3& d) { b.position += d; }))
        .AppendInterval(0.1f)
        .AppendCallback([&calls] { ++calls; })
        .OnComplete([&calls] { ++calls; })
        .SetId("animation")
        .SetLoops(2, LoopType::Restart);
    m.Update(kFrame);
    s.Kill(complete);
}

void BM_CreateKillCycle(benchmark::State& state) {
    const bool complete = state.range(0) != 0;
    Manager m;
    Body body;
    int calls = 0;
    for (int i = 0; i < 1000; ++i) CreateStepKill(m, body, calls, complete);  // warm-up

    const size_t before = Bench::AllocationCount();
    size_t cycles = 0;
    for (auto _ : state) {
        CreateStepKill(m, body, calls, complete);
        ++cycles;
    }
    const size_t allocations = Bench::AllocationCount() - before;
    benchmark::DoNotOptimize(calls);
    state.counters["allocs_per_cycle"] = static_cast<double>(allocations) / static_cast<double>(cycles);
}
BENCHMARK(BM_CreateKillCycle)->ArgName("complete")->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
