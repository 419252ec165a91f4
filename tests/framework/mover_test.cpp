#include "framework/Mover.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Quaternion;
using engine::Vector3;

TEST(MoverLookRotate, FractionIsClampedAndZeroDirectionKeepsRotation) {
    const Quaternion start = Quaternion::Euler(0, 30, 0);
    const Vector3 dir{1, 0, 1};
    const Quaternion look = Quaternion::LookRotation(dir);

    EXPECT_TRUE(Mover::GetLookRotate(start, Vector3::zero(), 1.0f) == start);
    EXPECT_TRUE(Mover::GetLookRotate(start, dir, 1.0f) == look);
    EXPECT_TRUE(Mover::GetLookRotate(start, dir, 2.0f) == look);
    EXPECT_TRUE(Mover::GetLookRotate(start, dir, 0.0f) == start);
    EXPECT_NEAR(Quaternion::Angle(Mover::GetLookRotate(start, dir, 0.5f), look), 7.5f, 1e-2f);

    // The car faces along its step at once.
    const Vector3 f = Mover::GetLookRotate(Quaternion::identity(), {0.2f, 0, 1}, 1.0f) * Vector3::forward();
    EXPECT_NEAR(f.x, 0.2f / std::sqrt(1.04f), 1e-4f);
    EXPECT_NEAR(f.y, 0.0f, 1e-5f);
}

}  // namespace
