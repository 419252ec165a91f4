// The endless road: tiles ahead, retirement behind, the pool, the set by distance and the
// tiles eligible within it, and the weighted draws of spawn templates.
#include <map>

#include "StageFixture.h"
#include "engine/pool/Pool.h"
#include "game/EnemyPont.h"
#include "game/StageLogic.h"

namespace {

using engine::Vector3;

std::vector<float> TileZs(const StageGenerator& g) {
    std::vector<float> out;
    for (const auto& t : *g.generatedStageList) out.push_back(t ? t->transform()->position().z : -1.0f);
    return out;
}

std::vector<float> Span(int from, int to) {
    std::vector<float> out;
    for (int i = from; i <= to; ++i) out.push_back(30.0f * static_cast<float>(i));
    return out;
}

TEST_F(StageTest, LaysTilesAheadAndRetiresThemBehind) {
    BuildStageScene();
    SetCarContacts(false);
    const int ahead = gen->preInstantiate;
    Tick();
    EXPECT_EQ(TileZs(*gen), Span(2, ahead)) << "the start lays tiles 2..preInstantiate";

    struct Case {
        float carZ;
        int first, last;
    };
    // On tile t the road holds t-1 .. t+ahead (at most ahead+2 tiles), the one behind included.
    for (const Case c : {Case{120.0f, 3, 4 + ahead}, Case{130.0f, 3, 4 + ahead}, Case{245.0f, 7, 8 + ahead},
                         Case{900.0f, 29, 30 + ahead}}) {
        SCOPED_TRACE(c.carZ);
        TeleportCar(c.carZ);
        Tick(2);
        EXPECT_EQ(TileZs(*gen), Span(c.first, c.last));
        for (const auto& t : *gen->generatedStageList) EXPECT_TRUE(t->activeSelf());
    }
}

TEST_F(StageTest, WarmPoolCreatesNoNewObjects) {
    engine::Random::InitState(7);
    BuildStageScene();
    SetCarContacts(false);
    // The busiest tile of the last set, and nothing else, so the pool fills up for certain.
    const engine::GameObject* busiest = gen->stageTips_16.back();
    gen->stageTips_16 = {busiest};
    Tick();
    // Straight onto the last set without laying the 800 tiles before it (the car never jumps
    // like this in a run).
    TeleportCar(24000.0f);
    gen->currentTipIndex = 800;
    auto sweep = [&](float from, float to) {
        for (float z = from; z < to; z += 10.0f) {
            TeleportCar(z);
            Tick();
        }
    };
    sweep(24000.0f, 24600.0f);
    const auto& pool = (*gen->m_pool)[StageGenerator::NameHash(busiest->name())];
    // The road never holds more than preInstantiate + 2 tiles, plus the one laid before the
    // oldest goes.
    EXPECT_EQ(pool.size(), static_cast<std::size_t>(gen->preInstantiate + 3));
    const std::size_t objects = engine::World::Get().objectCount();
    sweep(24600.0f, 27000.0f);
    EXPECT_EQ(pool.size(), static_cast<std::size_t>(gen->preInstantiate + 3));
    EXPECT_EQ(engine::World::Get().objectCount(), objects) << "tiles and what stands on them are reused";
    for (const auto& t : pool)
        for (const auto& p : t->enemyList) EXPECT_TRUE(p->mob);

    // Retired tiles are only switched off, and each pooled one is of the template it is filed under.
    std::size_t inactive = 0;
    for (const auto& [key, list] : *gen->m_pool)
        for (const auto& t : list) {
            EXPECT_EQ(StageGenerator::NameHash(t->gameObject()->name()), key);
            inactive += t->gameObject()->activeSelf() ? 0 : 1;
        }
    EXPECT_EQ(inactive + gen->generatedStageList->size(), gen->pooledTileCount());
}

TEST_F(StageTest, StageIndexFollowsDistanceAndIsCapped) {
    BuildStageScene();
    SetCarContacts(false);
    struct Case {
        float z;
        int stage;
        const std::vector<const engine::GameObject*>* set;
    };
    const std::vector<Case> cases = {
        {0.0f, 0, &gen->stageTips},         {1499.0f, 0, &gen->stageTips},
        {1500.0f, 1, &gen->stageTips_1},    {22499.0f, 14, &gen->stageTips_14},
        {24000.0f, 16, &gen->stageTips_16}, {25500.0f, 17, &gen->stageTips_16},
        {30000.0f, 17, &gen->stageTips_16}, {90000.0f, 17, &gen->stageTips_16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.z);
        TeleportCar(c.z);
        Tick(2);
        EXPECT_EQ(gen->m_stageIndex, c.stage);
        EXPECT_EQ(&gen->getStage(), c.set);
    }
}

TEST_F(StageTest, TilesBecomeEligibleFromTheFrontOfTheSet) {
    BuildStageScene();
    const auto size = static_cast<std::int32_t>(gen->stageTips.size());
    ASSERT_GE(size, 3);
    struct Case {
        std::int64_t score;
        std::int32_t eligible;
    };
    for (const Case c :
         {Case{0, 0}, Case{119, 0}, Case{120, 1}, Case{239, 1}, Case{240, 2}, Case{120 * 50, size}}) {
        SCOPED_TRACE(c.score);
        dlg().score = c.score;
        EXPECT_EQ(gen->GetStageMaxIndex(), c.eligible);
    }

    // Below 240 m only the first tile ever appears; at 240 m the first two share the draws.
    engine::RandomSource rng(3);
    gen->SetRandomSource(rng);
    std::map<std::string, int> seen;
    dlg().score = 239;
    for (int i = 0; i < 50; ++i) seen[gen->GenerateStage(100 + i)->name()]++;
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen.begin()->first, gen->stageTips[0]->name());
    seen.clear();
    dlg().score = 240;
    for (int i = 0; i < 400; ++i) {
        engine::GameObject* t = gen->GenerateStage(200 + i);
        seen[t->name()]++;
        t->SetActive(false);  // back to the pool, as retirement would
    }
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_NEAR(seen[gen->stageTips[0]->name()], 200, 40);
}

TEST_F(StageTest, RetiredTileIsReusedOnlyForItsOwnTemplate) {
    BuildStageScene();
    Tick();
    engine::RandomSource rng(11);
    gen->SetRandomSource(rng);
    dlg().score = 0;  // only stageTips[0] is eligible
    engine::GameObject* a = gen->GenerateStage(50);
    a->SetActive(false);
    EXPECT_EQ(gen->GenerateStage(51), a) << "the inactive tile of the same template comes back";
    EXPECT_EQ(a->transform()->position().z, 30.0f * 51);
    const std::size_t before = gen->pooledTileCount();
    engine::GameObject* b = gen->GenerateStage(52);
    EXPECT_NE(b, a) << "an active tile is never taken";
    EXPECT_EQ(b->name(), a->name()) << "another copy of the same tile";
    EXPECT_EQ(gen->pooledTileCount(), before) << "every copy the road can need was made before play";
}

TEST_F(StageTest, EveryTileOfEverySetIsMadeBeforeTheRoadMeetsIt) {
    BuildStageScene();
    SetCarContacts(false);
    Tick();
    const std::size_t made = gen->pooledTileCount();
    for (int set = 0; set < StageGenerator::maxStage; ++set) {
        SCOPED_TRACE(set);
        gen->m_stageIndex = set;
        for (const engine::GameObject* t : gen->getStage())
            EXPECT_FALSE((*gen->m_pool)[StageGenerator::NameHash(t->name())].empty()) << t->name();
    }
    // Far into a set the road has not reached: its tile comes from the pool.
    dlg().score = 100000;
    gen->m_stageIndex = 9;
    EXPECT_TRUE(gen->GenerateStage(900)->activeSelf());
    EXPECT_EQ(gen->pooledTileCount(), made);
}

TEST(StageLogicDraws, WeightsHoldOverManySeeds) {
    engine::World::Get().Reset();
    engine::GameObject* a = engine::GameObject::CreateTemplate("A");
    engine::GameObject* b = engine::GameObject::CreateTemplate("B");
    engine::GameObject* c = engine::GameObject::CreateTemplate("C");
    engine::GameObject* d = engine::GameObject::CreateTemplate("D");
    engine::GameObject* tile = engine::GameObject::Create("tile");
    auto* logic = tile->AddComponent<StageLogic>();
    logic->templateList = {a, b, c, d};
    logic->spawnRate = {1, 3, 5};  // D has no entry: weight 1, total 10

    std::map<const engine::GameObject*, int> counts;
    int draws = 0;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        engine::RandomSource rng(seed);
        for (int i = 0; i < 1000; ++i, ++draws) counts[logic->GetRandomTemplate(rng)]++;
    }
    const std::map<const engine::GameObject*, double> expected = {{a, 0.1}, {b, 0.3}, {c, 0.5}, {d, 0.1}};
    for (const auto& [t, p] : expected) EXPECT_NEAR(counts[t] / double(draws), p, 0.015) << t->name();

    // Zero weights never come up; all-zero falls back to the first template.
    logic->spawnRate = {0, 0, 4, 0};
    engine::RandomSource rng(5);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(logic->GetRandomTemplate(rng), c);
    logic->spawnRate = {0, 0, 0, 0};
    EXPECT_EQ(logic->GetRandomTemplate(rng), a);
    engine::World::Get().Reset();
}

TEST_F(StageTest, EverySpawnPointSpawnsAFrameAfterItsTileIsLaidAndIsResetOnReuse) {
    BuildStageScene();
    SetCarContacts(false);
    Tick();  // tiles laid
    StageLogic* tile = gen->generatedStageList->front()->GetComponent<StageLogic>();
    ASSERT_FALSE(tile->enemyList.empty());
    for (auto& p : tile->enemyList) EXPECT_FALSE(p->mob) << "created one frame later";
    Tick();
    for (auto& p : tile->enemyList) {
        ASSERT_TRUE(p->mob);
        EXPECT_EQ(p->mob->transform()->parent(), p->transform());
        EXPECT_FLOAT_EQ(p->transform()->position().x, GameBaseMgr::Instance()->GetLine(p->index));
    }

    // Knock the first one about, retire the tile, bring it back: same object, idle and at rest.
    Enemy* e = tile->enemyList.front()->mob.get();
    e->transform()->SetPosition(Vector3(9, 9, 9));
    e->getState().SetState(Enemy::DEATH);
    if (e->m_rigidbody) e->m_rigidbody->SetIsKinematic(false);
    tile->gameObject()->SetActive(false);
    tile->Init(Vector3(0, 0, 3000));
    EXPECT_EQ(tile->enemyList.front()->mob.get(), e);
    Tick();
    EXPECT_EQ(e->getState().getCurStateType(), Enemy::IDLE);
    EXPECT_FLOAT_EQ(e->transform()->position().z, tile->enemyList.front()->transform()->position().z);
    EXPECT_TRUE(e->m_rigidbody->isKinematic());
}

TEST_F(StageTest, ARemovedObjectComesBackFromThePoolOnItsPointsNextCreation) {
    BuildStageScene();
    SetCarContacts(false);
    Tick(2);
    StageLogic* tile = gen->generatedStageList->front()->GetComponent<StageLogic>();
    EnemyPont* point = tile->enemyList.front().get();
    ASSERT_TRUE(point->getMob());
    engine::Ref<Enemy> removed = point->getMob();
    // As a missile or the clean-up zone removes it.
    engine::Pool::Get().Recycle(removed->gameObject());
    EXPECT_TRUE(point->getMob()) << "still there until the end of the frame, as a destroyed one";
    Tick();
    EXPECT_EQ(point->getMob(), nullptr);
    ASSERT_TRUE(removed) << "kept, not freed";

    // The tile comes round again: every point draws, and the empty one takes from the pool
    // (if its draw is of the same template) or makes a new one, a frame later.
    tile->gameObject()->SetActive(false);
    tile->Init(Vector3(0, 0, 3000));
    Tick();
    Enemy* back = point->getMob();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->transform()->parent(), point->transform());
    EXPECT_EQ(back->getState().getCurStateType(), Enemy::IDLE);
    EXPECT_TRUE(back->gameObject()->activeInHierarchy());
    // One object never stands on two points.
    for (const auto& t : *gen->generatedStageList)
        for (const auto& p : t->GetComponent<StageLogic>()->enemyList)
            if (p.get() != point) {
                EXPECT_NE(p->getMob(), back);
            }
}

// A tile off the road lends what stands on it; laid again it has the same object if nobody
// needed it, else at once another of the same template: never the new draw, never shared.
TEST_F(StageTest, AnOffRoadTileLendsWhatItHoldsAndKeepsItsTemplates) {
    BuildStageScene();
    SetCarContacts(false);
    Tick(2);
    StageLogic* tile = gen->generatedStageList->front()->GetComponent<StageLogic>();
    EnemyPont* point = tile->enemyList.front().get();
    Enemy* held = point->getMob();
    ASSERT_NE(held, nullptr);
    const engine::GameObject* tmpl = point->m_template;
    ASSERT_NE(tmpl, nullptr);
    const Vector3 at = tile->transform()->position();
    auto retire = [&] {
        tile->gameObject()->SetActive(false);
        tile->Release(false);
    };
    // From now on every draw of this tile gives another template.
    const engine::GameObject* other = engine::Resources::LoadTemplate(
        tmpl->name() == "Enemy/truck" ? "Enemy/gold" : "Enemy/truck");
    ASSERT_NE(other, nullptr);
    tile->templateList = {other};
    tile->spawnRate = {1};

    retire();
    EXPECT_TRUE(engine::Pool::IsLent(held->gameObject()));
    tile->Init(at);
    EXPECT_EQ(point->getMob(), held) << "nobody needed it";
    EXPECT_FALSE(engine::Pool::IsLent(held->gameObject()));

    retire();
    std::vector<engine::GameObject*> taken;  // what other points took meanwhile, ours last
    while (taken.empty() || taken.back() != held->gameObject()) {
        ASSERT_LT(taken.size(), 2000u) << "the lent object never came out";
        taken.push_back(engine::Pool::Get().Take(tmpl, Vector3(0, 0, -500), engine::Quaternion::identity()));
    }
    tile->Init(at);
    Enemy* now = point->getMob();
    ASSERT_NE(now, nullptr) << "at once, as a reuse";
    EXPECT_EQ(now->gameObject()->GetComponent<engine::PoolTag>()->original, tmpl);
    EXPECT_EQ(now->transform()->parent(), point->transform());
    for (engine::GameObject* go : taken) EXPECT_NE(go, now->gameObject());

    // A missile homing on it would follow it elsewhere: it stays, even with its set behind.
    *now->m_missilesAiming = 1;
    tile->gameObject()->SetActive(false);
    tile->Release(true);
    EXPECT_FALSE(engine::Pool::IsLent(now->gameObject()));
    *now->m_missilesAiming = 0;
}

TEST_F(StageTest, NothingNewIsLaidWhileTheCarIsDead) {
    BuildStageScene();
    SetCarContacts(false);
    Tick(2);
    const std::vector<float> before = TileZs(*gen);
    const std::size_t objects = engine::World::Get().objectCount();
    dlg().SetDeath();
    // The thrown car drifts on; the road stays where the crash was.
    for (float z : {200.0f, 1600.0f, 5000.0f}) {
        TeleportCar(z);
        Tick(3);
    }
    EXPECT_EQ(TileZs(*gen), before);
    EXPECT_EQ(engine::World::Get().objectCount(), objects);
    // A continue puts the car back where it crashed, on the road kept there, which goes on.
    dlg().ReStart();
    Tick();
    EXPECT_EQ(TileZs(*gen), before);
    EXPECT_LT(car().transform()->position().z, before.back());
    TeleportCar(before.back());
    Tick(2);
    EXPECT_GT(TileZs(*gen).back(), before.back());
}

}  // namespace
