// One physics step of a play-sized scene: the ball rolling over a 3,000-triangle mesh among
// 300 static boxes and 50 boxes that a tween moves every step. Reports the step time's
// percentiles and the heap allocations per step once everything has grown.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "bench/support/CountingAllocator.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Physics.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

using namespace Engine;

constexpr float kDt = 1.0f / 60.0f;

// nx x nz cells of one unit, two triangles each, normals up.
std::shared_ptr<Mesh> Grid(int nx, int nz) {
    auto mesh = std::make_shared<Mesh>();
    for (int z = 0; z <= nz; ++z)
        for (int x = 0; x <= nx; ++x) {
            mesh->positions.push_back({float(x) - float(nx) / 2, 0, float(z)});
            mesh->normals.push_back({0, 1, 0});
        }
    auto at = [nx](int x, int z) { return uint32_t(z * (nx + 1) + x); };
    for (int z = 0; z < nz; ++z)
        for (int x = 0; x < nx; ++x) {
            uint32_t a = at(x, z), b = at(x + 1, z), c = at(x + 1, z + 1), d = at(x, z + 1);
            mesh->indices.insert(mesh->indices.end(), {a, c, b, a, d, c});
        }
    return mesh;
}

struct Course {
    Scene scene;
    std::unique_ptr<PhysicsWorld> world;
    GameObject* ball = nullptr;
    std::vector<Transform*> movers;
    int frame = 0;

    Course() {
        world = std::make_unique<PhysicsWorld>(scene);
        world->SetGravity({0, -30, 0});
        GameObject& ground = scene.CreateObject("ground");
        ground.AddComponent<MeshCollider>().mesh = Grid(30, 50);  // 3,000 triangles
        for (int i = 0; i < 300; ++i) {
            GameObject& box = scene.CreateObject("plate");
            box.GetTransform().SetPosition(
                {float(i % 10) * 7 - 35, -float(i / 10) * 3 - 2, float(i / 10) * 16});
            box.AddComponent<BoxCollider>().size = {6, 2, 15.6f};
        }
        for (int i = 0; i < 50; ++i) {
            GameObject& box = scene.CreateObject("mover");
            box.GetTransform().SetPosition({float(i % 5) * 3 - 6, 0.3f, float(i / 5) * 5 + 2});
            box.AddComponent<BoxCollider>().size = {1, 0.4f, 1};
            movers.push_back(&box.GetTransform());
        }
        ball = &scene.CreateObject("ball");
        ball->GetTransform().SetPosition({0, 0.5f, 1});
        ball->AddComponent<Rigidbody>();
        ball->AddComponent<SphereCollider>().radius = 0.5f;
    }

    void Step() {
        ++frame;
        const float t = float(frame) * kDt;
        for (size_t i = 0; i < movers.size(); ++i) {
            Vector3 p = movers[i]->GetPosition();
            movers[i]->SetPosition({std::sin(t * 2 + float(i)) * 3 + float(i % 5) * 3 - 6, p.y, p.z});
        }
        auto& rb = *ball->GetComponent<Rigidbody>();
        rb.velocity = {std::sin(t) * 4, rb.velocity.y, 12};
        Transform& bt = ball->GetTransform();
        if (bt.GetPosition().z > 48 || bt.GetPosition().y < -5) {  // back to the start, as a new run would
            bt.SetPosition({0, 0.6f, 1});
            rb.velocity = {};
        }
        world->Step(kDt);
        world->DispatchEvents();
    }
};

double Percentile(std::vector<double>& sorted, double q) {
    size_t i = size_t(q * double(sorted.size() - 1) + 0.5);
    return sorted[std::min(i, sorted.size() - 1)];
}

void BM_PhysicsStep(benchmark::State& state) {
    Course course;
    for (int i = 0; i < 600; ++i) course.Step();  // pools and arrays grow here
    std::vector<double> samples;
    samples.reserve(size_t(state.max_iterations));
    const size_t before = Bench::AllocationCount();
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        course.Step();
        auto end = std::chrono::steady_clock::now();
        samples.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    const size_t allocations = Bench::AllocationCount() - before;
    std::sort(samples.begin(), samples.end());
    state.counters["p50_us"] = Percentile(samples, 0.50);
    state.counters["p99_us"] = Percentile(samples, 0.99);
    state.counters["p999_us"] = Percentile(samples, 0.999);
    state.counters["allocs_per_step"] = double(allocations) / double(samples.size());
    state.counters["objects"] = double(course.world->ObjectCount());
}
BENCHMARK(BM_PhysicsStep)->Iterations(20000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
