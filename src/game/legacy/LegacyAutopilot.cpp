#include "game/legacy/LegacyAutopilot.h"

#include <cmath>
#include <limits>
#include <memory>

#include "engine/input/Autopilot.h"
#include "game/legacy/RovovoController.h"
#include "game/legacy/RunnerCourse.h"

using engine::Key;

namespace {
// A robot still counts until the runner's capsule is past its back.
constexpr float kPassed = 1.0f;
// Lanes slid across on the way must be clear at least this far.
constexpr float kCrossingRoom = 2.5f;
// Seconds from take-off to the middle of the hop's clearing window.
constexpr float kHopLead = 0.4f;
}  // namespace

void LegacyAutopilot::InstallForTitle() {
    auto bot = std::make_shared<LegacyAutopilot>();
    engine::Autopilot::Set([bot](engine::InputCommand& cmd) { bot->Fill(cmd); });
}

void LegacyAutopilot::InstallForRun(RovovoController& runner, RunnerCourse& course) {
    auto bot = std::make_shared<LegacyAutopilot>(&runner, &course);
    engine::Autopilot::Set([bot](engine::InputCommand& cmd) { bot->Fill(cmd); });
}

float LegacyAutopilot::ClearAhead(int lane, float z) const {
    float nearest = std::numeric_limits<float>::max();
    const RunnerCourse* course = m_course.get();
    if (!course) return nearest;
    const float laneX = static_cast<float>(lane) * RovovoController::LaneWidth;
    for (const auto& ref : course->robos()) {
        const engine::GameObject* robo = ref.get();
        if (!robo || robo->isPendingDestroy()) continue;
        const engine::Vector3 p = robo->transform()->position();
        if (std::fabs(p.x - laneX) > 0.5f * RovovoController::LaneWidth) continue;
        const float d = p.z - z;
        if (d > -kPassed && d < nearest) nearest = d;
    }
    return nearest;
}

void LegacyAutopilot::Fill(engine::InputCommand& cmd) {
    ++m_ticks;
    if (!m_course) {
        if (m_ticks == kTitleWaitTicks) cmd.Press(Key::Enter);
        return;
    }
    Steer(cmd);
}

void LegacyAutopilot::Steer(engine::InputCommand& cmd) {
    const RovovoController* r = m_runner.get();
    if (!r || r->IsStan() || !r->isGrounded()) return;
    const float z = r->transform()->position().z;
    const int lane = r->getTargetLane();
    if (ClearAhead(lane, z) > kLookAhead) return;

    // The nearest open lane that can be reached without sliding through a robot.
    for (int step = 1; step <= RovovoController::MaxLane - RovovoController::MinLane; ++step) {
        for (int side : {-1, 1}) {
            const int want = lane + side * step;
            if (want < RovovoController::MinLane || want > RovovoController::MaxLane) continue;
            if (ClearAhead(want, z) <= kLookAhead) continue;
            bool crossable = true;
            for (int l = lane + side; l != want; l += side) crossable = crossable && ClearAhead(l, z) > kCrossingRoom;
            if (!crossable) continue;
            cmd.Press(side < 0 ? Key::Left : Key::Right);
            return;
        }
    }
    // Boxed in: hop the robot in front when it is in reach.
    const float speed = r->getMoveDirection().z;
    if (ClearAhead(lane, z) <= std::max(speed * kHopLead, 1.5f)) cmd.Press(Key::Space);
}
