#pragma once
// Counts heap allocations. Include in exactly one file of a benchmark program;
// read the count with AllocCount().
//
// The malloc family itself is replaced (malloc, calloc, realloc and the
// aligned forms), so allocations made by C code, by libraries and by
// operator new (which calls malloc) are all counted. Under the address
// sanitizer, which owns malloc, only operator new is counted.
//
// BenchAlloc::Tracer records the call stack of each allocation while it is
// armed (a debugging aid: the benchmarks arm it only when BENCH_ALLOC_TRACE is
// set) and prints the stacks, most frequent first.
#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace BenchAlloc {
inline std::atomic<long long> g_allocs{0};

/// Call stacks of allocations, kept in fixed tables (recording allocates nothing).
class Tracer {
public:
    static constexpr int Depth = 14;
    /// Turns recording on or off for the calling thread's allocations.
    static void Arm(bool on) {
        if (on && !_warm) {
            void* frames[2];
            ::backtrace(frames, 2);  // loads the unwinder before the first recorded allocation
            _warm = true;
        }
        _armed = on;
    }
    /// Drops the stacks recorded since the last Keep.
    static void Discard() { _pendingCount = 0; }
    /// Adds the stacks recorded since the last Keep or Discard to the totals.
    static void Keep() {
        for (int i = 0; i < _pendingCount; ++i) Add(_pending[i]);
        _pendingCount = 0;
    }
    static void Record() {
        if (!_armed || _inside || _pendingCount >= PendingMax) return;
        _inside = true;
        Stack& s = _pending[_pendingCount++];
        s.depth = ::backtrace(s.frames, Depth);
        s.count = 1;
        _inside = false;
    }
    /// Prints the recorded stacks to stderr, most frequent first.
    static void Print(int most = 200) {
        std::sort(_stacks, _stacks + _stackCount, [](const Stack& a, const Stack& b) { return a.count > b.count; });
        for (int i = 0; i < std::min(most, _stackCount); ++i) {
            std::fprintf(stderr, "--- %lld allocations\n", _stacks[i].count);
            ::backtrace_symbols_fd(_stacks[i].frames + 2, _stacks[i].depth - 2, STDERR_FILENO);
        }
    }

private:
    struct Stack {
        void* frames[Depth];
        int depth;
        long long count;
    };
    static constexpr int PendingMax = 256, StacksMax = 1024;
    static void Add(const Stack& s) {
        for (int i = 0; i < _stackCount; ++i)
            if (_stacks[i].depth == s.depth && std::equal(s.frames, s.frames + s.depth, _stacks[i].frames)) {
                ++_stacks[i].count;
                return;
            }
        if (_stackCount < StacksMax) _stacks[_stackCount++] = s;
    }
    static inline thread_local bool _armed = false, _inside = false;
    static inline bool _warm = false;
    static inline Stack _pending[PendingMax];
    static inline int _pendingCount = 0;
    static inline Stack _stacks[StacksMax];
    static inline int _stackCount = 0;
};

inline void Count() {
    g_allocs.fetch_add(1, std::memory_order_relaxed);
    Tracer::Record();
}
}  // namespace BenchAlloc

inline long long AllocCount() { return BenchAlloc::g_allocs.load(std::memory_order_relaxed); }

// Under the address sanitizer (gcc's macro, clang's feature test) malloc is the
// sanitizer's: count the allocations of operator new instead.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BENCH_ALLOC_UNDER_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(BENCH_ALLOC_UNDER_ASAN)
#define BENCH_ALLOC_UNDER_ASAN 1
#endif

#if defined(BENCH_ALLOC_UNDER_ASAN)
#if !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t n) {
    BenchAlloc::Count();
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
// The nothrow forms too (std::stable_sort's buffer): every new here pairs with the deletes below.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    BenchAlloc::Count();
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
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
int posix_memalign(void** out, std::size_t align, std::size_t n) noexcept {
    void* p = memalign(align, n);
    if (!p) return 12;  // ENOMEM
    *out = p;
    return 0;
}
void* valloc(std::size_t n) { return memalign(4096, n); }
void* pvalloc(std::size_t n) { return memalign(4096, (n + 4095) & ~std::size_t{4095}); }
}
#endif
