// One world frame with 2,000 active objects, each with one updating component.
// Reports the time per frame and the heap allocations per frame.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/World.h"

#include "AllocCounter.h"

namespace {
class Spinner : public Engine::ComponentT<Spinner> {
public:
    float speed = 1;
    void Update() override {
        auto& t = transform();
        t.SetLocalRotation(t.localRotation() + speed * Engine::Time::deltaTime());
    }
};

void BM_Frame2000Objects(benchmark::State& state) {
    Engine::World world;
    for (int i = 0; i < 2000; ++i) {
        auto* g = world.CreateObject("obj");
        g->AddComponent<Spinner>()->speed = static_cast<float>(i % 7);
    }
    for (int i = 0; i < 10; ++i) world.Step(1.0 / 60);  // warm up: Start, buffers
    long long before = AllocCount();
    long long frames = 0;
    for (auto _ : state) {
        world.Step(1.0 / 60);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(AllocCount() - before) / static_cast<double>(frames));
}
BENCHMARK(BM_Frame2000Objects)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
}  // namespace

BENCHMARK_MAIN();
