// Clones copy every field a behaviour has, so a field added later is copied without anyone
// remembering to; only members marked NotCopied (what one instance created or is running)
// start empty in the copy.
#include "StageFixture.h"
#include "game/Buffs.h"
#include "game/Car_missile_trigger.h"
#include "game/StageLogic.h"

namespace {

using engine::GameObject;

// A copy made under a template parent is not woken, so what it holds is what was copied.
template <class T>
T* SleepingCloneOf(const T& source) {
    GameObject* shelf = GameObject::CreateTemplate("shelf");
    GameObject* copy = engine::Instantiate(source.gameObject(), shelf->transform());
    return copy->GetComponent<T>();
}

TEST_F(StageTest, CarCloneKeepsItsGearButNotItsBuffs) {
    BuildStageScene();
    Tick();
    car().lineChangeSpeed = 11.0f;
    car().AddBuff(BuffBase::KEY_INVERSE);
    ASSERT_EQ(car().buffCount(), 1u);

    const CarLogic* clone = SleepingCloneOf(car());
    EXPECT_EQ(clone->buffCount(), 0u) << "buffs belong to one car's run";
    EXPECT_EQ(clone->lineChangeSpeed, 11.0f);
    EXPECT_EQ(clone->speed, car().speed);
    EXPECT_EQ(clone->m_addSpeedScore, car().m_addSpeedScore);
    EXPECT_EQ(clone->missile, car().missile);
    EXPECT_EQ(clone->run, car().run);
    EXPECT_EQ(clone->car_objectlist.size(), car().car_objectlist.size());
    EXPECT_EQ(clone->missile_list.size(), car().missile_list.size());
    // Its own pieces, not the original's.
    ASSERT_TRUE(clone->effect_shield);
    EXPECT_NE(clone->effect_shield.get(), car().effect_shield.get());
    EXPECT_EQ(clone->effect_shield->name(), "effect_shield");
    EXPECT_NE(clone->missile_check.get(), car().missile_check.get());
}

TEST_F(StageTest, GeneratorCloneKeepsItsTileSetsButLaysItsOwnRoad) {
    BuildStageScene();
    Tick(2);
    ASSERT_FALSE(gen->generatedStageList->empty());
    gen->changeScore = 77;

    const StageGenerator* clone = SleepingCloneOf(*gen);
    EXPECT_TRUE(clone->generatedStageList->empty());
    EXPECT_EQ(clone->pooledTileCount(), 0u) << "the pool's tiles belong to the original";
    EXPECT_EQ(clone->changeScore, 77);
    EXPECT_EQ(clone->preInstantiate, gen->preInstantiate);
    EXPECT_EQ(clone->stageTips, gen->stageTips);
    EXPECT_EQ(clone->stageTips_16, gen->stageTips_16);
    EXPECT_EQ(clone->run, gen->run);
}

TEST_F(StageTest, EnemyCloneKeepsItsKindButBuildsItsOwnStates) {
    BuildStageScene();
    Enemy* comet = Spawn("Enemy/mob_comet", car().transform()->position() + engine::Vector3(0, 0, 40));
    ASSERT_NE(comet, nullptr);
    ASSERT_TRUE(comet->getState().IsContainsKey(Enemy::IDLE));

    Enemy* clone = SleepingCloneOf(*comet);
    EXPECT_FALSE(clone->getState().IsContainsKey(Enemy::IDLE)) << "states point back at their owner";
    EXPECT_EQ(clone->kind, comet->kind);
    EXPECT_EQ(clone->actiontype, comet->actiontype);
    EXPECT_EQ(clone->run, comet->run);
    EXPECT_EQ(static_cast<bool>(clone->effect), static_cast<bool>(comet->effect));
    if (clone->effect) {
        EXPECT_NE(clone->effect.get(), comet->effect.get());
    }

    // Woken, the clone builds states of its own.
    GameObject* live = engine::Instantiate(comet->gameObject());
    Enemy* awake = live->GetComponent<Enemy>();
    ASSERT_TRUE(awake->getState().IsContainsKey(Enemy::IDLE));
    awake->Init(comet->transform()->position() + engine::Vector3(0, 0, 5));
    Tick();
    EXPECT_EQ(awake->getState().getCurStateType(), Enemy::IDLE);
}

}  // namespace
