#pragma once
// Small finite state machine stepped once per frame by its owner.
//
//   FsmClass<Enemy::eSTATE> fsm;
//   fsm.AddFsm(std::make_unique<EnemyState_IDLE>(this));
//   fsm.SetState(Enemy::IDLE);   // nothing happens yet
//   fsm.Update();                // every frame: carries out a pending change, then updates
//
// A change never happens inside SetState: it waits for the next Update, which ends the
// old state, enters the new one and updates it in that one call. That keeps a state's
// End/Enter out of the middle of a contact callback or another state's Update.
// Re-entrant requests: SetState inside End redirects the change, inside Enter it is
// dropped, inside Update it waits for the next frame.
//
// Errors: AddFsm of a key already present throws std::invalid_argument (the earlier
// state stays); SetState of a key never added throws std::out_of_range (the pending
// change stays as it was).
#include <map>
#include <memory>
#include <stdexcept>

#include "framework/FsmState.h"
#include "framework/MsgBase.h"

template <class TFsm_Type>
class FsmClass {
  public:
    using State = FsmState<TFsm_Type>;

    FsmClass() = default;
    virtual ~FsmClass() = default;
    FsmClass(const FsmClass&) = delete;
    FsmClass& operator=(const FsmClass&) = delete;

    // Forgets every state without ending the current one.
    virtual void Clear() {
        m_curState = nullptr;
        m_nextState = nullptr;
        m_nextMsg = nullptr;
        m_fsmStateList.clear();
    }

    virtual bool IsContainsKey(TFsm_Type _state) const { return m_fsmStateList.count(_state) != 0; }

    // The machine owns the state from here on.
    virtual bool AddFsm(std::unique_ptr<State> _state) {
        if (!_state) throw std::invalid_argument("FsmClass::AddFsm: null state");
        const TFsm_Type key = _state->getStateType();
        auto [it, inserted] = m_fsmStateList.try_emplace(key, std::move(_state));
        (void)it;
        if (!inserted) throw std::invalid_argument("FsmClass::AddFsm: key already registered");
        return true;
    }

    virtual void SetState(TFsm_Type _stateIdx) { SetState(_stateIdx, nullptr); }

    // _msg is only referenced until the next Update; the caller keeps it alive.
    virtual void SetState(TFsm_Type _stateIdx, MsgBase* _msg) {
        auto it = m_fsmStateList.find(_stateIdx);
        if (it == m_fsmStateList.end()) throw std::out_of_range("FsmClass::SetState: key not registered");
        m_nextState = it->second.get();
        m_nextMsg = _msg;
    }

    // Dropped silently when no state is current.
    virtual void SetMsg(MsgBase* _msg) {
        if (m_curState != nullptr) m_curState->SetMsg(_msg);
    }

    virtual void Update() {
        if (m_nextState != nullptr) {
            if (m_curState != nullptr) m_curState->End();
            // Read after End: an End that called SetState has redirected the change.
            m_curState = m_nextState;
            m_curState->Enter(m_nextMsg);
            // Cleared only now, so a SetState made inside Enter is discarded.
            m_nextState = nullptr;
            m_nextMsg = nullptr;
        }
        if (m_curState != nullptr) m_curState->Update();
    }

    State* getCurState() const { return m_curState; }
    TFsm_Type getCurStateType() const { return m_curState ? m_curState->getStateType() : TFsm_Type{}; }
    State* getNextState() const { return m_nextState; }
    TFsm_Type getNextFsmType() const { return m_nextState ? m_nextState->getStateType() : TFsm_Type{}; }

  private:
    std::map<TFsm_Type, std::unique_ptr<State>> m_fsmStateList;
    State* m_curState = nullptr;
    State* m_nextState = nullptr;
    MsgBase* m_nextMsg = nullptr;
};
