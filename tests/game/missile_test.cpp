// Missiles: the zone picks up to three cars ahead per press, each gets a homing missile,
// and a missile blows up the car it touches.
#include "StageFixture.h"
#include "engine/pool/Pool.h"
#include "game/Car_missile_trigger.h"
#include "game/Enemy_missile.h"

namespace {

using engine::Vector3;

// Starts each test in a built stage that has run for two ticks. The helpers place target cars
// relative to the player's car, fire one missile press and collect the missiles in play.
class MissileTest : public StageTest {
  protected:
    void SetUp() override {
        StageTest::SetUp();
        BuildStageScene();
        Tick(2);
    }
    // Searches the whole world on each call and skips inactive objects, so missiles resting in the
    // pool are not counted. The pointers are good only until the next tick, which may destroy or
    // pool a missile.
    std::vector<Enemy_missile*> Missiles() {
        std::vector<Enemy_missile*> out;
        for (const auto& o : engine::World::Get().objects())
            if (o && o->activeInHierarchy() && !o->isPendingDestroy())
                if (auto* m = o->GetComponent<Enemy_missile>()) out.push_back(m);
        return out;
    }
    // The distance is measured from where the player's car is now, so cars placed in one go
    // without ticks keep their spacing. The Ref empties when the car is destroyed.
    engine::Ref<Enemy> CarAhead(float lane_x, float dz) {
        return Spawn("Enemy/car_red", Vector3(lane_x, 0.0f, car().transform()->position().z + dz));
    }
    // Adds the missile that the press then spends, so the stock ends where it began.
    void Fire() {
        dlg().AddMissile();
        dlg().OnClick_Missile();
    }
};

TEST_F(MissileTest, AMissileHitsItsTargetCar) {
    engine::Ref<Enemy> target = CarAhead(0.7f, 25.0f);
    Fire();
    EXPECT_EQ(dlg().missileCount(), 0);
    ASSERT_GT(TickUntil([&] { return !Missiles().empty(); }, 10), 0);
    Enemy_missile* m = Missiles().front();
    // Both values come from the car's speed at launch; at twice that speed the missile pulls away
    // from the player toward its target.
    EXPECT_FLOAT_EQ(m->velocity, car().real_speed * 2.0f);
    EXPECT_FLOAT_EQ(m->torque, car().real_speed * 0.5f);
    EXPECT_EQ(m->target.get(), target->transform());

    EXPECT_GT(TickUntil([&] { return !target; }, 180), 0) << "the target is blown up";
    Tick();
    EXPECT_TRUE(Missiles().empty()) << "the missile goes with it";
    EXPECT_FALSE(dlg().isDeath);
    EXPECT_EQ(dlg().killMonster, 0) << "a blown-up car counts for nothing";
}

TEST_F(MissileTest, OnePressTakesEachCarOnceAndAtMostThree) {
    struct Case {
        std::vector<float> lanes;  // x of the cars placed ahead
        std::size_t fired;
    };
    for (const Case& c :
         {Case{{}, 0}, Case{{0.7f}, 1}, Case{{0.7f, 2.1f}, 2}, Case{{-2.1f, 0.7f, 2.1f, 0.7f}, 3}}) {
        SCOPED_TRACE(c.lanes.size());
        // Rebuilds the stage by hand for each case, so no cars, missiles or opened zone carry over
        // from the one before.
        TearDown();
        SetUp();
        std::vector<engine::Ref<Enemy>> cars;
        float dz = 30.0f;
        // The distance grows before each use, so cars stand 36, 42, 48 and 54 ahead. The fourth
        // shares a lane with the second but is a separate car, and it is the one beyond the limit
        // of three.
        for (float x : c.lanes) cars.push_back(CarAhead(x, dz += 6.0f));
        Fire();
        std::size_t most = 0;
        for (int i = 0; i < 30; ++i) {
            Tick();
            // Missiles may start on different ticks or already have hit, so the highest count seen
            // is kept, not the last.
            most = std::max(most, Missiles().size());
        }
        EXPECT_EQ(most, c.fired);
        EXPECT_EQ(car().missile_check->colliderlist.size(), c.fired);
        // The zone shuts after 3 s, or at once when it has fired its three.
        const bool spent = c.fired == 3;
        EXPECT_EQ(car().missile_check->gameObject()->activeSelf(), !spent);
        // With the 30 ticks above this makes 190, just over the 180 that 3 s take at 60 ticks a
        // second.
        Tick(160);
        EXPECT_FALSE(car().missile_check->gameObject()->activeSelf());
        EXPECT_EQ(dlg().missileCount(), 0) << "the stock was spent by the press";
    }
}

TEST_F(MissileTest, MissileWithoutTargetDestroysItself) {
    engine::Ref<Enemy> target = CarAhead(0.7f, 45.0f);
    Fire();
    ASSERT_GT(TickUntil([&] { return !Missiles().empty(); }, 10), 0);
    // Held as a Ref because the missile may be gone after the ticks below, when a raw pointer
    // could not be checked.
    engine::Ref<Enemy_missile> m = Missiles().front();
    engine::Destroy(target->gameObject());
    Tick(3);
    // Either outcome counts as out of play: the object is destroyed and the Ref empty, or it is
    // kept in the pool for reuse.
    EXPECT_TRUE(!m || engine::Pool::IsPooled(m->gameObject())) << "back in the pool, out of play";
    EXPECT_TRUE(Missiles().empty());
}

TEST_F(MissileTest, StockIsCappedAtThree) {
    // The fourth and fifth additions are dropped, so three presses are enough to empty the stock.
    for (int i = 0; i < 5; ++i) dlg().AddMissile();
    EXPECT_EQ(dlg().missileCount(), 3);
    for (int i = 0; i < 3; ++i) dlg().OnClick_Missile();
    EXPECT_EQ(dlg().missileCount(), 0);
}

}  // namespace
