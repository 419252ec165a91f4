/*
 * Keeps the road ahead of the runner filled from LateUpdate: slabs are recycled first, then robots
 * that are gone or left behind are dropped from m_robos, then new rows are laid up to kLayAhead.
 * m_nextRowZ carries the position of the next row from frame to frame, and RowGap and BlockedLanes
 * set the difficulty from it.
 */
#include "game/legacy/RunnerCourse.h"

#include <algorithm>
#include <array>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/legacy/RovovoController.h"

namespace {
constexpr int kLanes = RovovoController::MaxLane - RovovoController::MinLane + 1;
}

float RunnerCourse::RowGap(float z) {
    // Shrinks from 14 at the start to 8.6 at z = 300, and stays at 3.2 from z = 600 on.
    return std::max(3.2f, 14.0f - z * 0.018f);
}

int RunnerCourse::BlockedLanes(float z) {
    // At z = 250 this is 1 + 2 = 3 lanes; from 360 on it stays at 4 of the 5, which keeps one
    // open.
    return std::clamp(1 + static_cast<int>(z / 120.0f), 1, kLanes - 1);
}

void RunnerCourse::Start() {
    const float z = runner ? runner->transform()->position().z : 0.0f;
    m_nextRowZ = z + kFirstRowZ;
}

void RunnerCourse::LayRow(float z) {
    std::array<int, kLanes> lanes{};
    for (int i = 0; i < kLanes; ++i) lanes[static_cast<std::size_t>(i)] = RovovoController::MinLane + i;
    // A partial shuffle from the game's random source: the first `blocked` lanes get a robot.
    const int blocked = BlockedLanes(z);
    for (int i = 0; i < blocked; ++i) {
        // Drawing from i upward leaves lanes already used out of the draw, so no lane gets two
        // robots in a row.
        const int j = engine::Random::Range(i, kLanes);
        std::swap(lanes[static_cast<std::size_t>(i)], lanes[static_cast<std::size_t>(j)]);
        engine::GameObject* robo = makeRobo(transform());
        robo->transform()->SetPosition(
            {static_cast<float>(lanes[static_cast<std::size_t>(i)]) * RovovoController::LaneWidth, 0.0f, z});
        m_robos.emplace_back(robo);
    }
}

void RunnerCourse::LateUpdate() {
    engine::GameObject* r = runner.get();
    if (!r) return;
    const float z = r->transform()->position().z;
    MoveSlabsAhead(z);
    if (!makeRobo) return;

    // Robots destroyed elsewhere, such as by a hit, lose their entry here as well.
    std::erase_if(m_robos, [&](const engine::Ref<engine::GameObject>& robo) {
        engine::GameObject* go = robo.get();
        if (!go || go->isPendingDestroy()) return true;
        if (go->transform()->position().z > z - kKeepBehind) return false;
        engine::Destroy(go);
        return true;
    });
    // Catches up over several rows in one frame if needed: starting from 0, rows go down at 24,
    // about 37.6 and about 50.9, and the next, near 64, waits.
    while (m_nextRowZ < z + kLayAhead) {
        LayRow(m_nextRowZ);
        m_nextRowZ += RowGap(m_nextRowZ);
    }
}

void RunnerCourse::MoveSlabsAhead(float z) {
    // A slab wholly behind the runner goes to the front of the line.
    const float span = slabLength * static_cast<float>(slabs.size());
    // With three slabs of length 20 the span is 60: the slab at 0 moves to 60 once the runner is
    // past 26.
    for (auto& slab : slabs) {
        engine::Transform* t = slab ? slab->transform() : nullptr;
        if (!t) continue;
        while (t->position().z + slabLength < z - kKeepBehind) t->SetPosition(t->position() + engine::Vector3{0, 0, span});
    }
}
