#pragma once
// World-space shapes and the overlap tests between them. Colliders turn their
// authored local shape plus the object's transform into one of these each
// physics step; nothing here knows about objects.

#include "engine/math/Vector3.h"

namespace engine::physics {

struct Aabb {
    Vector3 min;
    Vector3 max;
    bool overlaps(const Aabb& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y &&
               min.z <= o.max.z && o.min.z <= max.z;
    }
};

// Oriented box: centre, three orthonormal axes, half extents along them.
struct Obb {
    Vector3 center;
    Vector3 axis[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
    Vector3 half;
    Aabb bounds() const;
    Vector3 closestPoint(Vector3 p) const;
};

struct Sphere {
    Vector3 center;
    float radius = 0.5f;
    Aabb bounds() const;
};

// The segment a..b swept by a ball of `radius`.
struct Capsule {
    Vector3 a;
    Vector3 b;
    float radius = 0.5f;
    Aabb bounds() const;
};

bool Overlap(const Obb& a, const Obb& b);
bool Overlap(const Obb& a, const Sphere& b);
bool Overlap(const Obb& a, const Capsule& b);
bool Overlap(const Sphere& a, const Sphere& b);
bool Overlap(const Sphere& a, const Capsule& b);
bool Overlap(const Capsule& a, const Capsule& b);
inline bool Overlap(const Sphere& a, const Obb& b) {
    return Overlap(b, a);
}
inline bool Overlap(const Capsule& a, const Obb& b) {
    return Overlap(b, a);
}
inline bool Overlap(const Capsule& a, const Sphere& b) {
    return Overlap(b, a);
}

// Squared distances used by the tests above (exposed for the controller).
float SqrDistancePointSegment(Vector3 p, Vector3 a, Vector3 b);
float SqrDistanceSegmentSegment(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2);
float SqrDistanceSegmentObb(Vector3 a, Vector3 b, const Obb& box);

}  // namespace engine::physics
