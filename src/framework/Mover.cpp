/*
 * Moves a position toward a target frame by frame and derives rotations from directions.
 * StepToTarget computes the step from the clamped speed and frame time, optionally has FaceStep
 * turn the rotation, then advances the position. The turning helpers work on their arguments alone
 * and share GetLookRotate.
 */
#include "framework/Mover.h"

#include <algorithm>

#include "engine/core/Time.h"

using engine::Quaternion;
using engine::Vector3;

namespace {
// Above 1, so the slerp lands on the look rotation: movers face their step at once.
constexpr float kInstantTurn = 10.0f;
}  // namespace

float Mover::getMoveSpeed() const {
    // A slow-down larger than the base stops the mover instead of driving it backwards: 1 with -3
    // added gives 0.
    return std::max(m_fOrgMoveSpeed + m_fAddMoveSpeed, 0.0f);
}

Quaternion Mover::GetLookRotate(Quaternion curRot, Vector3 dir, float rotSpeed) {
    if (dir == Vector3::zero()) return curRot;
    const Quaternion look = Quaternion::LookRotation(dir, Vector3::up());
    const Quaternion q = Quaternion::Slerp(curRot, look, rotSpeed);
    // Through Euler angles and back, so callers always receive the normalised form.
    return Quaternion::Euler(q.eulerAngles());
}

Quaternion Mover::GetRotateX(Quaternion curRot, Vector3 dir, float rotSpeed) {
    if (dir == Vector3::zero()) return curRot;
    return Quaternion::Euler(GetLookRotate(curRot, dir, rotSpeed).eulerAngles().x, 0.0f, 0.0f);
}

Quaternion Mover::GetRotateY(Quaternion curRot, Vector3 dir, float rotSpeed) {
    if (dir == Vector3::zero()) return curRot;
    return Quaternion::Euler(0.0f, GetLookRotate(curRot, dir, rotSpeed).eulerAngles().y, 0.0f);
}

Quaternion Mover::GetLookRotateY(Vector3 curPos, Vector3 targetPos) {
    const Vector3 d = (targetPos - curPos).normalized();
    if (d.x == 0.0f && d.z == 0.0f) return Quaternion::identity();
    return Quaternion::Euler(0.0f, Quaternion::LookRotation(d, Vector3::up()).eulerAngles().y, 0.0f);
}

void Mover::FaceStep() {
    const Vector3 d = ((m_curPos + m_delta) - m_curPos).normalized();
    m_rot = GetLookRotate(m_rot, d, kInstantTurn);
}

bool Mover::StepToTarget(bool face) {
    const float step = getMoveSpeed() * engine::Time::deltaTime();
    const Vector3 diff = m_target - m_curPos;
    // At speed 5 and a frame of 0.1 the step is 0.5: a target 0.3 away is reached with a delta of
    // 0.3, one 2 away is not. Already on the target counts as arrival, so a zero vector is never
    // normalised.
    const bool arrives = !(step < diff.magnitude());
    m_delta = arrives ? diff : diff.normalized() * step;
    if (face) FaceStep();
    m_curPos = m_curPos + m_delta;
    return arrives;
}
