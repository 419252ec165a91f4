/*
 * Drives each kind of mover through frames of fixed length and compares position, step, facing and
 * stop state with hand-worked values. A test sets position and speed, then a direction or target,
 * then calls Start, and each Frame call advances the clock before the mover reads it. Curve and
 * path movers turn one target into a list of waypoints and aim at them in turn. The clock and the
 * current NavMesh are process-wide, so the fixture resets them around each test.
 */
#include "framework/Mover.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "framework/DirectionMover.h"
#include "framework/TargetMover.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

void ExpectNear(Vector3 got, Vector3 want, float tol = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

// Movers read the scaled frame time; half-second frames keep the expected numbers round.
class MoverTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Time::Reset(); }
    void TearDown() override {
        engine::Time::Reset();
        // The current mesh outlives a mover, so it is cleared here; otherwise a later test could
        // find a path where it expects none.
        engine::NavMesh::SetCurrent(nullptr);
    }
    static void Frame(Mover& m, float dt = 0.5f) {
        // The frame has to begin before Update, or the mover would use the previous frame's
        // length.
        engine::Time::BeginFrame(dt);
        m.Update();
    }
};

TEST(MoverLookRotate, FractionIsClampedAndZeroDirectionKeepsRotation) {
    const Quaternion start = Quaternion::Euler(0, 30, 0);
    const Vector3 dir{1, 0, 1};
    const Quaternion look = Quaternion::LookRotation(dir);

    EXPECT_TRUE(Mover::GetLookRotate(start, Vector3::zero(), 1.0f) == start);
    EXPECT_TRUE(Mover::GetLookRotate(start, dir, 1.0f) == look);
    EXPECT_TRUE(Mover::GetLookRotate(start, dir, 2.0f) == look);
    EXPECT_TRUE(Mover::GetLookRotate(start, dir, 0.0f) == start);
    // The start yaw is 30 and the direction (1, 0, 1) has yaw 45. Half of the 15 degree gap is
    // covered, which leaves 7.5.
    EXPECT_NEAR(Quaternion::Angle(Mover::GetLookRotate(start, dir, 0.5f), look), 7.5f, 1e-2f);

    // The car faces along its step at once.
    const Vector3 f = Mover::GetLookRotate(Quaternion::identity(), {0.2f, 0, 1}, 1.0f) * Vector3::forward();
    // The step (0.2, 0, 1) has length sqrt(1.04), so the x part of the unit facing is about 0.196.
    EXPECT_NEAR(f.x, 0.2f / std::sqrt(1.04f), 1e-4f);
    EXPECT_NEAR(f.y, 0.0f, 1e-5f);
}

TEST(MoverRotate, SingleAxisTurnsKeepOnlyTheirAngle) {
    // Up and to the right: the look has both pitch (-45) and yaw (45).
    const Vector3 dir{1, std::sqrt(2.0f), 1};
    // The roll of 20 shows that a single-axis turn does not carry over the other angles of the
    // start: both results below have zero roll.
    const Quaternion start = Quaternion::Euler(0, 0, 20);

    const Vector3 x = Mover::GetRotateX(start, dir, 1.0f).eulerAngles();
    // An Euler angle may come back as 315 instead of -45; the remainder brings both to the same
    // value.
    EXPECT_NEAR(std::remainder(x.x, 360.0f), -45.0f, 1e-2f);
    EXPECT_NEAR(x.y, 0.0f, 1e-3f);
    EXPECT_NEAR(x.z, 0.0f, 1e-3f);

    const Vector3 y = Mover::GetRotateY(start, dir, 1.0f).eulerAngles();
    EXPECT_NEAR(y.x, 0.0f, 1e-3f);
    EXPECT_NEAR(y.y, 45.0f, 1e-2f);
    EXPECT_NEAR(y.z, 0.0f, 1e-3f);

    // Without a direction the start comes back whole, including the roll that a real turn would
    // drop.
    EXPECT_TRUE(Mover::GetRotateX(start, Vector3::zero(), 1.0f) == start);
    EXPECT_TRUE(Mover::GetRotateY(start, Vector3::zero(), 1.0f) == start);
}

TEST(MoverRotate, LookRotateYFacesTheTargetOnTheGround) {
    struct Case {
        Vector3 from, to;
        float yaw;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 5, 10}, 0.0f},     // height does not tilt it
        {{1, 0, 1}, {2, -3, 1}, 90.0f},    // +x is a quarter turn right
        {{0, 0, 0}, {-1, 0, -1}, -135.0f},
    };
    for (const Case& c : cases) {
        const Vector3 e = Mover::GetLookRotateY(c.from, c.to).eulerAngles();
        // The difference is wrapped, not the angle, so a yaw reported as 225 still matches -135.
        EXPECT_NEAR(std::remainder(e.y - c.yaw, 360.0f), 0.0f, 1e-2f) << c.to.x << "," << c.to.z;
        EXPECT_NEAR(std::remainder(e.x, 360.0f), 0.0f, 1e-3f);
    }
    // Straight above, straight below and on the spot have no heading.
    for (const Vector3 to : {Vector3{2, 9, 3}, Vector3{2, -1, 3}, Vector3{2, 0, 3}})
        EXPECT_TRUE(Mover::GetLookRotateY({2, 0, 3}, to) == Quaternion::identity());
}

TEST_F(MoverTest, SpeedNeverNegativeAndAStalledMoverNeverArrives) {
    struct Case {
        float org, add, speed;
    };
    // The speed is the sum of the two parts, cut off at zero: 1 + 2.5 gives 3.5, while 1 - 3 gives
    // 0. Only the sum is cut; the getters for the parts still return the raw values, even -3 or
    // -2.
    const Case cases[] = {{1, 0, 1}, {1, 2.5f, 3.5f}, {4, -1, 3}, {1, -1, 0}, {1, -3, 0}, {-2, 0, 0}};
    for (const Case& c : cases) {
        TargetMover m;
        m.SetOrgMoveSpeed(c.org);
        m.SetAddMoveSpeed(c.add);
        EXPECT_FLOAT_EQ(m.getOrgMoveSpeed(), c.org);
        EXPECT_FLOAT_EQ(m.getAddMoveSpeed(), c.add);
        EXPECT_FLOAT_EQ(m.getMoveSpeed(), c.speed) << c.org << " + " << c.add;
    }

    TargetMover stalled;
    stalled.SetAddMoveSpeed(-3);
    stalled.SetTarget({5, 0, 0});
    stalled.Start();
    // Twenty half-second frames at speed 0 cover no distance, and arrival depends on reaching the
    // target, so the mover stays active.
    for (int i = 0; i < 20; ++i) Frame(stalled);
    EXPECT_FALSE(stalled.isStop());
    ExpectNear(stalled.getPos(), Vector3::zero());
}

TEST_F(MoverTest, NewMoverIsStoppedAndStateAccessorsHoldWhatWasSet) {
    DirectionMover m;
    EXPECT_TRUE(m.isStop());
    EXPECT_FLOAT_EQ(m.getRotSpeed(), 10.0f);
    m.SetPos({1, 2, 3});
    m.SetDirection({1, 0, 0});
    Frame(m);  // stopped: nothing happens
    ExpectNear(m.getPos(), {1, 2, 3});
    ExpectNear(m.getDelta(), Vector3::zero());

    m.Start();
    Frame(m);
    // Delta is the step of the last frame: default speed 1 times 0.5 seconds.
    ExpectNear(m.getDelta(), {0.5f, 0, 0});
    m.ResetDelta();
    // A reset delta is one unit down, not zero, so it cannot be read as a frame without movement.
    ExpectNear(m.getDelta(), {0, -1, 0});
    m.Stop();
    Frame(m);
    ExpectNear(m.getPos(), {1.5f, 2, 3});
}

TEST_F(MoverTest, DirectionMoversTravelPerSecond) {
    struct Case {
        const char* name;
        bool byTarget;
        Vector3 aim;
        float speed;
        Vector3 perSecond;
    };
    const Case cases[] = {
        {"direction length scales speed", false, {0, 0, 2}, 1, {0, 0, 2}},
        {"direction times speed", false, {0, 0, 2}, 1.5f, {0, 0, 3}},
        {"target gives unit direction", true, {13, 0, 0}, 1, {1, 0, 0}},
        {"target, diagonal", true, {3 + 3, 4, 0}, 2, {1.2f, 1.6f, 0}},
    };
    for (const Case& c : cases) {
        DirectionMover turning;
        DirectionMover_2d flat;
        // Both movers run every case, because they must travel alike and differ only in facing.
        for (DirectionMover* m : {static_cast<DirectionMover*>(&turning), static_cast<DirectionMover*>(&flat)}) {
            // The position has to be set before the target, since SetTarget works out the
            // direction from where the mover stands. From (3, 0, 0) to (6, 4, 0) the offset is (3,
            // 4, 0), the unit direction (0.6, 0.8, 0), and at speed 2 that is (1.2, 1.6, 0) a
            // second.
            m->SetPos({3, 0, 0});
            m->SetOrgMoveSpeed(c.speed);
            if (c.byTarget) m->SetTarget(c.aim);
            else m->SetDirection(c.aim);
            m->Start();
            for (int i = 0; i < 4; ++i) Frame(*m);  // two seconds
            ExpectNear(m->getPos(), Vector3{3, 0, 0} + c.perSecond * 2.0f);
            ExpectNear(m->getTarget(), Vector3::zero());  // a direction mover has none
            EXPECT_FALSE(m->isStop()) << c.name;
        }
        // Only the 3D one turns to its travel.
        const Vector3 facing = turning.getRot() * Vector3::forward();
        ExpectNear(facing, c.perSecond.normalized());
        EXPECT_TRUE(flat.getRot() == Quaternion::identity()) << c.name;
    }
}

TEST_F(MoverTest, DirectionMoverKeepsFacingOnAZeroStep) {
    DirectionMover m;
    m.SetDirection({1, 0, 0});
    m.Start();
    Frame(m);
    const Quaternion facingRight = m.getRot();
    // Speed 0 gives a step without direction; turning towards it must leave the facing from the
    // previous frame alone.
    m.SetOrgMoveSpeed(0);
    Frame(m);
    EXPECT_TRUE(m.getRot() == facingRight);
}

TEST_F(MoverTest, TargetMoverLandsExactlyAndStops) {
    TargetMover m;
    m.SetOrgMoveSpeed(4);  // 2 units a half-second frame
    m.SetTarget({5, 0, 0});
    m.Start();
    Frame(m);
    ExpectNear(m.getPos(), {2, 0, 0});
    Frame(m);
    ExpectNear(m.getPos(), {4, 0, 0});
    Frame(m);  // only 1 left: lands on it
    // Compared exactly, because the last step puts the mover on the target itself and leaves no
    // rounding error from added steps.
    EXPECT_EQ(m.getPos().x, 5.0f);
    // Delta holds the distance really covered, 1, and not the full step of 2.
    ExpectNear(m.getDelta(), {1, 0, 0});
    EXPECT_TRUE(m.isStop());
    Frame(m);  // stopped movers keep their last state
    EXPECT_EQ(m.getPos().x, 5.0f);
    ExpectNear(m.getDelta(), {1, 0, 0});
    EXPECT_TRUE(m.getRot() == Quaternion::identity());

    m.SetTarget({5, 0, -1});
    // Arriving stopped the mover, so a new target needs a new Start. The target is 1 away and the
    // step is 2, so one frame is enough.
    m.Start();
    Frame(m);
    ExpectNear(m.getPos(), {5, 0, -1});
    EXPECT_TRUE(m.isStop());
}

TEST_F(MoverTest, CurveMoverBuildsTheArc) {
    TargetCurveMover m;
    m.SetTarget({10, 0, 0});
    // SetTarget builds the whole path at once, before Start. It holds the points for t = 0.1 to
    // 1.0, so the start position is not among them and the last entry is the target.
    const auto& path = m.getPath();
    ASSERT_EQ(path.size(), 10u);
    // Control point (5, 5, 0): the quadratic curve at t is (10t, 10t(1 - t), 0).
    for (int i = 0; i < 10; ++i) {
        const float t = 0.1f * static_cast<float>(i + 1);
        ExpectNear(path[static_cast<std::size_t>(i)], {10 * t, 10 * t * (1 - t), 0});
    }
    ExpectNear(path[4], {5, 2.5f, 0});
    ExpectNear(path[9], {10, 0, 0});
    // While a curve is followed, getTarget gives the current waypoint, not the final goal.
    ExpectNear(m.getTarget(), path[0]);
    EXPECT_EQ(m.getPathIndex(), 0);

    // The rise is half the ground distance, whatever the heights of the ends.
    TargetCurveMover raised;
    raised.SetPos({0, 2, 0});
    raised.SetTarget({0, 4, 6});  // control (0, 3 + 3, 3)
    // Index 4 is t = 0.5, where y is 0.5 + 3 + 1 = 4.5: the ends are weighted by a quarter and the
    // control point by a half.
    ExpectNear(raised.getPath()[4], {0, 0.25f * 2 + 0.5f * 6 + 0.25f * 4, 3});
}

TEST_F(MoverTest, CurveMoverReachesOneWaypointPerFrameFacingAlong) {
    TargetCurveMover m;
    // At 500 units a frame the step is far longer than the arc, yet what is left after a waypoint
    // is not spent on the next one. Ten waypoints therefore take at least ten frames at any speed.
    m.SetOrgMoveSpeed(1000);  // every waypoint is nearer than a step
    m.SetTarget({10, 0, 0});
    m.Start();
    // A copy, so that the expected points do not depend on what the mover does with its own list.
    const std::vector<Vector3> path = m.getPath();
    for (int i = 0; i < 10; ++i) {
        Frame(m);
        ExpectNear(m.getPos(), path[static_cast<std::size_t>(i)]);
        EXPECT_EQ(m.isStop(), i == 9) << i;
    }
    // The last stretch falls onto the target: it faces forward and down.
    const Vector3 facing = m.getRot() * Vector3::forward();
    EXPECT_GT(facing.x, 0.0f);
    EXPECT_LT(facing.y, 0.0f);

    // A second arc from where it stopped is followed whole, from its first waypoint.
    m.SetTarget({10, 0, 4});
    m.Start();
    const std::vector<Vector3> second = m.getPath();
    ExpectNear(second[9], {10, 0, 4});
    int frames = 0;
    while (!m.isStop() && frames < 50) {
        Frame(m);
        ExpectNear(m.getPos(), second[static_cast<std::size_t>(frames)]);
        ++frames;
    }
    EXPECT_EQ(frames, 10);
}

// A bend: west square, east square, and a square north of the east one.
std::shared_ptr<engine::NavMesh> BendMesh() {
    auto mesh = std::make_shared<engine::NavMesh>();
    for (Vector3 v : {Vector3{0, 0, 0}, Vector3{2, 0, 0}, Vector3{4, 0, 0}, Vector3{0, 0, 2}, Vector3{2, 0, 2},
                      Vector3{4, 0, 2}, Vector3{2, 0, 4}, Vector3{4, 0, 4}})
        mesh->AddVertex(v);
    // Polygons name vertices by the order in which they were added. Neighbours are joined by using
    // the same two indices: 1 and 4 link west to east, 4 and 5 link east to north. Vertex 4 at (2,
    // 0, 2) is the inner corner of the bend.
    mesh->AddPolygon({0, 1, 4, 3});
    mesh->AddPolygon({1, 2, 5, 4});
    mesh->AddPolygon({4, 5, 7, 6});
    return mesh;
}

TEST_F(MoverTest, NavPathMoverFollowsTheCorners) {
    // The mesh must be current before the target is set, because the path is looked up from it.
    engine::NavMesh::SetCurrent(BendMesh());
    TargetNavPathMover m;
    m.SetOrgMoveSpeed(2);  // 1 unit a frame
    m.SetPos({1, 0, 1});
    m.SetTarget({3, 0, 3.5f});
    m.Start();
    ASSERT_TRUE(m.getPath().found);
    // The corners are the start, the bend at (2, 0, 2) and the target, since the straight line
    // between the ends would leave the mesh.
    ASSERT_EQ(m.getPath().corners.size(), 3u);
    ExpectNear(m.getTarget(), {2, 0, 2});  // corner 1; corner 0 is the start
    EXPECT_EQ(m.getPathIndex(), 1);

    Frame(m);  // sqrt(2) to the corner: one step short
    // The corner is about 1.41 away. The first frame covers 1 and the second only the remaining
    // 0.41, as the unused part of a step is lost at a corner.
    ExpectNear(m.getPos(), Vector3{1, 0, 1} + Vector3{1, 0, 1}.normalized());
    Frame(m);  // arrives on the corner; the target's approach starts next frame
    ExpectNear(m.getPos(), {2, 0, 2});
    ExpectNear(m.getTarget(), {3, 0, 3.5f});
    Frame(m);
    // The last leg is about 1.8 long, so it takes one full step and one shortened step, and the
    // mover stops in the fourth frame.
    ExpectNear(m.getPos(), Vector3{2, 0, 2} + Vector3{1, 0, 1.5f}.normalized());
    Frame(m);
    ExpectNear(m.getPos(), {3, 0, 3.5f});
    EXPECT_TRUE(m.isStop());
}

TEST_F(MoverTest, NavPathMoverGoesStraightWithoutAPath) {
    struct Case {
        const char* name;
        bool mesh;
        Vector3 target;
    };
    const Case cases[] = {
        {"no mesh in the scene", false, {3, 0, 3.5f}},
        {"target off the mesh", true, {9, 0, 9}},
    };
    for (const Case& c : cases) {
        engine::NavMesh::SetCurrent(c.mesh ? BendMesh() : nullptr);
        TargetNavPathMover m;
        // At 100 units a frame either target is reached in a single step, so one Frame call shows
        // both the straight line and the stop.
        m.SetOrgMoveSpeed(200);
        m.SetPos({1, 0, 1});
        m.SetTarget(c.target);
        m.Start();
        // A failed search does not stop the mover: found stays false, and the target itself
        // becomes the only point to aim at.
        EXPECT_FALSE(m.getPath().found) << c.name;
        EXPECT_FALSE(m.isStop());
        ExpectNear(m.getTarget(), c.target);
        Frame(m);
        ExpectNear(m.getPos(), c.target);
        EXPECT_TRUE(m.isStop()) << c.name;
    }
}

}  // namespace
