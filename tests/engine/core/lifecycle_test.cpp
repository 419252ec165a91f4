#include <functional>

#include "CoreFixture.h"

using namespace engine;

namespace {

using Log = std::vector<std::string>;

// Runs a callback from its Update, so a test can act in the middle of a frame.
class OnUpdate : public Behaviour {
  public:
    explicit OnUpdate(std::function<void()> fn) : m_fn(std::move(fn)) {}
    void Update() override {
        if (m_fn) m_fn();
    }
    std::function<void()> m_fn;
};

}  // namespace

TEST_F(CoreTest, HooksOfAnObjectCreatedMidFrameRunInOrderFromTheNextFrame) {
    Ref<GameObject> spawned;
    auto* spawner = GameObject::Create("spawner");
    spawner->AddComponent<OnUpdate>([&] {
        if (spawned) return;
        auto* go = GameObject::Create("child");
        go->AddComponent<Recorder>(&log, "c");
        spawned = go;
        log.push_back("after-add");
    });

    Frames(1);
    // Awake and OnEnable at once, inside AddComponent; nothing else in the frame it was born.
    EXPECT_EQ(log, (Log{"c.Awake", "c.OnEnable", "after-add"}));

    log.clear();
    Frames(1);  // 0.0333 s of scaled time: the first 0.02-s fixed step is due
    EXPECT_EQ(log, (Log{"c.Start", "c.FixedUpdate", "c.Update", "c.LateUpdate"}));

    log.clear();
    Destroy(spawned.get());
    Frames(1);
    EXPECT_EQ(log.back(), "c.OnDestroy");
    EXPECT_EQ(log[log.size() - 2], "c.OnDisable");
    EXPECT_FALSE(spawned);
}

TEST_F(CoreTest, StartRunsOnceBeforeTheFirstUpdateEvenWhenEnabledLate) {
    auto* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>(&log, "r");
    r->SetEnabled(false);
    Frames(2);
    EXPECT_EQ(log, (Log{"r.Awake", "r.OnEnable", "r.OnDisable"}));

    log.clear();
    r->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(log, (Log{"r.OnEnable", "r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));

    log.clear();
    go->SetActive(false);
    go->SetActive(true);
    Frames(1);
    EXPECT_EQ(log, (Log{"r.OnDisable", "r.OnEnable", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
}

TEST_F(CoreTest, InactiveParentDelaysAwakeUntilActivation) {
    auto* parent = GameObject::Create("p");
    parent->SetActive(false);
    auto* child = GameObject::Create("c", parent->transform());
    child->AddComponent<Recorder>(&log, "c");
    EXPECT_FALSE(child->activeInHierarchy());
    Frames(1);
    EXPECT_TRUE(log.empty());
    parent->SetActive(true);
    EXPECT_EQ(log, (Log{"c.Awake", "c.OnEnable"}));
    EXPECT_TRUE(child->activeInHierarchy());
}

TEST_F(CoreTest, DestroyedHandlesReadAsMissingAtTheEndOfTheFrame) {
    auto* root = GameObject::Create("root");
    auto* child = GameObject::Create("child", root->transform());

    Ref<Recorder> comp = child->AddComponent<Recorder>(&log, "c");
    Ref<GameObject> rootRef = root;
    Ref<GameObject> childRef = child;
    Ref<Transform> tr = child->transform();

    Destroy(root);
    EXPECT_TRUE(rootRef);  // still readable until the frame ends
    EXPECT_TRUE(root->isPendingDestroy());
    Frames(1);
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(comp);
    EXPECT_TRUE(tr == nullptr);
    EXPECT_EQ(World::Get().objectCount(), 0u);

    // A new object may reuse the slot; the stale handle must not see it.
    auto* fresh = GameObject::Create("fresh");
    EXPECT_FALSE(rootRef);
    EXPECT_EQ(Ref<GameObject>(fresh).get(), fresh);
}

TEST_F(CoreTest, DestroyComponentAloneKeepsItsObject) {
    auto* go = GameObject::Create("a");
    Ref<Recorder> r = go->AddComponent<Recorder>(&log, "r");
    Destroy(r.get());
    Frames(1);
    EXPECT_FALSE(r);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(GameObject::Find("a"), go);
}

TEST_F(CoreTest, DestroyDuringIterationSkipsTheVictimAndKeepsOthersRunning) {
    // Each updater counts its Updates; the first destroys the second and spawns many more
    // (so the behaviour list grows while it is being walked).
    struct Counter : Behaviour {
        int updates = 0;
        void Update() override { ++updates; }
    };
    Ref<Counter> victim;
    Ref<Counter> last;
    int spawned = 0;
    auto* killer = GameObject::Create("killer");
    killer->AddComponent<OnUpdate>([&] {
        if (victim) Destroy(victim->gameObject());
        for (int i = 0; i < 100 && spawned < 300; ++i, ++spawned)
            GameObject::Create("s")->AddComponent<Counter>();
    });
    victim = GameObject::Create("victim")->AddComponent<Counter>();
    last = GameObject::Create("last")->AddComponent<Counter>();

    Frames(3);
    EXPECT_FALSE(victim);
    EXPECT_EQ(last->updates, 3);
    EXPECT_EQ(World::Get().objectCount(), 2u + 300u);
}

TEST_F(CoreTest, DelayedDestroyWaitsForScaledTime) {
    Ref<GameObject> go = GameObject::Create("a");
    Destroy(go.get(), 0.1f);
    Frames(5);  // 0.0833 s
    EXPECT_TRUE(go);
    EXPECT_FALSE(go->isPendingDestroy());
    Frames(1);  // 0.1 s
    EXPECT_FALSE(go);
}

TEST_F(CoreTest, FixedStepsFollowScaledTimeWithACap) {
    struct Fixed : Behaviour {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    auto* f = GameObject::Create("f")->AddComponent<Fixed>();
    struct Case {
        float timeScale;
        float frameDelta;
        int frames;
        int expectedSteps;
    };
    const Case cases[] = {
        {1.0f, 1.0f / 60.0f, 60, 50},                               // 1 s of 0.02 s steps
        {1.0f, 0.05f, 4, 10},                                       // uneven: 2 or 3 steps per frame
        {0.5f, 1.0f / 60.0f, 60, 25}, {0.0f, 1.0f / 60.0f, 60, 0},  // paused: no fixed steps
        {1.0f, 1.0f, 3, 3 * 8},  // each 1-s frame is capped at 8 steps, the rest dropped
    };
    for (const Case& c : cases) {
        World::Get().Reset();
        f = GameObject::Create("f")->AddComponent<Fixed>();
        Time::SetTimeScale(c.timeScale);
        for (int i = 0; i < c.frames; ++i) World::Get().Tick(c.frameDelta);
        EXPECT_EQ(f->steps, c.expectedSteps) << "scale " << c.timeScale << " delta " << c.frameDelta;
    }
}

TEST_F(CoreTest, TimeScalesDeltaButNotRealTime) {
    Time::SetTimeScale(0.25f);
    Frames(60);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.25f / 60.0f);
    EXPECT_NEAR(Time::time(), 0.25f, 1e-5f);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 1.0f, 1e-5f);
    EXPECT_EQ(Time::frameCount(), 60);
    Time::SetTimeScale(-1.0f);
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(CoreTest, TogglingBehavioursMidFrameTakesEffectAtOnceAndRejoinsNextFrame) {
    struct Counter : Behaviour {
        int updates = 0;
        void Update() override { ++updates; }
    };
    std::vector<Counter*> counters;
    int frame = 0;
    GameObject::Create("toggler")->AddComponent<OnUpdate>([&] {
        ++frame;
        if (frame == 2) {
            counters[0]->SetEnabled(false);                 // later in the list: skipped this frame
            counters[1]->gameObject()->SetActive(false);
        }
        if (frame == 3) {
            counters[0]->SetEnabled(true);  // rejoins from the next frame, once
            counters[0]->SetEnabled(false);
            counters[0]->SetEnabled(true);
            counters[1]->gameObject()->SetActive(true);
        }
    });
    for (int i = 0; i < 3; ++i) counters.push_back(GameObject::Create("c")->AddComponent<Counter>());

    Frames(4);
    EXPECT_EQ(counters[0]->updates, 2);  // frames 1 and 4
    EXPECT_EQ(counters[1]->updates, 2);
    EXPECT_EQ(counters[2]->updates, 4);
    Frames(1);
    EXPECT_EQ(counters[0]->updates, 3);  // not twice per frame after the on/off/on
}

namespace {

// Fill in some hooks only, one of them through a class in between.
class LateOnly : public Behaviour {
  public:
    explicit LateOnly(Log* log) : m_log(log) {}
    void LateUpdate() override { m_log->push_back("late.LateUpdate"); }
    Log* m_log;
};
class UpdatesInTheMiddle : public Behaviour {
  public:
    explicit UpdatesInTheMiddle(Log* log) : m_log(log) {}
    void Update() override { m_log->push_back("leaf.Update"); }
    Log* m_log;
};
class FixedLeaf : public UpdatesInTheMiddle {
  public:
    using UpdatesInTheMiddle::UpdatesInTheMiddle;
    void FixedUpdate() override { m_log->push_back("leaf.FixedUpdate"); }
};

}  // namespace

TEST_F(CoreTest, EachClassGetsTheHooksItFillsInWithoutAStartOfItsOwn) {
    GameObject::Create("a")->AddComponent<LateOnly>(&log);
    GameObject::Create("b")->AddComponent<FixedLeaf>(&log);
    GameObject::Create("c")->AddComponent<Recorder>(&log, "r");
    log.clear();
    Frames(2);  // the second frame holds a fixed step
    EXPECT_EQ(log, (Log{"r.Start", "leaf.Update", "r.Update", "late.LateUpdate", "r.LateUpdate",
                        "leaf.FixedUpdate", "r.FixedUpdate", "leaf.Update", "r.Update", "late.LateUpdate",
                        "r.LateUpdate"}));
}

TEST_F(CoreTest, ARearmedTreeStartsAgainWithoutLeavingPlay) {
    auto* parent = GameObject::Create("parent");
    parent->AddComponent<Recorder>(&log, "p");
    GameObject::Create("child", parent->transform())->AddComponent<Recorder>(&log, "c");
    Frames(1);
    log.clear();
    World::Get().Rearm(*parent);
    Frames(1);  // this frame holds a fixed step
    EXPECT_EQ(log, (Log{"p.Start", "c.Start", "p.FixedUpdate", "c.FixedUpdate", "p.Update", "c.Update",
                        "p.LateUpdate", "c.LateUpdate"}));
}

// Disabled behaviours leave holes that close later; whenever they close, the others keep
// their order and each can still be switched off and on.
TEST_F(CoreTest, SwitchingManyOffAndOnKeepsTheOrderOfTheRest) {
    struct Tagged : Behaviour {
        Tagged(std::vector<int>* seen, int tag) : seen(seen), tag(tag) {}
        void Update() override { seen->push_back(tag); }
        std::vector<int>* seen;
        int tag;
    };
    std::vector<int> seen;
    std::vector<Tagged*> all;
    for (int i = 0; i < 40; ++i) all.push_back(GameObject::Create("t")->AddComponent<Tagged>(&seen, i));
    auto updatedIn = [&](int frames) {
        seen.clear();
        Frames(frames);
        return seen;
    };
    auto tags = [](std::initializer_list<std::pair<int, int>> ranges) {
        std::vector<int> out;
        for (auto [from, to] : ranges) {
            for (int i = from; i < to; ++i) out.push_back(i);
        }
        return out;
    };

    all[3]->SetEnabled(false);  // one hole: it stays open
    EXPECT_EQ(updatedIn(1), tags({{0, 3}, {4, 40}}));
    for (int i = 10; i < 30; ++i) all[static_cast<std::size_t>(i)]->SetEnabled(false);  // many: they close
    EXPECT_EQ(updatedIn(1), tags({{0, 3}, {4, 10}, {30, 40}}));
    all[35]->SetEnabled(false);  // found at its new place
    all[3]->SetEnabled(true);    // rejoins at the end
    EXPECT_EQ(updatedIn(1), tags({{0, 3}, {4, 10}, {30, 35}, {36, 40}, {3, 4}}));
    all[3]->gameObject()->SetActive(false);
    EXPECT_EQ(updatedIn(1), tags({{0, 3}, {4, 10}, {30, 35}, {36, 40}}));
}
