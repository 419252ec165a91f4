#pragma once
// Base of the small position integrators: an owner sets a target or direction, steps the
// mover once per frame and copies getPos/getRot onto whatever it moves. No behaviour of
// this game owns one; the car only borrows the static turning helper.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

class Mover {
public:
    virtual ~Mover() = default;

    virtual void Start() { m_isStop = false; }
    virtual void SetTarget(engine::Vector3 pos) { m_target = pos; }
    virtual void Update() {}

    engine::Vector3 getPos() const { return m_curPos; }
    engine::Quaternion getRot() const { return m_rot; }
    float getRotSpeed() const { return m_fRotSpeed; }
    bool isStop() const { return m_isStop; }

    // Turns curRot toward dir by the fraction rotSpeed (clamped to 0..1, not scaled by the
    // frame time). A zero direction keeps curRot, since no look rotation can be built from it.
    static engine::Quaternion GetLookRotate(engine::Quaternion curRot, engine::Vector3 dir, float rotSpeed);

protected:
    float m_fOrgMoveSpeed = 1.0f;
    float m_fAddMoveSpeed = 0.0f;
    float m_fRotSpeed = 10.0f;
    engine::Vector3 m_curPos{};
    bool m_isStop = true;
    engine::Vector3 m_target{};
    engine::Vector3 m_delta{};
    engine::Quaternion m_rot = engine::Quaternion::identity();
};
