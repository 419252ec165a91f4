#pragma once
// Counts every heap allocation of the benchmark program, so a benchmark can report how many
// one frame or step makes once its scene is warm (the goal is none). It replaces the global
// operator new and delete, so include it in exactly one source file of a program: each
// benchmark program here is a single file.
#include <atomic>
#include <cstdlib>
#include <new>

// GCC sees the replaced operators' malloc/free pairing as a mismatch; it is not.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace bench {
inline std::atomic<long long> g_allocations{0};
inline long long AllocationCount() { return g_allocations.load(std::memory_order_relaxed); }
}  // namespace bench

void* operator new(std::size_t n) {
    bench::g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
