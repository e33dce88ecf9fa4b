#pragma once
// Counts heap allocations. Include in exactly one file of a benchmark program;
// read the count with AllocCount().
//
// The malloc family itself is replaced (malloc, calloc, realloc and the
// aligned forms), so allocations made by C code, by libraries and by
// operator new (which calls malloc) are all counted. Under the address
// sanitizer, which owns malloc, only operator new is counted.
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace BenchAlloc {
inline std::atomic<long long> g_allocs{0};
inline void Count() { g_allocs.fetch_add(1, std::memory_order_relaxed); }
}  // namespace BenchAlloc

inline long long AllocCount() { return BenchAlloc::g_allocs.load(std::memory_order_relaxed); }

#if defined(__SANITIZE_ADDRESS__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    BenchAlloc::Count();
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#else
extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
void __libc_free(void*);

void* malloc(std::size_t n) {
    BenchAlloc::Count();
    return __libc_malloc(n);
}
void* calloc(std::size_t count, std::size_t n) {
    BenchAlloc::Count();
    return __libc_calloc(count, n);
}
void* realloc(void* p, std::size_t n) {
    BenchAlloc::Count();
    return __libc_realloc(p, n);
}
void free(void* p) { __libc_free(p); }
void* memalign(std::size_t align, std::size_t n) {
    BenchAlloc::Count();
    return __libc_memalign(align, n);
}
void* aligned_alloc(std::size_t align, std::size_t n) { return memalign(align, n); }
int posix_memalign(void** out, std::size_t align, std::size_t n) {
    void* p = memalign(align, n);
    if (!p) return 12;  // ENOMEM
    *out = p;
    return 0;
}
void* valloc(std::size_t n) { return memalign(4096, n); }
void* pvalloc(std::size_t n) { return memalign(4096, (n + 4095) & ~std::size_t{4095}); }
}
#endif
