/* Counts the heap allocations of a whole program run, for LD_PRELOAD. Two runs of the same
   seeded headless game, one N frames longer, differ by what those N frames allocate (start-up
   and shutdown cancel out), so the per-frame cost of live play needs no hook in the game.

     LD_PRELOAD=build/release/bench/libtl_alloc_count.so turbolanes --headless ...

   prints "allocations: N" to stderr at exit. TL_ALLOC_TRACE_AFTER=K also prints a backtrace
   (raw addresses, for addr2line) of each allocation after the K-th, at most
   TL_ALLOC_TRACE_MAX (default 200) of them. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <execinfo.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static atomic_llong g_count;
static long long g_traceAfter = -1;
static long long g_traceMax = 200;
static atomic_llong g_traced;
static __thread int t_inside;

static void* (*real_malloc)(size_t);
static void* (*real_calloc)(size_t, size_t);
static void* (*real_realloc)(void*, size_t);

/* dlsym may itself call calloc before real_calloc is known: serve that from here. */
static char g_bootstrap[4096];
static size_t g_bootstrapUsed;

static void Resolve(void) {
    if (real_malloc) return;
    real_calloc = (void* (*)(size_t, size_t))dlsym(RTLD_NEXT, "calloc");
    real_realloc = (void* (*)(void*, size_t))dlsym(RTLD_NEXT, "realloc");
    real_malloc = (void* (*)(size_t))dlsym(RTLD_NEXT, "malloc");
    const char* after = getenv("TL_ALLOC_TRACE_AFTER");
    if (after) g_traceAfter = atoll(after);
    const char* max = getenv("TL_ALLOC_TRACE_MAX");
    if (max) g_traceMax = atoll(max);
}

static void Count(void) {
    const long long n = atomic_fetch_add(&g_count, 1) + 1;
    if (g_traceAfter < 0 || n <= g_traceAfter || t_inside) return;
    if (atomic_fetch_add(&g_traced, 1) >= g_traceMax) return;
    t_inside = 1;
    void* frames[24];
    const int depth = backtrace(frames, 24);
    dprintf(2, "alloc %lld:", n);
    for (int i = 1; i < depth; ++i) dprintf(2, " %p", frames[i]);
    dprintf(2, "\n");
    t_inside = 0;
}

void* malloc(size_t n) {
    Resolve();
    Count();
    return real_malloc(n);
}

void* calloc(size_t a, size_t b) {
    if (!real_calloc) {
        if (!real_malloc && g_bootstrapUsed + a * b <= sizeof g_bootstrap) {
            void* p = g_bootstrap + g_bootstrapUsed;
            g_bootstrapUsed += (a * b + 15) & ~(size_t)15;
            return p; /* already zero */
        }
        Resolve();
    }
    Count();
    return real_calloc(a, b);
}

void* realloc(void* p, size_t n) {
    Resolve();
    Count();
    return real_realloc(p, n);
}

void free(void* p) {
    static void (*real_free)(void*);
    if ((char*)p >= g_bootstrap && (char*)p < g_bootstrap + sizeof g_bootstrap) return;
    if (!real_free) real_free = (void (*)(void*))dlsym(RTLD_NEXT, "free");
    real_free(p);
}

__attribute__((destructor)) static void Report(void) {
    dprintf(2, "allocations: %lld\n", (long long)atomic_load(&g_count));
}
