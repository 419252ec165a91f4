#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/ActionEffect.h"
#include "game/CarLogic.h"
#include "game/Rotators.h"
#include "game/SimpleFollow.h"
#include "game/RunState.h"

using engine::Time;
using engine::Vector3;

void ActionEffect::Open() {
    m_time = 0.0f;
    gameObject()->SetActive(true);
}

void ActionEffect::Close() { gameObject()->SetActive(false); }

void ActionEffect::Update() {
    m_time += Time::deltaTime();
    if (lifeTme < m_time) Close();
}

SimpleFollow::SimpleFollow() {
    m_value_x.SetSpeed(1.0f);
    m_value_z.SetSpeed(1.0f);
}

void SimpleFollow::Start() {
    const Vector3 cam = transform()->position();
    // The offset is target minus follower: with the follower at z = -8 and the target at 0 it is
    // 8, and the goal later becomes t.z - 8.
    if (target) diff = target->transform()->position() - cam;
    m_value_x.SetValue(cam.x);
    m_value_z.SetValue(cam.z);
}

void SimpleFollow::LateUpdate() {
    if (!target) return;
    // The crashed car is thrown clear and falls away for as long as the result dialog waits;
    // followed there, the view would start a continue far from the spot the car comes back to.
    if (run && run->isDeath) return;
    if (run && run->car) {
        m_value_x.SetSpeed(run->car->real_speed);
        m_value_z.SetSpeed(run->car->real_speed);
    }
    const Vector3 t = target->transform()->position();
    m_value_x.SetTarget(t.x - diff.x);
    m_value_z.SetTarget(t.z - diff.z);
    m_value_x.Update();
    m_value_z.Update();
    const Vector3 cam = transform()->position();
    transform()->SetPosition({m_value_x.getValue(), cam.y, m_value_z.getValue()});
}

void RotateLogic::Update() {
    const Vector3 e = transform()->localEulerAngles();
    transform()->SetLocalEulerAngles({e.x, e.y + 360.0f * Time::deltaTime(), e.z});
}

void SimpleRotator::Update() {
    transform()->Rotate({0.0f, speed * Time::deltaTime(), 0.0f}, engine::Transform::Space::World);
}

void FrameRate::Start() { engine::Application::SetTargetFrameRate(kTargetFrameRate); }
