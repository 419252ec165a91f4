#include "session/TovarSingleton.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

std::atomic<int> g_constructed{0};

class SlowHolder : public TovarSingleton<SlowHolder> {
public:
    SlowHolder() {
        g_constructed.fetch_add(1);
        // Widen the window in which a second creator could slip in.
        for (int i = 0; i < 200; ++i) std::this_thread::yield();
        ready = 42;
    }
    int ready = 0;
};

class Other : public TovarSingleton<Other> {
public:
    int value = 7;
};

}  // namespace

TEST(TovarSingleton, CreatedOnceUnderThreads) {
    constexpr int kThreads = 16;
    std::atomic<bool> go{false};
    std::vector<SlowHolder*> seen(kThreads, nullptr);
    std::vector<int> ready(kThreads, 0);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&, i] {
            while (!go.load()) std::this_thread::yield();
            seen[i] = SlowHolder::Instance();
            ready[i] = seen[i]->ready;  // fully constructed when handed out
        });
    }
    go.store(true);
    for (auto& t : threads) t.join();

    EXPECT_EQ(g_constructed.load(), 1);
    for (int i = 0; i < kThreads; ++i) {
        EXPECT_EQ(seen[i], seen[0]);
        EXPECT_EQ(ready[i], 42);
    }
    EXPECT_EQ(SlowHolder::Instance(), seen[0]);
    EXPECT_EQ(g_constructed.load(), 1);
}

TEST(TovarSingleton, EachClassHasItsOwnInstance) {
    Other* o = Other::Instance();
    ASSERT_NE(o, nullptr);
    o->value = 9;
    EXPECT_EQ(Other::Instance()->value, 9);  // same object, never replaced
    EXPECT_NE(static_cast<void*>(o), static_cast<void*>(SlowHolder::Instance()));
}
