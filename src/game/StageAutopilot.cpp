#include "game/StageAutopilot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/app/RunSummary.h"
#include "engine/input/Autopilot.h"
#include "game/CarLogic.h"
#include "game/Enemy.h"
#include "game/EnemyPont.h"
#include "game/GameBaseMgr.h"
#include "game/StageGenerator.h"
#include "game/RunState.h"
#include "game/RunStats.h"
#include "game/StageLogic.h"

namespace {

constexpr int kLanes = 4;
constexpr float kLaneChangeSeconds = 1.4f / 8.0f;  // one lane at the car's sideways speed
constexpr float kCarReach = 3.4f;                  // half lengths of both cars plus a little
constexpr float kLookAhead = 90.0f;
constexpr float kNone = std::numeric_limits<float>::infinity();

struct LaneView {
    std::array<std::array<float, 3>, kLanes> cars{};  // nearest car fronts ahead (dz), kNone when free
    std::array<float, kLanes> value{};                // what is worth driving through
};

void AddCar(std::array<float, 3>& list, float dz) {
    for (float& slot : list)
        if (dz < slot) std::swap(dz, slot);
}

// `turboLeft`: seconds of turbo left; a car the turbo will not last to is a hazard already.
LaneView Look(const StageGenerator& gen, const CarLogic& car, float turboLeft, std::int32_t missiles) {
    const bool turbo = turboLeft > 0.0f;
    const float safeReach = car.real_speed * turboLeft - 2.0f * kCarReach;
    LaneView view;
    for (auto& l : view.cars) l.fill(kNone);
    const engine::Vector3 c = car.transform()->position();
    for (const auto& tileObj : *gen.generatedStageList) {
        if (!tileObj || !tileObj->activeSelf()) continue;
        const auto* tile = tileObj->GetComponent<StageLogic>();
        if (!tile) continue;
        for (const auto& point : tile->enemyList) {
            const Enemy* mob = point ? point->getMob() : nullptr;
            if (!mob) continue;
            const Enemy& e = *mob;
            if (!e.gameObject()->activeInHierarchy() || e.IsDeadOrDying()) continue;
            const engine::Vector3 p = e.transform()->position();
            const float dz = p.z - c.z;
            if (dz < -kCarReach || dz > kLookAhead) continue;
            int lane = 0;
            float best = kNone;
            for (int i = 0; i < kLanes; ++i) {
                const float d = std::fabs(GameBaseMgr::Instance()->GetLine(i) - p.x);
                if (d < best) best = d, lane = i;
            }
            if (best > 0.6f) continue;  // drifting between lanes: thrown, not standing
            const float near = dz < 40.0f ? 1.0f : 0.4f;
            switch (e.kind) {
                case Enemy::car:
                    if (!turbo || dz > safeReach)
                        AddCar(view.cars[lane], dz);
                    else
                        view.value[lane] += 0.5f * near;
                    break;
                case Enemy::gold:
                    view.value[lane] += 1.0f * near;
                    break;
                case Enemy::monster:
                    view.value[lane] += (e.actiontype == Enemy::SHOOT ? -0.5f : 0.6f) * near;
                    break;
                case Enemy::item_missile:
                    view.value[lane] += (missiles < 3 ? 3.0f : 0.2f) * near;
                    break;
                case Enemy::item_turbo:
                    view.value[lane] += 4.0f * near;
                    break;
                case Enemy::item_addspeed:
                    view.value[lane] += (turbo ? 0.0f : -0.5f) * near;
                    break;
                case Enemy::item_minspeed:
                    view.value[lane] += (turbo ? 0.0f : -1.5f) * near;
                    break;
                case Enemy::item_keyinverse:
                    view.value[lane] += (turbo ? 0.0f : -3.0f) * near;
                    break;
                case Enemy::jump:
                    view.value[lane] += 0.2f * near;
                    break;
            }
        }
    }
    return view;
}

// Whether lane `lane` is clear of cars over the z span the car will be in it.
bool ClearDuring(const std::array<float, 3>& cars, float zFrom, float zTo) {
    for (float dz : cars) {
        if (dz == kNone) break;
        if (dz + kCarReach > zFrom && dz - kCarReach < zTo) return false;
    }
    return true;
}

}  // namespace

void StageAutopilot::Fill(engine::InputCommand& cmd) {
    RunState* dlg = m_run.get();
    if (!dlg || !dlg->car || !m_gen) return;
    if (dlg->isDeath || dlg->isCounting()) return;
    // The back key closes the tutorial of a first run and a pause dialog alike.
    if (dlg->IsPause()) {
        cmd.Press(engine::Key::Escape);
        return;
    }
    CarLogic& car = *dlg->car;
    const bool turbo = dlg->isTurbo();
    const LaneView view = Look(*m_gen, car, turbo ? dlg->turboTime() : 0.0f, dlg->missileCount());

    const float v = std::max(car.real_speed, 1.0f);
    const float x = car.transform()->position().x;
    // Where the car is now, in lane units (fractional mid-change).
    float here = 0.0f;
    {
        const float l0 = GameBaseMgr::Instance()->GetLine(0);
        here = (x - l0) / 1.4f;
    }
    const int cur = std::clamp(static_cast<int>(std::lround(here)), 0, kLanes - 1);

    // A lane is reachable if every lane on the way is clear while the car slides through it,
    // and the lane itself stays clear from its arrival on for a while.
    // While it slides the car turns toward its new lane and its tail swings out, so the lanes
    // beside the ones it crosses must be clear of cars alongside as well.
    auto clearNear = [&](int k, float zFrom, float zTo) {
        if (k < 0 || k >= kLanes) return true;
        return ClearDuring(view.cars[static_cast<std::size_t>(k)], zFrom, zTo);
    };
    auto reachable = [&](int lane) {
        const int step = lane > cur ? 1 : -1;
        float t = std::fabs(static_cast<float>(cur) - here) * kLaneChangeSeconds;
        for (int k = cur; k != lane; k += step) {
            const float t0 = t;
            t += kLaneChangeSeconds;
            const float z0 = v * t0 - 0.5f, z1 = v * t + 1.0f;
            if (!ClearDuring(view.cars[static_cast<std::size_t>(k)], z0, z1)) return false;
            if (!clearNear(k - step, z0 - 1.0f, z1) || !clearNear(k + 2 * step, z0 - 1.0f, z1)) return false;
        }
        return ClearDuring(view.cars[static_cast<std::size_t>(lane)],
                           v * std::max(t - kLaneChangeSeconds, 0.0f), v * (t + 0.6f));
    };
    auto freeRun = [&](int lane) {
        const float first = view.cars[static_cast<std::size_t>(lane)][0];
        return first == kNone ? kLookAhead : first;
    };

    int best = -1;
    float bestScore = -std::numeric_limits<float>::infinity();
    for (int lane = 0; lane < kLanes; ++lane) {
        if (!reachable(lane)) continue;
        float score = view.value[static_cast<std::size_t>(lane)];
        score += 4.0f * std::min(freeRun(lane), 60.0f) / 60.0f;  // room ahead matters most
        score -= 0.35f * static_cast<float>(std::abs(lane - cur));
        if (lane == m_targetLane) score += 0.3f;  // no dithering between equals
        if (score > bestScore) bestScore = score, best = lane;
    }

    // A car ahead in the own lane: a missile clears it (and whatever else the zone catches).
    const float ahead = view.cars[static_cast<std::size_t>(cur)][0];
    if (m_missileCooldown > 0) --m_missileCooldown;
    if (!turbo && dlg->missileCount() > 0 && ahead != kNone && ahead > 12.0f && ahead < 55.0f &&
        m_missileCooldown == 0) {
        cmd.Press(engine::Key::Space);
        m_missileCooldown = 45;
    }
    if (best == -1) best = cur;  // nowhere safe to go: hold on and hope for the missile
    m_targetLane = best;

    const int target = car.getIndex();
    if (best == target) return;
    const bool wantRight = best > target;
    // With the keys swapped, the left key moves the car right.
    const bool pressRight = dlg->isKeyInverse() ? !wantRight : wantRight;
    cmd.Press(pressRight ? engine::Key::Right : engine::Key::Left);
}

void StageAutopilot::InstallFor(StageGenerator& gen) {
    StageRunStats::Get() = {};
    // One draw from the run's source, as the headless bot has always taken before the road
    // is laid: the roads of recorded seeds depend on it.
    if (engine::Autopilot::enabled()) engine::Random::Range(0, 1 << 30);
    static bool finisher = false;
    if (!finisher) {
        finisher = true;
        engine::RunSummary::AddFinisher([] {
            const StageRunStats& s = StageRunStats::Get();
            engine::RunSummary::Set("missiles_fired", s.missiles_fired);
            engine::RunSummary::Set("cars_destroyed", s.cars_destroyed);
            engine::RunSummary::Set("turbo_count", s.turbo_count);
            engine::RunSummary::Set("stage_index", s.stage_index);
        });
    }
    if (!engine::Autopilot::enabled()) return;
    auto bot = std::make_shared<StageAutopilot>(engine::Ref<StageGenerator>(&gen), gen.run);
    engine::Autopilot::Set([bot](engine::InputCommand& cmd) { bot->Fill(cmd); });
}
