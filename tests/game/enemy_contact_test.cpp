// What each kind of road object does when the car touches it, in and out of turbo.
#include "StageFixture.h"
#include "data/progress/GameInfoMgr.h"
#include "engine/math/Mathf.h"

namespace {

using engine::Vector3;

// What one contact changed. The wallet, run gold, kills and killCar are differences from a
// baseline, while the gauge, missiles and flags are read as they stand. The defaults mean that
// nothing happened, so an expected outcome names only the fields that differ.
struct Outcome {
    std::int64_t wallet = 0, runGold = 0;
    int kills = 0, turboCount = 0, missiles = 0;
    std::int64_t killCar = 0;
    bool dead = false, turbo = false, jump = false, addSpeed = false, minSpeed = false, keyInverse = false;
    bool thrown = false;    // the object was knocked away
    bool vanished = false;  // the object was switched off at once
    bool operator==(const Outcome&) const = default;
};

// GoogleTest prints a failed comparison through this operator; without it the message would show
// raw bytes.
std::ostream& operator<<(std::ostream& os, const Outcome& o) {
    return os << "{wallet " << o.wallet << " gold " << o.runGold << " kills " << o.kills << " gauge "
              << o.turboCount << " missiles " << o.missiles << " killCar " << o.killCar << " dead " << o.dead
              << " turbo " << o.turbo << " jump " << o.jump << " add " << o.addSpeed << " min " << o.minSpeed
              << " inv " << o.keyInverse << " thrown " << o.thrown << " vanished " << o.vanished << "}";
}

// Starts every test with a built stage that has run two frames. Tests that loop over cases call
// TearDown and SetUp themselves to get a fresh scene for each one.
class ContactTest : public StageTest {
  protected:
    void SetUp() override {
        StageTest::SetUp();
        BuildStageScene();
        Tick(2);
        // Gold depends on the car index, and this data is reached through a singleton, so it is
        // set here to keep an earlier test's choice from doubling the amounts.
        GameInfoMgr::Instance()->gameData.carIndex = 0;
    }

    // Puts the object in the car's lane just ahead and drives into it.
    Enemy* Meet(const char* path) {
        const Vector3 c = car().transform()->position();
        Enemy* e = Spawn(path, Vector3(c.x, 0.0f, c.z + 3.0f));
        // 3 units at 18 units/s take at most 10 frames, so the limit of 60 is reached only if no
        // contact happens.
        TickUntil([&] { return !e || e->IsDeadOrDying() || e->getState().getCurStateType() == Enemy::DEATH; },
                  60);
        Tick();
        return e;
    }

    // Takes the object as well, because being thrown or switched off shows only on it: thrown
    // means its body is no longer kinematic, vanished that its game object is inactive.
    Outcome Now(Enemy* e, const Outcome& base) {
        auto& data = GameInfoMgr::Instance()->gameData;
        Outcome o;
        o.wallet = data.getGold() - base.wallet;
        o.runGold = dlg().gold - base.runGold;
        o.kills = dlg().killMonster - base.kills;
        o.turboCount = dlg().turboCount();
        o.missiles = dlg().missileCount();
        o.killCar = data.kill_car - base.killCar;
        o.dead = dlg().isDeath;
        o.turbo = dlg().isTurbo();
        o.jump = car().isJumping();
        o.addSpeed = dlg().isAddSpeed();
        o.minSpeed = dlg().isMinSpeed();
        o.keyInverse = dlg().isKeyInverse();
        o.thrown = e && e->m_rigidbody && !e->m_rigidbody->isKinematic();
        o.vanished = e && !e->gameObject()->activeSelf();
        return o;
    }
    // Records just the four running totals that Now subtracts; the other fields keep their
    // defaults and are not used from a baseline.
    Outcome Base() {
        auto& data = GameInfoMgr::Instance()->gameData;
        Outcome b;
        b.wallet = data.getGold();
        b.runGold = dlg().gold;
        b.kills = dlg().killMonster;
        b.killCar = data.kill_car;
        return b;
    }
};

TEST_F(ContactTest, EachKindHasItsOutcome) {
    struct Case {
        const char* path;
        bool inTurbo;
        Outcome expected;
    };
    // Hands a default outcome to the given lambda, so a table row states only what the contact
    // should change.
    auto O = [](auto set) {
        Outcome o;
        set(o);
        return o;
    };
    // Turbo changes the result by kind: a monster still counts as a kill but no longer fills the
    // gauge, a traffic car is destroyed instead of ending the run, and the speed items vanish
    // without effect. Missiles and jump pads work the same either way.
    const std::vector<Case> cases = {
        {"Enemy/gold", false, O([](Outcome& o) { o.wallet = o.runGold = 1; })},
        {"Enemy/mob_slime", false, O([](Outcome& o) { o.kills = o.turboCount = 1, o.thrown = true; })},
        {"Enemy/mob_slime", true, O([](Outcome& o) { o.kills = 1, o.turbo = o.thrown = true; })},
        {"Enemy/car_red", false, O([](Outcome& o) { o.dead = o.thrown = true; })},
        {"Enemy/car_red", true, O([](Outcome& o) { o.killCar = 1, o.turbo = o.thrown = true; })},
        {"Enemy/item_missile", false, O([](Outcome& o) { o.missiles = 1, o.vanished = true; })},
        {"Enemy/item_missile", true, O([](Outcome& o) { o.missiles = 1, o.turbo = o.vanished = true; })},
        {"Enemy/item_minspeed", false, O([](Outcome& o) { o.minSpeed = o.vanished = true; })},
        {"Enemy/item_minspeed", true, O([](Outcome& o) { o.turbo = o.vanished = true; })},
        {"Enemy/item_keyinverse", false, O([](Outcome& o) { o.keyInverse = o.vanished = true; })},
        {"Enemy/item_addspeed", false, O([](Outcome& o) { o.addSpeed = o.vanished = true; })},
        {"Enemy/item_addspeed", true, O([](Outcome& o) { o.turbo = o.vanished = true; })},
        {"Enemy/jump", false, O([](Outcome& o) { o.jump = true; })},
        {"Enemy/jump", true, O([](Outcome& o) { o.jump = o.turbo = true; })},
        {"Enemy/item_turbo", false, O([](Outcome& o) { o.turbo = true; })},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + (c.inTurbo ? " in turbo" : ""));
        TearDown();
        SetUp();
        // Turbo starts before the baseline is read, so whatever it changes in the totals is not
        // credited to the contact.
        if (c.inTurbo) dlg().AddTurbo(9, true);
        const Outcome base = Base();
        Enemy* e = Meet(c.path);
        ASSERT_NE(e, nullptr);
        // DEATH is the end state for pickups and jump pads too, not just for monsters and cars; it
        // marks an object as used up.
        EXPECT_EQ(e->getState().getCurStateType(), Enemy::DEATH);
        EXPECT_EQ(Now(e, base), c.expected);
    }
}

TEST_F(ContactTest, GoldIsDoubledForTheGoldCar) {
    // With index 9 one coin adds 2 to both the wallet and the run's gold, against 1 with index 0.
    GameInfoMgr::Instance()->gameData.carIndex = 9;
    const Outcome base = Base();
    Meet("Enemy/gold");
    EXPECT_EQ(GameInfoMgr::Instance()->gameData.getGold() - base.wallet, 2);
    EXPECT_EQ(dlg().gold - base.runGold, 2);
}

TEST_F(ContactTest, MonsterIsBattedUpAndTowardOrAwayFromTheCarBySpeed) {
    struct Case {
        float speed;
        float up, towardCar;  // velocity along the car direction; negative: away from it
    };
    // The upward speed is 1.5 times the car's: 18 gives 27 and 57.6 gives 86.4. Along the road the
    // sign flips, so a slow car has the monster come back at it and a fast one sends it ahead.
    for (const Case c : {Case{18.0f, 27.0f, 1.0f}, Case{57.6f, 86.4f, -21.6f}}) {
        SCOPED_TRACE(c.speed);
        TearDown();
        SetUp();
        const Vector3 carPos = car().transform()->position();
        Enemy* e = Spawn("Enemy/mob_slime", Vector3(carPos.x, 0.0f, carPos.z + 3.0f));
        // The speed is written and the hit made with no tick between, since a tick would work out
        // real_speed again from the car's base speed.
        car().real_speed = c.speed;
        e->Action_monster();
        const Vector3 v = e->m_rigidbody->velocity();
        EXPECT_NEAR(v.y, c.up, 1e-3f);
        // The car drives toward +z with the monster ahead, so toward the car is -z: 1 expects -1,
        // and -21.6 expects 21.6.
        EXPECT_NEAR(v.z, -c.towardCar, 1e-3f) << "the car is behind the monster";
        EXPECT_FALSE(e->m_rigidbody->isKinematic());
    }
}

TEST_F(ContactTest, AnObjectReactsOnlyOnce) {
    Enemy* e = Meet("Enemy/mob_slime");
    ASSERT_EQ(dlg().killMonster, 1);
    // Back into it, as if the car's collider left and came back.
    e->m_rigidbody->SetIsKinematic(true);
    e->m_rigidbody->SetVelocity(Vector3::zero());
    e->transform()->SetPosition(car().transform()->position() + Vector3(0, 0, 1.0f));
    // Five frames at 18 units/s cover 1.5 units, enough to run into an object 1 unit ahead, so a
    // second reaction would raise the kill count to 2.
    Tick(5);
    EXPECT_EQ(dlg().killMonster, 1);
    EXPECT_EQ(dlg().turboCount(), 1);
}

TEST_F(ContactTest, DialogsFreezeMovingObjects) {
    const Vector3 c = car().transform()->position();
    Enemy* bunny = Spawn("Enemy/mob_bunny", Vector3(2.1f, 0.0f, c.z + 40.0f));  // MOVE, another lane
    Tick();
    const float z0 = bunny->transform()->position().z;
    Tick(30);
    const float z1 = bunny->transform()->position().z;
    EXPECT_NEAR(z0 - z1, 0.5f, 0.02f) << "drifts 1 unit per second toward the car";
    dlg().OnClick_Pause();
    Tick(30);
    EXPECT_FLOAT_EQ(bunny->transform()->position().z, z1);
    dlg().pauseDlg->Close();

    // Dying alone does not freeze it; the result dialog does.
    dlg().SetDeath();
    Tick(10);
    const float z2 = bunny->transform()->position().z;
    // Falling below z1 shows both that closing the pause dialog let the bunny move again and that
    // death did not stop it.
    EXPECT_LT(z2, z1);
    // TickUntil returns -1 when the limit runs out, so a positive value means the dialog did open.
    ASSERT_GT(TickUntil([&] { return dlg().resultDlg->isOpen(); }, 400), 0);
    const float z3 = bunny->transform()->position().z;
    Tick(30);
    EXPECT_FLOAT_EQ(bunny->transform()->position().z, z3);
}

TEST_F(ContactTest, CarCrashThrowsBothAndEndsTheRun) {
    Enemy* e = Meet("Enemy/car_blue");
    ASSERT_TRUE(dlg().isDeath);
    ASSERT_TRUE(car().m_rigidbody);
    // A kinematic body ignores forces and keeps to its script's path; the crash has to switch that
    // off before the car can be thrown.
    EXPECT_FALSE(car().m_rigidbody->isKinematic());
    EXPECT_GT(car().m_rigidbody->velocity().y, 4.0f);
    EXPECT_NEAR(e->m_rigidbody->velocity().y, 10.0f, 0.5f);
    // A second object touched after the crash does nothing.
    const auto gold = dlg().gold;
    // Placed right on the car, so the two overlap at once and only the ended run can keep the coin
    // from counting.
    Spawn("Enemy/gold", car().transform()->position());
    Tick(3);
    EXPECT_EQ(dlg().gold, gold);
}

TEST_F(ContactTest, BuffsLastTwoSecondsAndRestartOnPickup) {
    struct Case {
        const char* path;
        // A pointer to the dialog's getter lets the three buffs share one test body.
        bool (UIPlayDlg::*flag)() const;
    };
    for (const Case c : {Case{"Enemy/item_minspeed", &UIPlayDlg::isMinSpeed},
                         Case{"Enemy/item_keyinverse", &UIPlayDlg::isKeyInverse},
                         Case{"Enemy/item_addspeed", &UIPlayDlg::isAddSpeed}}) {
        SCOPED_TRACE(c.path);
        TearDown();
        SetUp();
        Meet(c.path);
        ASSERT_TRUE((dlg().*c.flag)());
        // 2.0 s from the pickup: still on at 119 frames after the opening frame, off by 122.
        int on = 1;
        while ((dlg().*c.flag)() && on < 300) {
            Tick();
            ++on;
        }
        EXPECT_NEAR(on, 121, 2);

        // Picked up again after 1.5 s: on for 2 s from the second pickup, one buff object.
        Meet(c.path);
        Tick(88);
        ASSERT_TRUE((dlg().*c.flag)());
        // The 88 frames and the last one inside Meet make about 1.5 s. Closing 3 units at the
        // halved speed of 9 takes up to 20 more, so the second pickup still falls within the first
        // buff's 120 frames.
        Meet(c.path);
        const std::size_t buffs = car().buffCount();
        int more = 0;
        while ((dlg().*c.flag)() && more < 300) {
            Tick();
            ++more;
        }
        // A buff that had not restarted would end within some 30 frames here, far outside the
        // tolerance.
        EXPECT_NEAR(more, 120, 4);
        // The count was read after the second pickup, so this shows that a buff running out does
        // not remove its object.
        EXPECT_EQ(car().buffCount(), buffs);
    }
}

}  // namespace
