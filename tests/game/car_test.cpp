/*
 * Drives the car of the play scene by key presses, dialog clicks and direct writes to its fields,
 * then checks lane, speed, height and buffs after a counted number of frames. A frame lasts 1/60
 * s, so expected counts are seconds times 60. Buff and turbo flags are held by the dialog, and the
 * car turns them into real_speed on the next tick, which is why tests tick between a change and
 * its check.
 */
#include <cmath>
#include <vector>

#include "PlayFixture.h"
#include "game/Define.h"

namespace {

using engine::Key;

TEST_F(PlayTest, LaneTableAndClamping) {
    Build();
    GameBaseMgr* base = GameBaseMgr::Instance();
    struct {
        int index;
        float x;
    } lanes[] = {{0, -2.1f}, {1, -0.7f}, {2, 0.7f}, {3, 2.1f}, {4, -2.1f}, {99, -2.1f}, {-1, -2.1f}};
    // Indices outside 0..3, here 4, 99 and -1, fall back to the x of lane 0.
    for (auto l : lanes) EXPECT_FLOAT_EQ(base->GetLine(l.index), l.x) << l.index;
    EXPECT_EQ(base->getMaxLine(), 4);

    // Presses from the starting lane 1; the car never leaves 0..3.
    struct {
        std::vector<Key> keys;
        int lane;
    } cases[] = {
        {{Key::Left}, 0},
        {{Key::Left, Key::Left, Key::A}, 0},
        {{Key::Right, Key::D, Key::Right, Key::Right}, 3},
        {{Key::Right, Key::Left, Key::D}, 2},
    };
    for (const auto& c : cases) {
        // Every case restarts from lane 1, so results do not carry over: Right, Left, D goes 2, 1,
        // 2, while four presses right stop at 3.
        car().SetMover(1);
        for (Key k : c.keys) {
            Press(k);
            Tick(2);
        }
        EXPECT_EQ(car().getIndex(), c.lane);
    }
}

TEST_F(PlayTest, LaneChangeTakesDistanceOverSlideSpeedAndNeverOvershoots) {
    Build();
    Tick(2);
    ASSERT_FLOAT_EQ(carX(), -0.7f);
    dlg().OnClick_right();
    // 1.4 units at 8 units/s: 0.175 s, so the 11th frame of 1/60 s lands on the lane.
    int frames = 0;
    // The exact comparison can end the loop only because the slide finishes precisely on the
    // lane's x; the cap of 100 frames turns a miss into a failure instead of a hang.
    while (carX() != 0.7f && frames < 100) {
        Tick();
        ++frames;
        ASSERT_LE(carX(), 0.7f);
    }
    EXPECT_EQ(frames, static_cast<int>(std::ceil(1.4 / 8.0 * 60.0)));
    Tick(30);
    EXPECT_EQ(carX(), 0.7f);

    // Two presses left from lane 2: one slide of 2.8 units to lane 0, never past it.
    dlg().OnClick_left();
    dlg().OnClick_left();
    // 2.8 units at 8 units/s take 0.35 s, or 21 frames, so 40 leave time for an overshoot to show.
    for (int i = 0; i < 40; ++i) {
        Tick();
        ASSERT_GE(carX(), -2.1f);
    }
    EXPECT_EQ(carX(), -2.1f);
}

TEST_F(PlayTest, CurrentSpeedFromBaseTurboAndBuffs) {
    Build();
    Tick();
    // Outside turbo, one buff multiplies by 1.5 and the other by 0.5, both together give the base
    // speed, and the result is at least 5: 8 halved is 4, raised to 5. Turbo ignores both buffs.
    // Its values fit 1.6 times the base with a floor of 35: 36 gives 57.6, but 18 would give only
    // 28.8 and becomes 35.
    struct {
        float base;
        bool turbo, add, min;
        float expected;
    } cases[] = {
        {18, false, false, false, 18},  {18, false, true, false, 27},  {18, false, false, true, 9},
        {18, false, true, true, 18},    {18, true, false, false, 35},  {18, true, true, true, 35},
        {36, true, false, false, 57.6f}, {4, false, false, false, 5},  {8, false, false, true, 5},
    };
    for (const auto& c : cases) {
        car().speed = c.base;
        dlg().m_isturbo = c.turbo;
        dlg().m_turbo_time = c.turbo ? 5.0f : 0.0f;
        dlg().m_isAddspeed = c.add;
        dlg().m_isMinSpeed = c.min;
        Tick();
        EXPECT_FLOAT_EQ(car().real_speed, c.expected)
            << c.base << " turbo " << c.turbo << " add " << c.add << " min " << c.min;
        // The car really drives at it.
        const float z0 = car().transform()->position().z;
        Tick();
        EXPECT_NEAR(car().transform()->position().z - z0, c.expected / 60.0f, 1e-3f);
    }
}

TEST_F(PlayTest, SpeedUpsOnTheFirstFramePast250And500) {
    Build();
    Tick();
    car().transform()->SetPosition({-0.7f, 0, 245.0f});
    std::vector<std::int64_t> scoresAtSpeedUp;
    float last = car().speed;
    ASSERT_FLOAT_EQ(last, Define::start_speed);
    std::int64_t prevScore = 0;
    // From 245 to 501 is 256 units, about 14 s at 18 units/s, so the 20 s limit has room to spare.
    for (int i = 0; i < 60 * 20 && scoresAtSpeedUp.size() < 2; ++i) {
        Tick();
        if (car().speed != last) {
            EXPECT_NEAR(car().speed - last, 0.3f, 1e-4f);
            // The frame's score is past the threshold and the previous frame's was not.
            scoresAtSpeedUp.push_back(dlg().score);
            // The vector has already grown, so its size times 250 is the threshold just passed:
            // 250 for the first speed-up, 500 for the second.
            EXPECT_LE(prevScore, 250 * static_cast<std::int64_t>(scoresAtSpeedUp.size()));
            last = car().speed;
        }
        prevScore = dlg().score;
    }
    ASSERT_EQ(scoresAtSpeedUp.size(), 2u);
    EXPECT_EQ(scoresAtSpeedUp[0], 251);
    EXPECT_EQ(scoresAtSpeedUp[1], 501);
}

TEST_F(PlayTest, SpeedUpsStopAt36OnePerFrame) {
    Build();
    Tick();
    car().transform()->SetPosition({-0.7f, 0, 100000.0f});
    float prev = car().speed;
    // This far down the road a speed-up is due on every frame. From 18 to 36 in steps of 0.3 takes
    // 60 frames, so the second half of the loop runs at the cap.
    for (int i = 0; i < 120; ++i) {
        Tick();
        ASSERT_LE(car().speed, Define::addspeed_maxspeed);
        ASSERT_LE(car().speed - prev, 0.3f + 1e-4f);
        prev = car().speed;
    }
    EXPECT_EQ(car().speed, 36.0f);
    const auto threshold = car().nextSpeedUpScore();
    Tick(10);
    // At the cap the next threshold stops advancing too, although the score is far beyond it.
    EXPECT_EQ(car().nextSpeedUpScore(), threshold);
}

TEST_F(PlayTest, JumpArcAndNoRestartMidJump) {
    Build();
    Tick();
    car().SetJump();
    float peak = 0.0f;
    int frames = 0;
    while (car().isJumping() && frames < 200) {
        Tick();
        ++frames;
        peak = std::max(peak, car().transform()->position().y);
        if (frames == 20) car().SetJump();  // a second pad mid-air changes nothing
    }
    EXPECT_NEAR(frames, 60, 1);
    // 1.5 times the sine of 1 radian is about 1.262, so the top of the jump stays below 1.5.
    EXPECT_NEAR(peak, 1.5f * std::sin(1.0f), 1e-3f);
    EXPECT_EQ(car().transform()->position().y, 0.0f);
}

TEST_F(PlayTest, BuffsOnePerKindRestartedOnPickup) {
    Build();
    Tick();
    car().AddBuff(BuffBase::MIN_SPEED);
    EXPECT_TRUE(dlg().isMinSpeed());
    Tick(90);  // 1.5 s
    car().AddBuff(BuffBase::MIN_SPEED);
    car().AddBuff(BuffBase::ADD_SPEED);
    EXPECT_EQ(car().buffCount(), 2u);
    Tick();
    EXPECT_FLOAT_EQ(car().real_speed, 18.0f);  // both cancel out
    // With the tick above this makes 119 frames since the second pickup, just under 2 s, and three
    // more pass it. Without the restart the buff would have ended 30 frames after that pickup.
    Tick(118);
    EXPECT_TRUE(dlg().isMinSpeed());
    Tick(3);
    EXPECT_FALSE(dlg().isMinSpeed());
    car().AddBuff(static_cast<BuffBase::eKIND>(7));
    // The unknown kind added nothing, and the ended slow-down still counts, so a buff's object
    // outlives its effect.
    EXPECT_EQ(car().buffCount(), 2u);
}

TEST_F(PlayTest, HeadingFollowsTheStep) {
    Build();
    Tick();
    dlg().OnClick_right();
    // A one-lane slide lasts 11 frames, so after 3 the car is still turning across the road.
    Tick(3);
    const auto f = car().transform()->forward();
    EXPECT_GT(f.x, 0.2f);  // turned toward +x while sliding
    Tick(30);
    EXPECT_NEAR(car().transform()->forward().x, 0.0f, 1e-4f);
}

TEST_F(PlayTest, CameraChasesAtCarSpeedAndIgnoresJumps) {
    Build();
    Tick(2);
    const auto cam0 = w.camera->transform()->position();
    car().SetJump();
    dlg().OnClick_right();
    float maxStep = 0.0f;
    float prevX = cam0.x;
    for (int i = 0; i < 30; ++i) {
        Tick();
        const auto p = w.camera->transform()->position();
        EXPECT_EQ(p.y, cam0.y);
        maxStep = std::max(maxStep, std::abs(p.x - prevX));
        prevX = p.x;
    }
    EXPECT_LE(maxStep, car().real_speed / 60.0f + 1e-4f);
    // At 18 units/s the camera keeps pace with the 8 units/s slide.
    EXPECT_NEAR(prevX - car().transform()->position().x, cam0.x - (-0.7f), 1e-3f);
}

TEST_F(PlayTest, LaneFlashStaysItsFullLifeAfterReopening) {
    Build();
    Tick();
    ActionEffect& fx = *car().left;
    EXPECT_FALSE(fx.gameObject()->activeSelf());
    dlg().OnClick_left();
    Tick(12);
    dlg().OnClick_left();  // 0.2 s in, opened again
    // 17 frames after the second click the flash is still on and at 19 it is off, a life of about
    // 0.3 s. Counted from the first click it would have ended about 6 frames after the second.
    Tick(17);
    EXPECT_TRUE(fx.gameObject()->activeSelf());
    Tick(2);
    EXPECT_FALSE(fx.gameObject()->activeSelf());
}

}  // namespace
