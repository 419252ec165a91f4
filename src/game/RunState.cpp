/*
 * Applies the rules of a run and reports their results to the view; where a rule changes a field,
 * it does so before the matching notification. AddTurbo fills the gauge, UpdateTurboTime runs the
 * timer down, and ReStart reuses the turbo and buff operations.
 */
#include "game/RunState.h"

#include <algorithm>

#include "data/progress/GameInfoMgr.h"
#include "game/CarLogic.h"
#include "game/Define.h"
#include "game/GameBaseMgr.h"

namespace {
RunState::View g_noView;
}  // namespace

RunState::View& RunState::view() const {
    // With no view installed, calls land on a shared object whose handlers do nothing, so callers
    // need no null check.
    return *m_view ? **m_view : g_noView;
}

void RunState::AddTurbo(std::int32_t _add, bool _over) {
    // Outside a turbo `_over` is not consulted. A count of 8 plus 3 starts the turbo and drops to
    // 0, so the surplus 2 is lost and the gauge reads empty.
    if (!m_isturbo) {
        m_turbo += _add;
        if (m_turbo >= kTurboStartCount) {
            const auto& data = GameInfoMgr::Instance()->gameData;
            const bool bonus = GameDataManagement::IsTurboTimeAdd(data.carIndex);
            m_turbo_time = Define::maxTurboTime + (bonus ? Define::maxTurboTimeAdd_car : 0.0f);
            m_isturbo = true;
            m_turbo = 0;
            view().OnTurboStart();
        }
        view().OnGauge(static_cast<float>(m_turbo) / static_cast<float>(Define::turbo_max_value));
        return;
    }
    if (!_over) return;
    // A count still short of nine when the turbo ends goes toward the next one.
    m_turbo += _add;
    if (m_turbo >= kTurboStartCount) {
        m_turbo = 0;
        m_turbo_time = Define::maxTurboTime;
        view().OnTurboRenew();
    }
}

void RunState::UpdateTurboTime(float dt) {
    if (!m_isturbo) return;
    m_turbo_time -= dt;
    if (m_turbo_time <= 0.0f) {
        m_isturbo = false;
        m_turbo_time = 0.0f;
        view().OnTurboEnd();
    }
    // A start with the car's bonus exceeds maxTurboTime, so the clamp holds the gauge full until
    // the extra is used up.
    view().OnGauge(std::clamp(m_turbo_time / Define::maxTurboTime, 0.0f, 1.0f));
}

void RunState::AddMissile() {
    m_haveMissileCount = std::min(m_haveMissileCount + 1, kMaxMissiles);
    view().OnMissiles();
}

bool RunState::FireMissile() {
    // The button is not interactable with an empty stock; a hotkey must not dig below zero.
    if (m_haveMissileCount <= 0) return false;
    m_haveMissileCount -= 1;
    if (car) car->ShootMissileEnter();
    view().OnMissiles();
    return true;
}

void RunState::SetDeath() {
    isDeath = true;
    view().OnDeath();
}

void RunState::ReStart() {
    GameBaseMgr::Instance()->playCount += 1;
    // Adding the full nine with `_over` set starts a turbo or renews a running one.
    AddTurbo(kTurboStartCount, true);
    isDeath = false;
    if (car) car->Restart();
    CloseKeyInverse();
    CloseMinSpeed();
    CloseAddSpeed();
}

void RunState::UpdateScore() {
    if (car) score = static_cast<std::int64_t>(car->transform()->position().z);
}

void RunState::UpdateScoreAlarm(std::int64_t bestScore) {
    if (score < bestScore) return;
    if (score < scorealarm) return;
    // One doubling per call: with best and score both 250, successive calls fire at 100 and 200,
    // then wait for 400.
    scorealarm *= 2;
    view().OnScoreAlarm(score);
}

void RunState::RefreshCarEffect() {
    if (car) car->SetZezuruvEffect(true);
}

void RunState::SetAddSpeed(bool on) {
    m_isAddspeed = on;
    view().OnAddSpeed(on);
}

void RunState::SetMinSpeed(bool on) {
    m_isMinSpeed = on;
    view().OnMinSpeed(on);
    RefreshCarEffect();
}

void RunState::SetKeyInverse(bool on) {
    m_isKeyInverse = on;
    view().OnKeyInverse(on);
    RefreshCarEffect();
}

void RunState::SetFace(eFACE face) { view().OnFace(face); }
void RunState::ShowSpeedUp(float value) { view().OnSpeedUp(value); }
void RunState::Effect(eEFFECT effect, engine::Vector3 pos) { view().OnEffect(effect, pos); }

float RunState::GetGoldUp_speed() const {
    // Without a car the speed counts as 0.
    const float v = car ? car->real_speed : 0.0f;
    return std::min(Define::addspeed_maxspeed - v, 100.0f);
}
