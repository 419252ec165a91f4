#pragma once
// Base of the small position integrators: an owner sets a target or direction, calls Start,
// steps the mover once per frame and copies getPos/getRot onto whatever it moves. No
// behaviour of this game owns one; the car only borrows the static turning helper.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

class Mover {
public:
    virtual ~Mover() = default;

    virtual void Start() { m_isStop = false; }
    virtual void SetTarget(engine::Vector3 pos) { m_target = pos; }
    virtual void Update() {}

    float getOrgMoveSpeed() const { return m_fOrgMoveSpeed; }
    void SetOrgMoveSpeed(float _fspeed) { m_fOrgMoveSpeed = _fspeed; }
    float getAddMoveSpeed() const { return m_fAddMoveSpeed; }
    // May be negative (a slow-down); the total never drops below zero.
    void SetAddMoveSpeed(float _fspeed) { m_fAddMoveSpeed = _fspeed; }
    float getMoveSpeed() const;
    float getRotSpeed() const { return m_fRotSpeed; }

    void SetPos(engine::Vector3 _curPos) { m_curPos = _curPos; }
    engine::Vector3 getPos() const { return m_curPos; }
    engine::Quaternion getRot() const { return m_rot; }
    engine::Vector3 getDelta() const { return m_delta; }
    engine::Vector3 getTarget() const { return m_target; }
    // Down, not zero: owners that read the delta as "which way is it heading" get a fall.
    void ResetDelta() { m_delta = engine::Vector3::down(); }
    void Stop() { m_isStop = true; }
    bool isStop() const { return m_isStop; }

    // Turns curRot toward dir by the fraction rotSpeed (clamped to 0..1, not scaled by the
    // frame time). A zero direction keeps curRot, since no look rotation can be built from it.
    static engine::Quaternion GetLookRotate(engine::Quaternion curRot, engine::Vector3 dir, float rotSpeed);
    // The same turn, keeping only its pitch (about x) or only its yaw (about y).
    static engine::Quaternion GetRotateX(engine::Quaternion curRot, engine::Vector3 dir, float rotSpeed);
    static engine::Quaternion GetRotateY(engine::Quaternion curRot, engine::Vector3 dir, float rotSpeed);
    // The yaw that faces targetPos from curPos; identity when the target is straight above,
    // below or on the spot, where no heading exists.
    static engine::Quaternion GetLookRotateY(engine::Vector3 curPos, engine::Vector3 targetPos);

protected:
    // One frame toward m_target: a full step, or the rest of the way when that is shorter, so
    // the mover lands exactly on the target. With `face`, m_rot turns to the step. Returns
    // whether it arrived this frame.
    bool StepToTarget(bool face);
    // The step's direction, turned into m_rot at once (a zero step keeps the rotation).
    void FaceStep();

    float m_fOrgMoveSpeed = 1.0f;
    float m_fAddMoveSpeed = 0.0f;
    float m_fRotSpeed = 10.0f;
    engine::Vector3 m_curPos{};
    bool m_isStop = true;
    engine::Vector3 m_target{};
    engine::Vector3 m_delta{};
    engine::Quaternion m_rot = engine::Quaternion::identity();
};
