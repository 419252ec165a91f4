/*
 * Checks the Overlap tests between boxes, spheres and capsules, and the bounds of a turned box.
 * Most cases come in pairs set just inside and just outside the touching distance, so a small
 * error in the geometry flips one of them. Several misses are placed where the axis-aligned bounds
 * overlap, which a test on bounds alone would report as hits.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Shapes.h"

using namespace engine;
using namespace engine::physics;

namespace {

// Builds a box from its centre, half extents and a yaw in degrees. At 90 degrees axis[2] becomes
// (1, 0, 0) and axis[0] becomes (0, 0, -1), so the three axes stay at right angles and of unit
// length.
Obb box(Vector3 c, Vector3 half, float yawDeg = 0.0f) {
    Obb b;
    b.center = c;
    b.half = half;
    const float r = yawDeg * 3.14159265f / 180.0f;
    // Yaw about +y, left-handed: forward (+z) turns toward +x.
    b.axis[0] = {std::cos(r), 0.0f, -std::sin(r)};
    b.axis[1] = {0.0f, 1.0f, 0.0f};
    b.axis[2] = {std::sin(r), 0.0f, std::cos(r)};
    return b;
}

}  // namespace

TEST(PhysicsShapes, BoxBox) {
    const Vector3 h{0.5f, 0.5f, 0.5f};
    struct Case {
        const char* what;
        Obb a, b;
        bool hit;
    };
    // Touching counts as a hit: half extents of 0.5 + 0.5 reach exactly the 1.0 between the
    // centres. For the two diamonds the centres are 1.1 * 1.414 = 1.556 apart along the diagonal,
    // where each box reaches only 0.5, so they miss. Their bounds reach 0.707 each on x and z,
    // 1.414 together, and do overlap at 1.1.
    const Case cases[] = {
        {"apart on x", box({0, 0, 0}, h), box({1.01f, 0, 0}, h), false},
        {"touching faces", box({0, 0, 0}, h), box({1.0f, 0, 0}, h), true},
        {"nested", box({0, 0, 0}, {2, 2, 2}), box({0.3f, 0, 0}, h), true},
        // Diamond corner reaches 0.5 + 0.707 = 1.207: inside at 1.15, outside at 1.25.
        {"rotated reaches", box({0, 0, 0}, h), box({1.15f, 0, 0}, h, 45.0f), true},
        {"rotated misses though bounds overlap", box({0, 0, 0}, h), box({1.25f, 0, 0}, h, 45.0f), false},
        // Edge-edge separation: two diamonds whose bounds overlap on the diagonal.
        {"two diamonds apart on diagonal", box({0, 0, 0}, h, 45.0f), box({1.1f, 0, 1.1f}, h, 45.0f), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Overlap(c.a, c.b), c.hit) << c.what;
        // The answer must not depend on which box comes first.
        EXPECT_EQ(Overlap(c.b, c.a), c.hit) << c.what << " (swapped)";
    }
}

TEST(PhysicsShapes, SphereBoxAndCapsules) {
    const Obb unit = box({0, 0, 0}, {0.5f, 0.5f, 0.5f});
    // Corner at (0.5,0.5,0.5): a sphere of radius 0.3 centred on the diagonal at
    // distance 0.29 overlaps, at 0.31 it misses, although both sit in the box's bounds.
    const float d = 1.0f / std::sqrt(3.0f);
    // The corner is the nearest point of the box, so the distance along the diagonal is compared
    // directly with the radius of 0.3.
    EXPECT_TRUE(Overlap(unit, Sphere{Vector3{0.5f, 0.5f, 0.5f} + Vector3{d, d, d} * 0.29f, 0.3f}));
    EXPECT_FALSE(Overlap(unit, Sphere{Vector3{0.5f, 0.5f, 0.5f} + Vector3{d, d, d} * 0.31f, 0.3f}));
    EXPECT_TRUE(Overlap(unit, Sphere{{0, 0, 0}, 0.1f}));  // centre inside

    struct Case {
        const char* what;
        bool got, want;
    };
    // The two points are the ends of the inner segment, so with its caps this capsule spans y from
    // -0.5 to 2.5.
    const Capsule upright{{0, 0, 0}, {0, 2, 0}, 0.5f};
    // Each case compares a distance with a sum of radii. The sphere at y = 2.95 is 0.95 from the
    // segment end, under 1.0. The crossing capsules are 0.9 apart against 0.95, then 1.0. The one
    // lying on the box is 0.9 - 0.5 = 0.4 from its top, within 0.41. The turned box has its corner
    // at x = 0.707, so a radius of 0.05 reaches it from 0.75 but not from 0.8.
    const Case cases[] = {
        {"sphere at capsule side", Overlap(Sphere{{0.9f, 1, 0}, 0.5f}, upright), true},
        {"sphere past capsule side", Overlap(Sphere{{1.1f, 1, 0}, 0.5f}, upright), false},
        {"sphere above capsule cap", Overlap(Sphere{{0, 2.95f, 0}, 0.5f}, upright), true},
        {"sphere clear of cap", Overlap(Sphere{{0, 3.05f, 0}, 0.5f}, upright), false},
        {"parallel capsules close", Overlap(upright, Capsule{{0.99f, 0, 0}, {0.99f, 2, 0}, 0.5f}), true},
        {"parallel capsules apart", Overlap(upright, Capsule{{1.01f, 0, 0}, {1.01f, 2, 0}, 0.5f}), false},
        {"crossing capsules", Overlap(upright, Capsule{{-3, 1, 0.9f}, {3, 1, 0.9f}, 0.45f}), true},
        {"crossing capsules apart", Overlap(upright, Capsule{{-3, 1, 1.0f}, {3, 1, 1.0f}, 0.45f}), false},
        {"degenerate capsule is a sphere",
         Overlap(Capsule{{0, 0, 0}, {0, 0, 0}, 0.5f}, Sphere{{0.99f, 0, 0}, 0.5f}), true},
        {"capsule lying on box", Overlap(unit, Capsule{{-3, 0.9f, 0}, {3, 0.9f, 0}, 0.41f}), true},
        {"capsule above box", Overlap(unit, Capsule{{-3, 0.95f, 0}, {3, 0.95f, 0}, 0.4f}), false},
        {"capsule past box corner",
         Overlap(box({0, 0, 0}, {0.5f, 0.5f, 0.5f}, 45.0f), Capsule{{0.8f, -2, 0}, {0.8f, 2, 0}, 0.05f}),
         false},
        {"capsule grazing box corner",
         Overlap(box({0, 0, 0}, {0.5f, 0.5f, 0.5f}, 45.0f), Capsule{{0.75f, -2, 0}, {0.75f, 2, 0}, 0.05f}),
         true},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

TEST(PhysicsShapes, RotatedBoxBoundsEncloseIt) {
    const Obb b = box({1, 2, 3}, {1.0f, 0.5f, 2.0f}, 30.0f);
    const Aabb a = b.bounds();
    for (int sx = -1; sx <= 1; sx += 2)
        for (int sy = -1; sy <= 1; sy += 2)
            for (int sz = -1; sz <= 1; sz += 2) {
                // The signs pick one of the eight corners by walking half an extent along each
                // turned axis. At 30 degrees the box reaches 0.866 * 1 + 0.5 * 2 = 1.866 along x,
                // more than its unturned 1.0.
                const Vector3 corner = b.center + b.axis[0] * (sx * b.half.x) + b.axis[1] * (sy * b.half.y) +
                                       b.axis[2] * (sz * b.half.z);
                // A box of zero size stands in for a point, which makes this a containment test.
                // It shows the bounds are large enough, not that they are tight.
                EXPECT_TRUE(a.overlaps(Aabb{corner, corner}));
            }
}
