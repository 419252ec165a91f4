#include "framework/TargetMover.h"

#include "framework/MathUtil.h"

using engine::Vector3;

void TargetMover::Update() {
    if (m_isStop) return;
    if (StepToTarget(false)) Stop();
}

void TargetCurveMover::SetTarget(Vector3 _target) {
    m_target = _target;
    m_iPathIndex = 0;
    m_path.assign(kPathPoints, Vector3{});
    const Vector3 mid = (m_curPos + _target) * 0.5f;
    const float h = MathUtil::GetDistance(m_curPos, _target) * 0.5f;
    const Vector3 control = mid + Vector3{0.0f, h, 0.0f};
    // Parameters 0.1 .. 1.0: the start is not a waypoint, the target is the last.
    for (int i = 0; i < kPathPoints; ++i)
        m_path[static_cast<std::size_t>(i)] =
            MathUtil::GetBezier3(m_curPos, control, _target, static_cast<float>(i + 1) * 0.1f);
    m_target = m_path[0];
}

void TargetCurveMover::Update() {
    if (m_isStop) return;
    // One waypoint a frame at most: what is left of the step past it is not carried over.
    if (!StepToTarget(true)) return;
    ++m_iPathIndex;
    if (m_iPathIndex < static_cast<int>(m_path.size())) m_target = m_path[static_cast<std::size_t>(m_iPathIndex)];
    else Stop();
}

void TargetNavPathMover::Start() {
    m_isStop = false;
    engine::NavMesh::CalculatePathOnCurrent(m_curPos, m_target, kAreaMask, m_NaviPath);
    // Corner 0 is where the mover stands; with nothing beyond it, go straight.
    if (!m_NaviPath.found || m_NaviPath.corners.size() <= 1) return;
    m_iPathIndex = 1;
    m_target = m_NaviPath.corners[1];
}

void TargetNavPathMover::Update() {
    if (m_isStop) return;
    if (!StepToTarget(false)) return;
    ++m_iPathIndex;
    if (m_iPathIndex < static_cast<int>(m_NaviPath.corners.size()))
        m_target = m_NaviPath.corners[static_cast<std::size_t>(m_iPathIndex)];
    else Stop();
}
