#pragma once
// Counts every heap allocation of the benchmark program, so a benchmark can report how many
// one frame or step makes once its scene is warm (the goal is none). It replaces the global
// operator new and delete, so include it in exactly one source file of a program: each
// benchmark program here is a single file. While TraceAllocations is on, each allocation also
// prints its call stack to stderr (binary+offset, for addr2line), to find what still allocates.
#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <new>

// GCC sees the replaced operators' malloc/free pairing as a mismatch; it is not.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace bench {
inline std::atomic<long long> g_allocations{0};
inline std::atomic<bool> g_trace{false};
inline long long AllocationCount() { return g_allocations.load(std::memory_order_relaxed); }
inline void TraceAllocations(bool on) { g_trace.store(on, std::memory_order_relaxed); }

inline void TraceOne() {
    static thread_local bool inside = false;  // backtrace itself may allocate once
    if (inside) return;
    inside = true;
    void* frames[16];
    const int depth = backtrace(frames, 16);
    static const char kMark[] = "allocation:\n";
    (void)!write(2, kMark, sizeof kMark - 1);
    backtrace_symbols_fd(frames, depth, 2);
    inside = false;
}
}  // namespace bench

void* operator new(std::size_t n) {
    bench::g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (bench::g_trace.load(std::memory_order_relaxed)) bench::TraceOne();
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
