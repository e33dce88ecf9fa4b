#pragma once
// Counts heap allocations made through operator new. Include in exactly one
// file of a benchmark program; read the count with AllocCount().
#include <atomic>
#include <cstdlib>
#include <new>

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace BenchAlloc {
inline std::atomic<long long> g_allocs{0};
}

inline long long AllocCount() { return BenchAlloc::g_allocs.load(std::memory_order_relaxed); }

void* operator new(std::size_t n) {
    BenchAlloc::g_allocs.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
