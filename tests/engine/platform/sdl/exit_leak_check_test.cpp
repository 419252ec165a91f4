// The leak check that ends every sanitizer run scans each thread's thread-local data, including
// the block a module loaded at run time gets on first use (the software GL driver's code
// generator has one). GCC 12's runtime misread such a block when it started 16 bytes past a page
// boundary, and the check died at exit in about one windowed run in a few hundred; here the
// block is put exactly there and the check runs at once. The runtime setting that avoids it comes
// with the window backend (SdlWindow.cpp), which every program drawing with GL links, as this
// suite does.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>

namespace {

constexpr std::uintptr_t kPage = 4096, kMisreadOffset = 16;

std::uintptr_t Address(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

// Allocations of one size come from consecutive chunks, so once the chunk after the last one
// would start at the misread offset, the module's block (allocated next, of the same size)
// lands there. Returns where it landed.
std::uintptr_t PlaceBlock(std::size_t size, void* (*firstUse)()) {
    std::vector<void*> filler;
    filler.reserve(1024);  // the list itself must not take a chunk of that size on the way
    filler.push_back(std::malloc(size));
    while (filler.size() < filler.capacity()) {
        void* p = std::malloc(size);
        const std::uintptr_t step = Address(p) - Address(filler.back());
        filler.push_back(p);
        if ((Address(p) + step) % kPage == kMisreadOffset) break;
    }
    const std::uintptr_t block = Address(firstUse());
    for (void* p : filler) std::free(p);
    return block;
}

}  // namespace
#endif

TEST(ExitLeakCheck, SurvivesAThreadLocalBlockWhereTheRuntimeMisreadOne) {
#if !defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "only sanitizer builds check for leaks";
#else
    // Each copy of the module is a module of its own with a block of its own, so a try that
    // misses (the allocator moved on to a fresh run of chunks just there) can be repeated.
    const auto dir = std::filesystem::temp_directory_path() / ("tl-tls-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    bool placed = false;
    for (int attempt = 0; attempt < 8 && !placed; ++attempt) {
        const auto copy = dir / ("module" + std::to_string(attempt) + ".so");
        std::filesystem::copy_file(TL_THREAD_LOCAL_MODULE, copy, std::filesystem::copy_options::overwrite_existing);
        void* module = dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(module, nullptr) << dlerror();
        auto blockSize = reinterpret_cast<std::size_t (*)()>(dlsym(module, "tl_module_block_size"));
        auto firstUse = reinterpret_cast<void* (*)()>(dlsym(module, "tl_module_block"));
        ASSERT_TRUE(blockSize && firstUse);
        placed = PlaceBlock(blockSize(), firstUse) % kPage == kMisreadOffset;
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    ASSERT_TRUE(placed) << "no try put the block where it was aimed";
    // With the misreading the process dies here; nothing is leaked either way.
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);
#endif
}
