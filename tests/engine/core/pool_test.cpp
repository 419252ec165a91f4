// The pool: a recycled clone is gone for everyone at once, leaves play at the end of the
// frame, and the next Take of its template hands it back as a new clone would be.
#include "CoreFixture.h"
#include "engine/physics/Rigidbody.h"
#include "engine/pool/Pool.h"

namespace {

using engine::GameObject;
using engine::Pool;
using engine::Quaternion;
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
