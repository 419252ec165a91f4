#pragma once
// 4x4 transforms for the renderer, column-major as GL uploads them. Everything here works in the
// game's left-handed frame (x right, y up, z forward); only Perspective maps into GL's clip space.

#include <array>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Matrix4x4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // m[column * 4 + row]

    static Matrix4x4 identity() { return {}; }
    static Matrix4x4 Translate(Vector3 t);
    static Matrix4x4 Scale(Vector3 s);
    static Matrix4x4 Rotate(Quaternion q);
    // Scale first, then rotation, then translation, as a transform applies them.
    static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
    // A camera's view of the world: the inverse of its pose (the camera looks along its +z).
    static Matrix4x4 View(Vector3 position, Quaternion rotation);
    // Vertical field of view in degrees. Things in front of the camera (positive z) between the
    // planes land in GL's -1..1 depth range, so the picture is not mirrored.
    static Matrix4x4 Perspective(float fovDegrees, float aspect, float nearPlane, float farPlane);

    float operator()(int row, int column) const { return m[std::size_t(column * 4 + row)]; }
    float& operator()(int row, int column) { return m[std::size_t(column * 4 + row)]; }
    Matrix4x4 operator*(const Matrix4x4& o) const;

    Vector3 MultiplyPoint(Vector3 p) const;  // with the perspective divide
    Vector3 MultiplyVector(Vector3 v) const;  // no translation
    // The 3x3 that carries normals (inverse transpose of the upper-left block), column-major.
    std::array<float, 9> normalMatrix() const;
};

}  // namespace engine
