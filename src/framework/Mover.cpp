#include "framework/Mover.h"

using engine::Quaternion;
using engine::Vector3;

Quaternion Mover::GetLookRotate(Quaternion curRot, Vector3 dir, float rotSpeed) {
    if (dir == Vector3::zero()) return curRot;
    const Quaternion look = Quaternion::LookRotation(dir, Vector3::up());
    const Quaternion q = Quaternion::Slerp(curRot, look, rotSpeed);
    // Through Euler angles and back, so callers always receive the normalised form.
    return Quaternion::Euler(q.eulerAngles());
}
