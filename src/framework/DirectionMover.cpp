/*
 * Each frame's step is direction times speed times frame time; the plain mover calls FaceStep
 * before taking the step, the flat one leaves that out.
 */
#include "framework/DirectionMover.h"

#include "engine/core/Time.h"

void DirectionMover::SetTarget(engine::Vector3 pos) {
    m_direction = (pos - m_curPos).normalized();
}

bool DirectionMover::Advance() {
    if (m_isStop) return false;
    m_delta = m_direction * getMoveSpeed() * engine::Time::deltaTime();
    return true;
}

void DirectionMover::Update() {
    if (!Advance()) return;
    FaceStep();
    m_curPos = m_curPos + m_delta;
}

void DirectionMover_2d::Update() {
    if (!Advance()) return;
    m_curPos = m_curPos + m_delta;
}
