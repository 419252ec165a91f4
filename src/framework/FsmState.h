#pragma once
// One state of an FsmClass<TFsm_Type>, registered under the key it was built with.
// Derived states override what they need; an override of Enter calls
// FsmState::Enter first so a message given with the state change reaches SetMsg.
#include "framework/MsgBase.h"

template <class TFsm_Type>
class FsmState {
  public:
    explicit FsmState(TFsm_Type _stateIdx) : m_stateType(_stateIdx) {}
    virtual ~FsmState() = default;
    FsmState(const FsmState&) = delete;
    FsmState& operator=(const FsmState&) = delete;

    // _msg may be null; it belongs to whoever made it.
    virtual void Enter(MsgBase* _msg) {
        if (_msg != nullptr) SetMsg(_msg);
    }
    virtual void Update() {}
    virtual void End() {}
    virtual void SetMsg(MsgBase* /*_msg*/) {}

    TFsm_Type getStateType() const { return m_stateType; }

  private:
    const TFsm_Type m_stateType;
};
