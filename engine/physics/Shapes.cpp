/*
 * Supplies bounds for boxes, spheres and capsules and the overlap tests between them. Apart from
 * box against box, each test compares a squared distance with a squared radius or sum of radii,
 * which avoids square roots. A capsule is treated as a thick segment, so its tests rest on the
 * segment distance helpers. Shapes that just touch count as overlapping.
 */
#include "engine/physics/Shapes.h"

#include <algorithm>
#include <cmath>

namespace engine::physics {

namespace {

float clampf(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}

}  // namespace

Aabb Obb::bounds() const {
    Vector3 ext;
    for (int i = 0; i < 3; ++i) {
        // Each box axis adds its half length times its share of world axis i. A cube with half 1
        // turned 45 degrees about y reaches 0.707 + 0.707 = 1.414 along x.
        ext[i] =
            std::fabs(axis[0][i]) * half.x + std::fabs(axis[1][i]) * half.y + std::fabs(axis[2][i]) * half.z;
    }
    return {center - ext, center + ext};
}

Vector3 Obb::closestPoint(Vector3 p) const {
    const Vector3 d = p - center;
    Vector3 q = center;
    for (int i = 0; i < 3; ++i) {
        // Needs unit axes at right angles. A point inside the box comes back as itself, up to
        // rounding, so a sphere centred in the box is at distance zero and overlaps.
        const float t = clampf(Vector3::Dot(d, axis[i]), -half[i], half[i]);
        q += axis[i] * t;
    }
    return q;
}

Aabb Sphere::bounds() const {
    const Vector3 r{radius, radius, radius};
    return {center - r, center + r};
}

Aabb Capsule::bounds() const {
    const Vector3 r{radius, radius, radius};
    return {Vector3::Min(a, b) - r, Vector3::Max(a, b) + r};
}

float SqrDistancePointSegment(Vector3 p, Vector3 a, Vector3 b) {
    const Vector3 ab = b - a;
    const float len2 = ab.sqrMagnitude();
    // When both ends coincide len2 is 0; t = 0 then measures to a and avoids the division.
    float t = len2 > 0.0f ? Vector3::Dot(p - a, ab) / len2 : 0.0f;
    t = clampf(t, 0.0f, 1.0f);
    return (a + ab * t - p).sqrMagnitude();
}

// Closest points of two segments (the classic clamped solution), squared distance.
float SqrDistanceSegmentSegment(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2) {
    const Vector3 d1 = q1 - p1;
    const Vector3 d2 = q2 - p2;
    const Vector3 r = p1 - p2;
    const float a = d1.sqrMagnitude();
    const float e = d2.sqrMagnitude();
    const float f = Vector3::Dot(d2, r);
    constexpr float kEps = 1e-12f;
    float s = 0.0f;
    float t = 0.0f;
    if (a <= kEps && e <= kEps) return r.sqrMagnitude();
    if (a <= kEps) {
        t = clampf(f / e, 0.0f, 1.0f);
    } else {
        const float c = Vector3::Dot(d1, r);
        if (e <= kEps) {
            s = clampf(-c / a, 0.0f, 1.0f);
        } else {
            const float b = Vector3::Dot(d1, d2);
            const float denom = a * e - b * b;
            // Parallel segments have a denom near 0 and may have many closest pairs, so s starts
            // at 0 and t follows. If t leaves 0 to 1 it is pinned to an end and s is solved again
            // for that end.
            s = denom > kEps ? clampf((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0.0f) {
                t = 0.0f;
                s = clampf(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = clampf((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    return (p1 + d1 * s - (p2 + d2 * t)).sqrMagnitude();
}

float SqrDistanceSegmentObb(Vector3 a, Vector3 b, const Obb& box) {
    // The distance from a point moving along the segment to a convex box is a
    // convex function of the segment parameter, so a golden-section search
    // finds its minimum; 40 rounds shrink the bracket below float precision.
    auto f = [&](float t) {
        const Vector3 p = a + (b - a) * t;
        return (box.closestPoint(p) - p).sqrMagnitude();
    };
    constexpr float kInvPhi = 0.6180339887f;
    float lo = 0.0f, hi = 1.0f;
    // The inner points sit at 0.382 and 0.618 of the bracket. After a cut the surviving one
    // already lies where the next round needs it: in 0 to 0.618, the old 0.382 becomes x2 and only
    // x1 = 0.236 is evaluated.
    float x1 = hi - kInvPhi * (hi - lo), x2 = lo + kInvPhi * (hi - lo);
    float f1 = f(x1), f2 = f(x2);
    for (int i = 0; i < 40 && hi - lo > 1e-6f; ++i) {
        if (f1 <= f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - kInvPhi * (hi - lo);
            f1 = f(x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + kInvPhi * (hi - lo);
            f2 = f(x2);
        }
    }
    // The inner points approach the ends without landing on them, so both ends are tried as well.
    return std::min({f1, f2, f(0.0f), f(1.0f)});
}

bool Overlap(const Obb& A, const Obb& B) {
    // Separating axis test over the 15 candidate axes.
    float R[3][3];
    float absR[3][3];
    constexpr float kEps = 1e-6f;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            R[i][j] = Vector3::Dot(A.axis[i], B.axis[j]);
            // For parallel edges both sides of the cross axis test are close to 0; the slack stops
            // rounding noise from passing as a gap.
            absR[i][j] = std::fabs(R[i][j]) + kEps;  // parallel edges make cross axes degenerate
        }
    }
    const Vector3 d = B.center - A.center;
    const float t[3] = {Vector3::Dot(d, A.axis[0]), Vector3::Dot(d, A.axis[1]), Vector3::Dot(d, A.axis[2])};
    const float ea[3] = {A.half.x, A.half.y, A.half.z};
    const float eb[3] = {B.half.x, B.half.y, B.half.z};

    for (int i = 0; i < 3; ++i) {
        const float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        if (std::fabs(t[i]) > ea[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        const float tj = t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j];
        if (std::fabs(tj) > ra + eb[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            // The axis is A's edge i crossed with B's edge j. It is perpendicular to both edges,
            // so only the other two half lengths of each box count. It is not normalised, as both
            // sides of the comparison carry the same factor.
            const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            const float tt = std::fabs(t[i2] * R[i1][j] - t[i1] * R[i2][j]);
            if (tt > ra + rb) return false;
        }
    }
    return true;
}

bool Overlap(const Obb& a, const Sphere& b) {
    return (a.closestPoint(b.center) - b.center).sqrMagnitude() <= b.radius * b.radius;
}

bool Overlap(const Obb& a, const Capsule& b) {
    return SqrDistanceSegmentObb(b.a, b.b, a) <= b.radius * b.radius;
}

bool Overlap(const Sphere& a, const Sphere& b) {
    const float r = a.radius + b.radius;
    return (a.center - b.center).sqrMagnitude() <= r * r;
}

bool Overlap(const Sphere& a, const Capsule& b) {
    const float r = a.radius + b.radius;
    return SqrDistancePointSegment(a.center, b.a, b.b) <= r * r;
}

bool Overlap(const Capsule& a, const Capsule& b) {
    const float r = a.radius + b.radius;
    return SqrDistanceSegmentSegment(a.a, a.b, b.a, b.b) <= r * r;
}

}  // namespace engine::physics
