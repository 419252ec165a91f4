#include <gtest/gtest.h>

#include "framework/TargetValue.h"

namespace {

TEST(TargetValue, LandsExactlyAndStays) {
    TargetValue v;
    v.SetTarget(1.0f);
    v.SetSpeed(2.0f);
    v.Step(0.3f);
    EXPECT_FLOAT_EQ(v.getValue(), 0.6f);
    v.Step(0.3f);
    EXPECT_EQ(v.getValue(), 1.0f);
    v.Step(0.3f);
    EXPECT_EQ(v.getValue(), 1.0f);
}

// Walks of awkward speeds and frame times in both directions: no frame may put the
// value beyond the target, and arrival must be exact equality.
TEST(TargetValue, NeverOvershootsInEitherDirection) {
    struct Case {
        float from, to, speed, dt;
    };
    const Case cases[] = {
        {0.0f, 1.0f, 2.0f, 0.3f},       {0.0f, -7.3f, 3.1f, 1.0f / 60}, {-2.5f, 2.5f, 1000.0f, 1.0f / 60},
        {4.2f, 4.2000005f, 1.0f, 0.5f}, {10.0f, -10.0f, 0.7f, 0.1f},
    };
    for (const auto& c : cases) {
        TargetValue v;
        v.SetValue(c.from);
        v.SetTarget(c.to);
        v.SetSpeed(c.speed);
        const bool up = c.from < c.to;
        int frames = 0;
        while (v.getValue() != c.to && frames < 100000) {
            v.Step(c.dt);
            if (up) {
                ASSERT_LE(v.getValue(), c.to);
            } else {
                ASSERT_GE(v.getValue(), c.to);
            }
            ++frames;
        }
        EXPECT_EQ(v.getValue(), c.to) << c.from << " -> " << c.to;
    }
}

TEST(TargetValue, StillAtZeroTimeAndSnapsWhenSetPastTarget) {
    TargetValue v;
    v.SetTarget(1.0f);
    v.Step(0.0f);
    EXPECT_EQ(v.getValue(), 0.0f);

    // Direction was fixed upward when the target was set; a value placed beyond it
    // is pulled back onto the target at once.
    v.SetValue(5.0f);
    v.Step(0.01f);
    EXPECT_EQ(v.getValue(), 1.0f);
}

}  // namespace
