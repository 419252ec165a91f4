/*
 * Records the camera's offset from the target at Start, then rebuilds the position from it on each
 * LateUpdate.
 */
#include "game/legacy/ChaseCamera.h"

#include <algorithm>

#include "engine/core/Time.h"

void ChaseCamera::Start() {
    if (engine::GameObject* t = target.get())
        m_offset = transform()->position() - t->transform()->position();
}

void ChaseCamera::LateUpdate() {
    engine::GameObject* t = target.get();
    if (!t) return;
    const engine::Vector3 runner = t->transform()->position();
    engine::Vector3 p = transform()->position();
    const float wantX = runner.x * sideFollow + m_offset.x;
    // The cap stops overshoot: at rate 4 a 0.5 s frame gives 2, held to 1, which lands on wantX.
    p.x += (wantX - p.x) * std::min(1.0f, sideRate * engine::Time::deltaTime());
    p.z = runner.z + m_offset.z;
    p.y = m_offset.y;  // jumps do not shake the view
    transform()->SetPosition(p);
}
