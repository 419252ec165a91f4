// Action types and the extra triggers: pop-up and launching monsters, the attack trigger
// that debuffs without ending its owner, and the clean-up zone.
#include "StageFixture.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"

namespace {

using engine::Vector3;

class ActionTest : public StageTest {
  protected:
    void SetUp() override {
        StageTest::SetUp();
        BuildStageScene();
        Tick(2);
    }
};

TEST_F(ActionTest, PopUpMonsterComesUpAfterItsRandomWait) {
    Enemy* mole = Spawn("Enemy/mob_mole", Vector3(2.1f, 0.0f, car().transform()->position().z + 80.0f));
    ASSERT_TRUE(mole->m_animater);
    Tick();
    EXPECT_TRUE(mole->m_animater->IsInState("Mole_End_Idle"));
    // The wait is at most appear_end (1 s): within 70 frames it has popped up.
    EXPECT_GT(TickUntil([&] { return !mole->m_animater->IsInState("Mole_End_Idle"); }, 70), 0);
    // A hit switches the animator off so the thrown monster does not keep popping.
    mole->Action_monster();
    EXPECT_FALSE(mole->m_animater->enabled());
}

TEST_F(ActionTest, LauncherWindsUpNearTheCarThenFliesAtIt) {
    // Two lanes over, so it never touches the car; it starts once the car is about half a
    // second away (0.5 x speed, give or take a unit).
    Enemy* comet = Spawn("Enemy/mob_comet", Vector3(2.1f, 0.0f, car().transform()->position().z + 30.0f));
    ASSERT_TRUE(comet->m_animation);
    Tick(5);
    EXPECT_FALSE(comet->m_animation->IsPlaying("comet_start"));
    ASSERT_GT(TickUntil([&] { return comet->m_animation->IsPlaying("comet_start"); }, 120), 0);
    const float gap = comet->transform()->position().z - car().transform()->position().z;
    EXPECT_LT(gap, 0.5f * car().real_speed + 1.0f);
    ASSERT_GT(TickUntil([&] { return !comet->m_rigidbody->isKinematic(); }, 120), 0);
    Tick();
    EXPECT_GT(comet->m_rigidbody->velocity().y, 5.0f);
    EXPECT_LT(comet->m_rigidbody->velocity().z, -5.0f) << "toward the oncoming car";
}

TEST_F(ActionTest, AttackTriggerDebuffsWithoutEndingItsOwner) {
    struct Case {
        bool turbo;
        bool slowed;
    };
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.turbo);
        TearDown();
        SetUp();
        if (c.turbo) dlg().AddTurbo(9, true);
        const Vector3 at = car().transform()->position() + Vector3(0, 0, 6.0f);
        Enemy* comet = Spawn("Enemy/mob_comet", at);
        auto* attack = comet->GetComponentInChildren<Enemy_Attack>();
        ASSERT_NE(attack, nullptr);
        // Only the attack trigger reaches the car: the monster's own shape is switched off.
        comet->GetComponent<engine::Collider>()->SetEnabled(false);
        TickUntil([&] { return car().transform()->position().z > at.z; }, 60);
        EXPECT_EQ(dlg().isMinSpeed(), c.slowed);
        EXPECT_EQ(comet->getState().getCurStateType(), Enemy::IDLE) << "the owner lives on";
        EXPECT_EQ(dlg().killMonster, 0);
    }
}

TEST_F(ActionTest, CleanUpZoneDestroysEnemiesOnlyDuringALiveRun) {
    engine::GameObject* zone = engine::GameObject::Create("cleanup");
    zone->transform()->SetPosition(Vector3(0, 0, -500.0f));
    zone->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    auto* box = zone->AddComponent<engine::BoxCollider>();
    box->SetSize(Vector3(20, 20, 20));
    box->SetIsTrigger(true);
    zone->AddComponent<DestoryMonster>()->run = &dlg().run();

    engine::Ref<Enemy> inside = Spawn("Enemy/mob_slime", Vector3(0, 0, -500.0f));
    Tick(3);
    EXPECT_FALSE(inside) << "destroyed while the run is live";

    dlg().SetDeath();
    engine::Ref<Enemy> after = Spawn("Enemy/mob_slime", Vector3(0, 0, -500.0f));
    Tick(3);
    EXPECT_TRUE(after) << "left alone once the car is dead";
}

}  // namespace
