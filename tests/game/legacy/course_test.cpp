/*
 * Checks the course first as plain functions of distance, then as a live scene. The scene test
 * moves the runner far down the road, ticks so the course can catch up, and compares the robots
 * and ground slabs it finds with the window kept around the runner.
 */
#include <map>

#include "LegacyFixture.h"

namespace {

TEST(RunnerCourseRules, RowsTightenButAlwaysLeaveALane) {
    float last = RunnerCourse::RowGap(0);
    for (float z = 0; z < 5000; z += 25) {
        const float gap = RunnerCourse::RowGap(z);
        EXPECT_LE(gap, last) << z;
        EXPECT_GE(gap, 3.2f) << z;  // room to hop one robot or switch lanes between rows
        const int blocked = RunnerCourse::BlockedLanes(z);
        EXPECT_GE(blocked, 1);
        // Lanes run from -2 to 2, so four blocked out of five still leaves one open.
        EXPECT_LE(blocked, 4) << z;
        last = gap;
    }
    EXPECT_EQ(RunnerCourse::BlockedLanes(0), 1);
}

TEST_F(LegacyTest, CourseLaysRobotsAheadAndClearsThemBehind) {
    scene::LegacyRunWorld w = scene::BuildLegacyMainScene();
    Tick(2);
    for (float z : {150.0f, 300.0f}) {
        w.rovovo->transform()->SetPosition({0, 0, z});
        Tick(2);
        // Read after the ticks, because the runner has moved on from z and the course follows its
        // present position.
        const float at = w.rovovo->transform()->position().z;
        std::map<int, int> perRow;  // row z (centimetres) -> robots
        for (const auto& ref : w.course->robos()) {
            const engine::GameObject* robo = ref.get();
            // The list can still hold references to robots already destroyed or waiting to be, and
            // these no longer count as laid.
            if (!robo || robo->isPendingDestroy()) continue;
            EXPECT_EQ(robo->tag(), "Robo");
            const engine::Vector3 p = robo->transform()->position();
            EXPECT_GT(p.z, at - RunnerCourse::kKeepBehind - 0.5f);
            // The last row may overshoot the lay distance by up to one gap. RowGap(0) is the
            // widest gap, since gaps never grow with distance.
            EXPECT_LT(p.z, at + RunnerCourse::kLayAhead + RunnerCourse::RowGap(0));
            EXPECT_NEAR(p.x, std::round(p.x), 1e-4f);  // on a lane
            // Robots of one row share a z, so the whole-centimetre key groups them and avoids
            // comparing floats.
            ++perRow[static_cast<int>(p.z * 100)];
        }
        EXPECT_GT(perRow.size(), 5u) << z;
        for (const auto& [row, count] : perRow) EXPECT_LE(count, 4) << "row " << row / 100.0f;
        // The ground runs on under and ahead of the runner.
        float farthest = 0;
        for (const auto& slab : w.course->slabs) {
            const float start = slab->transform()->position().z;
            // A slab's position is its near edge, so adding the length gives the far edge, which
            // must not have dropped out of the kept stretch.
            EXPECT_GT(start + w.course->slabLength, at - RunnerCourse::kKeepBehind - 0.1f);
            farthest = std::max(farthest, start + w.course->slabLength);
        }
        EXPECT_GT(farthest, at + 50.0f);
    }
}

}  // namespace
