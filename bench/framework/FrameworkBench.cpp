// Pools and node-owned sequences under load: frame cost and heap allocations once grown.
#include <benchmark/benchmark.h>

#include "bench/support/CountingAllocator.h"
#include "engine/core/GameObject.h"
#include "framework/helpers/TweenMisc.h"
#include "framework/helpers/TweenTransform.h"
#include "framework/node/Node.h"
#include "framework/node/Pool.h"
#include "tests/support/World.h"

using namespace Korvo;

namespace {
// Bobs forever while live, like a coin on the track.
struct Bobber : Node {
    void OnCreate() override {
        Tweener_Move::MoveBy(this, 0.5, 0, 0.4, 0).SetEase(Engine::Tween::Ease::InOutSine);
        Tweener_Move::MoveBy(this, 0.5, 0, -0.4, 0).SetEase(Engine::Tween::Ease::InOutSine);
        Tweener_Misc::Loops(this);
        Sequence();
    }
};

Engine::GameObject& BuildBobber(Engine::Scene& scene, Engine::Transform* parent) {
    auto& o = scene.CreateObject("bobber", parent, false);
    o.AddComponent<Bobber>();
    return o;
}

struct PoolWorld {
    Support::World world;
    Pool* pool;
    explicit PoolWorld(int live) {
        auto& o = world.scene.CreateObject("pool", nullptr, false);
        pool = &o.AddComponent<Pool>();
        pool->reference = BuildBobber;
        o.SetActive(true);
        for (int i = 0; i < live; ++i) pool->Create();
        world.Step(2);
    }
    // Returns `n` live elements and takes `n` again, as the track does with passed pieces.
    void Cycle(int n) {
        for (int i = 0; i < n; ++i) pool->Element(i)->Destroy(true);
        for (int i = 0; i < n; ++i) pool->Create();
    }
};
}  // namespace

// One frame in which 8 of 64 live elements are returned and taken again.
static void BM_PoolCreateDestroy(benchmark::State& state) {
    PoolWorld w(64);
    for (auto _ : state) {
        w.Cycle(8);
        w.world.Step();
    }
    state.SetItemsProcessed(state.iterations() * 8);
}
BENCHMARK(BM_PoolCreateDestroy);

static void BM_FrameOf10000Sequences(benchmark::State& state) {
    PoolWorld w(10000);
    for (auto _ : state) w.world.Step();
    state.counters["playing"] = double(w.world.tweens.PlayingCount());
}
BENCHMARK(BM_FrameOf10000Sequences)->Unit(benchmark::kMicrosecond);

// 500 pooled nodes with looping sequences, 25 returned and retaken every frame for 1,000 frames.
static void BM_AllocationsPerFrameOfCycledPool(benchmark::State& state) {
    PoolWorld w(500);
    for (int i = 0; i < 120; ++i) {  // let every pool and list reach its peak
        w.Cycle(25);
        w.world.Step();
    }
    size_t total = 0;
    for (auto _ : state) {
        size_t before = Engine::Bench::AllocationCount();
        for (int frame = 0; frame < 1000; ++frame) {
            w.Cycle(25);
            w.world.Step();
        }
        total += Engine::Bench::AllocationCount() - before;
    }
    state.counters["allocs_per_frame"] = double(total) / double(state.iterations() * 1000);
    state.counters["capacity"] = w.pool->parameters.capacity;
}
BENCHMARK(BM_AllocationsPerFrameOfCycledPool)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
