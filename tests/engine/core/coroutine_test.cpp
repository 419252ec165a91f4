#include "CoreFixture.h"

using namespace engine;

namespace {

class Routines : public Behaviour {
  public:
    std::vector<std::string>* log = nullptr;

    // Outside the coroutine bodies: GCC's Release build misreads a string built inside a
    // coroutine frame as out of bounds (a false -Warray-bounds), so the strings are made here.
    void Note(std::string_view entry) { log->emplace_back(entry); }

    Coroutine Scaled() {
        Note("scaled.begin");
        co_await WaitForSeconds{0.5f};
        Note("scaled.end");
    }
    Coroutine Realtime() {
        co_await WaitForSecondsRealtime{0.5f};
        Note("real.end");
    }
    Coroutine Frames(int n) {
        for (int i = 0; i < n; ++i) {
            co_await NextFrame{};
            Note("frame" + std::to_string(i + 1));
        }
    }
    Coroutine Outer() {
        co_await Frames(2);
        Note("outer.after-child");
    }
    Coroutine StopsItself() {
        co_await NextFrame{};
        StopAllCoroutines();
        Note("after-stop");  // the current step still finishes
        co_await NextFrame{};
        Note("never");
    }
};

}  // namespace

TEST_F(CoreTest, TimeScaleZeroHoldsScaledWaitsButNotRealtimeWaits) {
    auto* r = GameObject::Create("r")->AddComponent<Routines>();
    r->log = &log;
    r->StartCoroutine(r->Scaled());
    r->StartCoroutine(r->Realtime());
    EXPECT_EQ(log, (std::vector<std::string>{"scaled.begin"}));  // runs at once to its first wait

    Time::SetTimeScale(0.0f);
    CoreTest::Frames(60);  // one second of real time, none of game time
    EXPECT_EQ(log, (std::vector<std::string>{"scaled.begin", "real.end"}));

    Time::SetTimeScale(1.0f);
    CoreTest::Frames(29);
    EXPECT_EQ(log.back(), "real.end");
    CoreTest::Frames(1);  // 30 frames = 0.5 s
    EXPECT_EQ(log.back(), "scaled.end");
    EXPECT_EQ(r->runningCoroutineCount(), 0u);
}

TEST_F(CoreTest, NextFrameResumesOncePerFrameAndNestedRoutinesFinishFirst) {
    auto* r = GameObject::Create("r")->AddComponent<Routines>();
    r->log = &log;
    r->StartCoroutine(r->Outer());
    CoreTest::Frames(4);
    EXPECT_EQ(log, (std::vector<std::string>{"frame1", "frame2", "outer.after-child"}));
}

TEST_F(CoreTest, RoutinesStopWithStopAllDeactivationAndDestroy) {
    auto* a = GameObject::Create("a")->AddComponent<Routines>();
    a->log = &log;
    a->StartCoroutine(a->StopsItself());
    CoreTest::Frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"after-stop"}));

    log.clear();
    auto* b = GameObject::Create("b")->AddComponent<Routines>();
    b->log = &log;
    b->StartCoroutine(b->Frames(10));
    CoreTest::Frames(1);
    b->gameObject()->SetActive(false);
    EXPECT_EQ(b->runningCoroutineCount(), 0u);
    EXPECT_EQ(b->StartCoroutine(b->Frames(1)), 0u);  // refused while inactive
    b->gameObject()->SetActive(true);

    b->StartCoroutine(b->Frames(10));
    Destroy(b->gameObject());
    CoreTest::Frames(3);  // the frame is freed with the behaviour (ASan would flag a leak or reuse)
    EXPECT_EQ(log, (std::vector<std::string>{"frame1"}));  // nothing runs once destroyed
}

TEST_F(CoreTest, InvokeRunsAfterItsDelayAndCanBeCancelled) {
    auto* r = GameObject::Create("r")->AddComponent<Routines>();
    int once = 0, repeated = 0, cancelled = 0;
    r->Invoke([&] { ++once; }, 0.1f);
    const auto id = r->Invoke([&] { ++cancelled; }, 0.05f);
    const auto rep = r->InvokeRepeating([&] { ++repeated; }, 0.0f, 0.25f);
    r->CancelInvoke(id);
    CoreTest::Frames(59);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(repeated, 4);  // at the first frame, then 0.25, 0.5, 0.75 s
    r->CancelInvoke(rep);
    EXPECT_FALSE(r->IsInvoking());

    // A pending invoke dies with its behaviour.
    r->Invoke([&] { ++once; }, 0.5f);
    Destroy(r->gameObject());
    CoreTest::Frames(60);
    EXPECT_EQ(once, 1);
}

TEST_F(CoreTest, InvokesDoNotRunWhileTimeIsStopped) {
    auto* r = GameObject::Create("r")->AddComponent<Routines>();
    int n = 0;
    r->Invoke([&] { ++n; }, 0.1f);
    Time::SetTimeScale(0.0f);
    CoreTest::Frames(120);
    EXPECT_EQ(n, 0);
    Time::SetTimeScale(1.0f);
    CoreTest::Frames(7);
    EXPECT_EQ(n, 1);
}
