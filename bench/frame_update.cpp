// One world frame with 2,000 active objects, each with one updating component.
// Reports the time per frame and the heap allocations per frame.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/World.h"

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<long long> g_allocs{0};
}

void* operator new(std::size_t n) {
    g_allocs.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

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
    long long before = g_allocs.load();
    long long frames = 0;
    for (auto _ : state) {
        world.Step(1.0 / 60);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(g_allocs.load() - before) / static_cast<double>(frames));
}
BENCHMARK(BM_Frame2000Objects)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
}  // namespace

BENCHMARK_MAIN();
