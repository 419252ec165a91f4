/*
 * Builds and combines the 4x4 transforms the renderer uses. Each builder starts from the default
 * identity and overwrites the entries it needs, except Perspective, which zeroes the matrix first.
 * Points are columns multiplied on the right, so in a * b the matrix b acts first and translation
 * sits in column 3. Entries are reached as (row, column), which hides the column-major storage.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>

namespace engine {

Matrix4x4 Matrix4x4::Translate(Vector3 t) {
    Matrix4x4 r;
    r(0, 3) = t.x;
    r(1, 3) = t.y;
    r(2, 3) = t.z;
    return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 s) {
    Matrix4x4 r;
    r(0, 0) = s.x;
    r(1, 1) = s.y;
    r(2, 2) = s.z;
    return r;
}

Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    // Columns are the rotated unit axes, so the matrix agrees with q * v exactly.
    const Vector3 x = q * Vector3::right(), y = q * Vector3::up(), z = q * Vector3::forward();
    Matrix4x4 r;
    r(0, 0) = x.x, r(1, 0) = x.y, r(2, 0) = x.z;
    r(0, 1) = y.x, r(1, 1) = y.y, r(2, 1) = y.z;
    r(0, 2) = z.x, r(1, 2) = z.y, r(2, 2) = z.z;
    return r;
}

// Equals Translate(t) * Rotate(q) * Scale(s) without the two full products: scaling first amounts
// to multiplying column 0 by s.x, column 1 by s.y and column 2 by s.z.
Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion q, Vector3 s) {
    Matrix4x4 r = Rotate(q);
    for (int row = 0; row < 3; ++row) {
        r(row, 0) *= s.x;
        r(row, 1) *= s.y;
        r(row, 2) *= s.z;
    }
    r(0, 3) = t.x;
    r(1, 3) = t.y;
    r(2, 3) = t.z;
    return r;
}

Matrix4x4 Matrix4x4::View(Vector3 position, Quaternion rotation) {
    // A rigid pose inverts as its transposed rotation and the rotated-back translation.
    const Matrix4x4 rot = Rotate(rotation);
    Matrix4x4 r;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) r(row, col) = rot(col, row);
    // This is the camera position measured along the camera's own axes; negated, it brings the
    // camera to the origin.
    const Vector3 t = r.MultiplyVector(position);
    r(0, 3) = -t.x;
    r(1, 3) = -t.y;
    r(2, 3) = -t.z;
    return r;
}

// With planes at 1 and 3, entry (2, 2) is 2 and (2, 3) is -3, so z = 1 maps to -1 / 1 = -1 and z =
// 3 to 3 / 3 = 1. The planes must differ, as depth is a divisor.
Matrix4x4 Matrix4x4::Perspective(float fovDegrees, float aspect, float nearPlane, float farPlane) {
    const float f = 1.0f / std::tan(fovDegrees * Mathf::Deg2Rad * 0.5f);
    const float depth = farPlane - nearPlane;
    Matrix4x4 r;
    // The identity's 1 at (3, 3) has to go, or w would come out as z + 1 instead of z.
    r.m.fill(0.0f);
    r(0, 0) = f / (aspect > 0.0f ? aspect : 1.0f);
    r(1, 1) = f;
    r(2, 2) = (farPlane + nearPlane) / depth;
    r(2, 3) = -2.0f * farPlane * nearPlane / depth;
    r(3, 2) = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            float s = 0.0f;
            for (int k = 0; k < 4; ++k) s += (*this)(row, k) * o(k, col);
            r(row, col) = s;
        }
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    const Matrix4x4& a = *this;
    const float x = a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3);
    const float y = a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3);
    const float z = a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3);
    const float w = a(3, 0) * p.x + a(3, 1) * p.y + a(3, 2) * p.z + a(3, 3);
    // A w of zero has no finite divide, so the point is returned undivided.
    const float inv = w != 0.0f ? 1.0f / w : 1.0f;
    return {x * inv, y * inv, z * inv};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z, a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
}

std::array<float, 9> Matrix4x4::normalMatrix() const {
    const Matrix4x4& a = *this;
    // Cofactors of the upper 3x3 are its inverse transpose times the determinant; the shader
    // normalises, so the determinant's size does not matter, only its sign.
    const float c00 = a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1);
    const float c01 = a(1, 2) * a(2, 0) - a(1, 0) * a(2, 2);
    const float c02 = a(1, 0) * a(2, 1) - a(1, 1) * a(2, 0);
    const float c10 = a(0, 2) * a(2, 1) - a(0, 1) * a(2, 2);
    const float c11 = a(0, 0) * a(2, 2) - a(0, 2) * a(2, 0);
    const float c12 = a(0, 1) * a(2, 0) - a(0, 0) * a(2, 1);
    const float c20 = a(0, 1) * a(1, 2) - a(0, 2) * a(1, 1);
    const float c21 = a(0, 2) * a(1, 0) - a(0, 0) * a(1, 2);
    const float c22 = a(0, 0) * a(1, 1) - a(0, 1) * a(1, 0);
    const float det = a(0, 0) * c00 + a(0, 1) * c01 + a(0, 2) * c02;
    // Scale(-1, 1, 1) has det -1 and diagonal cofactors 1, -1, -1; the sign turns them into -1, 1,
    // 1, the true inverse transpose. Nothing is divided by det, so a flattened transform still
    // gives finite values.
    const float s = det < 0.0f ? -1.0f : 1.0f;
    // The inverse transpose is the cofactor matrix itself; stored column by column.
    return {c00 * s, c10 * s, c20 * s, c01 * s, c11 * s, c21 * s, c02 * s, c12 * s, c22 * s};
}

}  // namespace engine
