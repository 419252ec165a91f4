// The pool: a recycled clone is gone for everyone at once, leaves play at the end of the
// frame, and the next Take of its template hands it back as a new clone would be.
#include "CoreFixture.h"
#include "engine/physics/Rigidbody.h"
#include "engine/pool/Pool.h"

namespace {

using engine::GameObject;
using engine::Pool;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

class PoolTest : public CoreTest {
  protected:
    const GameObject* original = nullptr;
    void SetUp() override {
        CoreTest::SetUp();
        GameObject* t = GameObject::CreateTemplate("Shot");
        t->AddComponent<Recorder>(&log, "shot");
        t->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
        GameObject* fin = GameObject::Create("fin", t->transform());
        fin->transform()->SetLocalPosition(Vector3(0, 1, 0));
        GameObject* glow = GameObject::Create("glow", t->transform());
        glow->SetActive(false);
        original = t;
    }
    static GameObject* Child(GameObject* go, const char* name) {
        return go->transform()->Find(name)->gameObject();
    }
};

TEST_F(PoolTest, ARecycledCloneComesBackAsANewOne) {
    GameObject* a = Pool::Get().Take(original, Vector3(1, 0, 0), Quaternion::identity());
    Frames(1);
    // Play changes it: pose below the root, active flags, enabled flag, motion.
    Child(a, "fin")->transform()->SetLocalPosition(Vector3(5, 5, 5));
    Child(a, "glow")->SetActive(true);
    a->GetComponent<Recorder>()->SetEnabled(false);
    a->GetComponent<engine::Rigidbody>()->SetVelocity(Vector3(0, 0, 9));

    Pool::Get().Recycle(a);
    EXPECT_TRUE(a->isPendingDestroy()) << "gone for everyone from the call on";
    EXPECT_FALSE(Pool::IsPooled(a));
    Frames(1);
    EXPECT_TRUE(Pool::IsPooled(a));
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(a->isPendingDestroy());
    EXPECT_FALSE(Pool::IsInUse(a, 1)) << "its first holder reads it as gone";

    log.clear();
    GameObject* b = Pool::Get().Take(original, Vector3(0, 0, 7), Quaternion::identity());
    ASSERT_EQ(b, a) << "the pool hands out what it got back";
    EXPECT_TRUE(b->activeSelf());
    EXPECT_EQ(b->transform()->position(), Vector3(0, 0, 7));
    EXPECT_EQ(Child(b, "fin")->transform()->localPosition(), Vector3(0, 1, 0));
    EXPECT_FALSE(Child(b, "glow")->activeSelf());
    EXPECT_TRUE(b->GetComponent<Recorder>()->enabled());
    EXPECT_EQ(b->GetComponent<engine::Rigidbody>()->velocity(), Vector3::zero());
    EXPECT_EQ(Pool::UseCount(b), 2u);
    EXPECT_TRUE(Pool::IsInUse(b, 2));
    EXPECT_FALSE(Pool::IsInUse(b, 1));
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"shot.OnEnable", "shot.Start", "shot.FixedUpdate", "shot.Update", "shot.LateUpdate"}))
        << "no second Awake; Start again, as in a new clone";
}

TEST_F(PoolTest, ADelayedRecycleStaysInPlayUntilItIsDue) {
    GameObject* a = Pool::Get().Take(original, Vector3::zero(), Quaternion::identity());
    Pool::Get().Recycle(a, 0.5f);
    Pool::Get().Recycle(a, 0.1f);  // a second call changes nothing
    Frames(20);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_FALSE(a->isPendingDestroy());
    Frames(15);
    EXPECT_TRUE(Pool::IsPooled(a));
    // Handed out once only, however often it was recycled.
    GameObject* b = Pool::Get().Take(original, Vector3::zero(), Quaternion::identity());
    GameObject* c = Pool::Get().Take(original, Vector3::zero(), Quaternion::identity());
    EXPECT_EQ(b, a);
    EXPECT_NE(c, a);
}

TEST_F(PoolTest, WhatThePoolDidNotMakeIsDestroyed) {
    engine::Ref<GameObject> plain = engine::Instantiate(original);
    Pool::Get().Recycle(plain.get());
    Frames(1);
    EXPECT_FALSE(plain);
    EXPECT_EQ(Pool::Get().freeCount(), 0u);
}

TEST_F(PoolTest, ASceneLoadTakesPooledObjectsWithIt) {
    GameObject* a = Pool::Get().Take(original, Vector3::zero(), Quaternion::identity());
    engine::Ref<GameObject> held(a);
    Pool::Get().Recycle(a);
    Frames(1);
    engine::World::Get().DestroySceneObjects();
    EXPECT_FALSE(held);
    GameObject* b = Pool::Get().Take(original, Vector3::zero(), Quaternion::identity());
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->activeSelf()) << "a fresh clone instead of the destroyed one";
}

TEST_F(PoolTest, ALentCloneStaysItsHoldersUntilATakeFindsNothingElse) {
    Transform* holder = GameObject::Create("holder")->transform();
    auto hand = [&](const Vector3& at) {
        GameObject* go = Pool::Get().Take(original, at, Quaternion::identity());
        go->transform()->SetParent(holder, false);
        return std::pair{go, Pool::UseCount(go)};
    };
    auto [kept, keptUse] = hand(Vector3(1, 0, 0));
    auto [spare, spareUse] = hand(Vector3(2, 0, 0));
    auto [gone, goneUse] = hand(Vector3(3, 0, 0));
    Frames(1);
    holder->gameObject()->SetActive(false);
    Child(kept, "fin")->transform()->SetLocalPosition(Vector3(5, 5, 5));

    // Lent and reclaimed before anyone asks: untouched, in place.
    Pool::Get().Lend(kept, true);
    EXPECT_TRUE(Pool::IsLent(kept));
    EXPECT_TRUE(Pool::Get().Reclaim(kept, keptUse));
    EXPECT_FALSE(Pool::IsLent(kept));
    EXPECT_EQ(kept->transform()->parent(), holder);
    EXPECT_EQ(Child(kept, "fin")->transform()->localPosition(), Vector3(5, 5, 5));

    // Takes hand out what came back first, then what was lent for good, then what its holder
    // may want back, oldest first, and only then make new clones.
    Pool::Get().Lend(kept, true);
    Pool::Get().Lend(spare, true);
    Pool::Get().Lend(gone, false);
    Pool::Get().Lend(gone, true);  // once for good, it stays so
    const std::size_t made = Pool::Get().madeCount();
    EXPECT_EQ(Pool::Get().Take(original, Vector3::zero(), Quaternion::identity()), gone);
    GameObject* second = Pool::Get().Take(original, Vector3(0, 0, 4), Quaternion::identity());
    EXPECT_EQ(second, kept);
    EXPECT_EQ(Pool::Get().madeCount(), made);
    EXPECT_FALSE(Pool::Get().Reclaim(kept, keptUse)) << "its holder learns it went elsewhere";
    EXPECT_FALSE(Pool::Get().Reclaim(gone, goneUse));
    // Handed out as a new clone: out of the holder, active, the template's state.
    EXPECT_EQ(second->transform()->parent(), nullptr);
    EXPECT_TRUE(second->activeInHierarchy());
    EXPECT_EQ(second->transform()->position(), Vector3(0, 0, 4));
    EXPECT_EQ(Child(second, "fin")->transform()->localPosition(), Vector3(0, 1, 0));
    EXPECT_TRUE(Pool::Get().Reclaim(spare, spareUse));
    EXPECT_NE(Pool::Get().Take(original, Vector3::zero(), Quaternion::identity()), spare);
    EXPECT_EQ(Pool::Get().madeCount(), made + 1);
    EXPECT_EQ(Pool::Get().lentCount(), 0u);
}

TEST_F(PoolTest, ReservedClonesComeOutAsNewOnesAfterWhatCameBack) {
    Pool::Get().Reserve(original, 2);
    const std::size_t made = Pool::Get().madeCount();
    EXPECT_EQ(Pool::Get().freeCount(), 2u);
    Pool::Get().Reserve(original, 2);
    EXPECT_EQ(Pool::Get().madeCount(), made) << "already there";

    GameObject* back = Pool::Get().Take(original, Vector3::zero(), Quaternion::identity());
    Pool::Get().Recycle(back);
    Frames(1);
    EXPECT_EQ(Pool::Get().Take(original, Vector3::zero(), Quaternion::identity()), back);
    back->GetComponent<Recorder>()->SetEnabled(false);  // out of the way of the log
    log.clear();
    GameObject* fresh = Pool::Get().Take(original, Vector3(0, 0, 2), Quaternion::identity());
    EXPECT_NE(fresh, back);
    EXPECT_EQ(Pool::Get().madeCount(), made);
    EXPECT_EQ(Pool::UseCount(fresh), 1u);
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"shot.OnEnable", "shot.Start", "shot.FixedUpdate", "shot.Update",
                                             "shot.LateUpdate"}));
    Pool::Get().Take(original, Vector3::zero(), Quaternion::identity());
    EXPECT_EQ(Pool::Get().madeCount(), made + 1) << "the reserve is spent";
}

// The pool registers its end-of-frame hook on first use, which may be inside a contact
// callback, that is inside another hook: the running hooks must not move while they run.
TEST_F(CoreTest, AHookAddedWhileHooksRunJoinsAfterThePass) {
    struct Seen {
        engine::World& world = engine::World::Get();
        std::vector<std::string> calls;
        std::vector<engine::World::HookId> ids;
    } seen;
    // One pointer of capture: the hook lives inside the hook list's own storage, so a list that
    // moved while it ran would leave it reading freed memory.
    seen.ids.push_back(seen.world.AddHook(engine::FramePhase::AfterUpdate, [s = &seen](float) {
        s->calls.push_back("outer");
        if (s->ids.size() == 1)
            for (int i = 0; i < 64; ++i)
                s->ids.push_back(s->world.AddHook(engine::FramePhase::AfterUpdate,
                                                  [s](float) { s->calls.push_back("added"); }));
        s->calls.push_back("outer, whole");
    }));
    Frames(1);
    EXPECT_EQ(seen.calls, (std::vector<std::string>{"outer", "outer, whole"}));
    seen.calls.clear();
    Frames(1);
    EXPECT_EQ(seen.calls.size(), 2u + 64u) << "the added hooks run from the next pass on";
    for (auto id : seen.ids) seen.world.RemoveHook(id);
}

}  // namespace
