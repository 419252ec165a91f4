/*
 * Drives the car frame by frame: Update turns the run's flags into a speed, combines the sideways
 * slide, jump height and forward travel into one new position, and turns the car along that
 * displacement. SetMover and SetJump only record what is wanted, and Update carries it out over
 * later frames. Buffs circulate between two lists: Awake fills the spares, AddBuff takes from them
 * and Restart puts them back. A paused or absent run halts movement and buff clocks together.
 */
#include "game/CarLogic.h"

#include <algorithm>
#include <cmath>

#include "engine/pool/Pool.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "framework/Mover.h"
#include "game/ActionEffect.h"
#include "game/Buffs.h"
#include "game/Define.h"
#include "game/GameBaseMgr.h"
#include "data/progress/GameInfoMgr.h"
#include "game/RunState.h"
#include "game/StageSound.h"

#include "engine/physics/Rigidbody.h"
#include "game/Car_missile_trigger.h"
#include "game/Enemy_missile.h"

using engine::Quaternion;
using engine::Time;
using engine::Vector3;

namespace {

void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

}  // namespace

// Turbo overrides both speed buffs. Otherwise each percentage is taken from the base, not from the
// running sum, so equal ones cancel: at 50 % each, a base of 10 gives 10 + 5 - 5 = 10. The floor
// applies in every case.
float CarLogic::ComputeRealSpeed(float s, SpeedFlags flags) {
    float v = s;
    if (flags.turbo) {
        v = std::max(s * Define::turbo_mult_speed, Define::turbo_min_speed);
    } else {
        if (flags.addSpeed) v += s * Define::item_add_speed / 100.0f;
        if (flags.minSpeed) v += s * -Define::item_min_speed / 100.0f;
    }
    return std::max(v, Define::min_move_speed);
}

void CarLogic::SetMover(int _index) {
    GameBaseMgr* base = GameBaseMgr::Instance();
    m_index = std::clamp(_index, 0, base->getMaxLine() - 1);
    m_target_x = base->GetLine(m_index);
    // Records the side from which the lane is approached; Update relies on it to know which way to
    // slide and when to clamp.
    m_add = transform()->position().x < m_target_x;
}

void CarLogic::AddBuff(BuffBase::eKIND _kind) {
    for (auto& buff : *m_buffList) {
        if (buff->kind == _kind) {
            buff->Open(Define::item_buff_time);
            return;
        }
    }
    std::unique_ptr<BuffBase> buff;
    // Moving a spare out leaves a null slot behind, which Restart later refills; hence the null
    // test.
    for (auto& spare : *m_spareBuffs)
        if (spare && spare->kind == _kind) buff = std::move(spare);
    if (!buff) buff = BuffBase::Create(_kind);
    if (!buff) return;
    // Must come before Open, which raises the flag through this reference.
    buff->run = run;
    buff->Open(Define::item_buff_time);
    m_buffList->push_back(std::move(buff));
}

void CarLogic::SetJump() {
    if (m_isJump) return;
    m_jump = 0.0f;
    m_isJump = true;
    m_isJump_up = true;
    PlayStageSound("Sound/jump");
}

// All three are hidden first so that a change of flags cannot leave the previous one showing.
// Green wins when both debuffs run.
void CarLogic::SetZezuruvEffect(bool _isActive) {
    SetShown(effect_zarudi, false);
    SetShown(effect_zarudi_green, false);
    SetShown(effect_zarudi_red, false);
    const bool minSpeed = run && run->isMinSpeed();
    const bool keyInverse = run && run->isKeyInverse();
    if (minSpeed)
        SetShown(effect_zarudi_green, _isActive);
    else if (keyInverse)
        SetShown(effect_zarudi_red, _isActive);
    else
        SetShown(effect_zarudi, _isActive);
}

void CarLogic::ShootMissileEnter() {
    if (missile_check) missile_check->Open();
}

void CarLogic::ShootMissile(std::int32_t _index, engine::Transform* _target) {
    if (missile_list.empty() || !missile) return;
    const std::size_t last = missile_list.size() - 1;
    // The sign is tested before the cast, since a negative index would become a huge unsigned one.
    // With three launch points, -1 uses the first and 5 uses the last.
    const std::size_t i = _index < 0 ? 0 : std::min(static_cast<std::size_t>(_index), last);
    engine::Transform* from = missile_list[i].get();
    if (!from) return;
    engine::GameObject* shot = engine::Pool::Get().Take(missile, from->position(), from->rotation());
    if (!shot) return;
    if (auto* m = shot->GetComponent<Enemy_missile>()) {
        m->Aim(_target);
        m->velocity = real_speed * 2.0f;
        m->torque = real_speed * 0.5f;
    }
    PlayStageSound("Sound/missile_start");
}

void CarLogic::Restart() {
    // No end actions (the play screen clears its flags itself): the buffs go back unopened.
    for (auto& buff : *m_buffList) {
        buff->m_isEnable = false;
        // Any empty slot will do, because AddBuff searches by kind and not by position. The
        // moved-from entries are null by the time the list is cleared.
        for (auto& spare : *m_spareBuffs)
            if (!spare) {
                spare = std::move(buff);
                break;
            }
    }
    m_buffList->clear();
    if (m_rigidbody) {
        m_rigidbody->SetIsKinematic(true);
        m_rigidbody->SetVelocity(Vector3::zero());
        m_rigidbody->SetAngularVelocity(Vector3::zero());
    }
    const float z = run ? static_cast<float>(run->score) : transform()->position().z;
    transform()->SetPosition({-0.8f, 0.05f, z});
    transform()->SetRotation(Quaternion::identity());
    // Follows SetPosition because the slide direction is derived from the car's current x.
    SetMover(1);
}

void CarLogic::Awake() {
    for (auto kind : {BuffBase::MISSILE, BuffBase::ADD_SPEED, BuffBase::MIN_SPEED, BuffBase::KEY_INVERSE})
        m_spareBuffs->push_back(BuffBase::Create(kind));
    // Room for one buff of each kind, so push_back does not reallocate during play.
    m_buffList->reserve(m_spareBuffs->size());
    SetMover(1);
    m_rigidbody = GetComponent<engine::Rigidbody>();
    speed = Define::start_speed;
    SetShown(effect_shield, false);
    if (left) left->Close();
    if (right) right->Close();
}

void CarLogic::Start() {
    // Missiles and their blasts come from the pool; made here, none is made in play.
    if (missile) {
        engine::Pool::Get().Reserve(missile, kMissilesReserved);
        if (const auto* m = missile->GetComponent<Enemy_missile>())
            engine::Pool::Get().Reserve(m->explosion, kMissilesReserved);
    }
    m_addSpeedScore = Define::addspeed_check_score;
    SetZezuruvEffect(true);
    const std::int32_t chosen = GameInfoMgr::Instance()->gameData.carIndex;
    for (std::size_t i = 0; i < car_objectlist.size(); ++i)
        SetShown(car_objectlist[i], static_cast<std::int32_t>(i) == chosen);
}

void CarLogic::Update() {
    if (!run || run->IsPause()) return;

    const float dt = Time::deltaTime();
    // Buff clocks advance at the end of Update, so a buff that expires this frame still counts in
    // this speed.
    real_speed = ComputeRealSpeed(speed, {run->isTurbo(), run->isAddSpeed(), run->isMinSpeed()});

    const Vector3 pos = transform()->position();
    const float laneX = GameBaseMgr::Instance()->GetLine(m_index);
    float x = pos.x;
    const float step = dt * lineChangeSpeed;
    if (m_add) {
        x += step;
        // Stops an overshoot: from 0.1 short of the lane, a step of 0.16 ends exactly on it.
        if (x > laneX) x = laneX;
    } else {
        x -= step;
        if (x < laneX) x = laneX;
    }

    float y = 0.0f;
    // m_jump climbs from 0 to 1 in half a second and falls back in another half. The sine takes it
    // as radians, so the peak is 1.5 × sin(1), about 1.26 units.
    if (m_isJump) {
        if (m_isJump_up) {
            m_jump += 2.0f * dt;
            if (m_jump >= 1.0f) {
                m_jump = 1.0f;
                m_isJump_up = false;
            }
        } else {
            m_jump -= 2.0f * dt;
            if (m_jump <= 0.0f) {
                m_jump = 0.0f;
                m_isJump = false;
            }
        }
        y = 1.5f * std::sin(m_jump);
    }

    const float z = pos.z + real_speed * dt;
    const Vector3 next{x, y, z};
    const Vector3 dir = (next - pos).normalized();
    transform()->SetRotation(Mover::GetLookRotate(transform()->rotation(), dir, 1.0f));
    transform()->SetPosition(next);

    // At most one increase per frame. With a threshold and spacing of 250 and a score of 600, two
    // successive frames each raise the speed and the threshold ends at 750. The new base speed
    // takes effect next frame.
    if (speed < Define::addspeed_maxspeed && m_addSpeedScore < run->score) {
        m_addSpeedScore += Define::addspeed_check_score;
        speed = std::min(speed + Define::addspeed_value, Define::addspeed_maxspeed);
        run->ShowSpeedUp(Define::addspeed_value);
    }

    // Buffs may end during the walk; the list itself never changes while walked.
    for (std::size_t i = 0; i < m_buffList->size(); ++i) (*m_buffList)[i]->Updata();
}
