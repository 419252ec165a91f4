#pragma once
// The four buff kinds. Opening/ending a buff only switches the play screen's flag,
// indicator and driver face; the car and the steering read the flags themselves.
// Header-only so the car and the play screen can be built without a link cycle.
#include <memory>

#include "game/BuffBase.h"
#include "ui/play/UIPlayDlg.h"

namespace buff_detail {
inline void SetFace(UIFaceLogic::eSTATE _state) {
    auto dlg = UIPlayDlg::instance();
    if (dlg && dlg->curFace) dlg->curFace->SetState(_state);
}
}  // namespace buff_detail

class Buff_missile : public BuffBase {
  public:
    Buff_missile() : BuffBase(MISSILE) {}
};

class Buff_AddSpeed : public BuffBase {
  public:
    Buff_AddSpeed() : BuffBase(ADD_SPEED) {}
    void Open(float _maxTime) override {
        BuffBase::Open(_maxTime);
        if (auto dlg = UIPlayDlg::instance()) dlg->OpenAddSpeed();
    }
    void OnEndEvent() override {
        BuffBase::OnEndEvent();
        if (auto dlg = UIPlayDlg::instance()) dlg->CloseAddSpeed();
    }
};

class Buff_MinSpeed : public BuffBase {
  public:
    Buff_MinSpeed() : BuffBase(MIN_SPEED) {}
    void Open(float _maxTime) override {
        BuffBase::Open(_maxTime);
        if (auto dlg = UIPlayDlg::instance()) dlg->OpenMinSpeed();
        buff_detail::SetFace(UIFaceLogic::eSTATE::debuff);
    }
    void OnEndEvent() override {
        BuffBase::OnEndEvent();
        if (auto dlg = UIPlayDlg::instance()) dlg->CloseMinSpeed();
        buff_detail::SetFace(UIFaceLogic::eSTATE::idle);
    }
};

class Buff_KeyInverse : public BuffBase {
  public:
    Buff_KeyInverse() : BuffBase(KEY_INVERSE) {}
    void Open(float _maxTime) override {
        BuffBase::Open(_maxTime);
        if (auto dlg = UIPlayDlg::instance()) dlg->OpenKeyInverse();
        buff_detail::SetFace(UIFaceLogic::eSTATE::debuff);
    }
    void OnEndEvent() override {
        BuffBase::OnEndEvent();
        if (auto dlg = UIPlayDlg::instance()) dlg->CloseKeyInverse();
        buff_detail::SetFace(UIFaceLogic::eSTATE::idle);
    }
};

inline std::unique_ptr<BuffBase> BuffBase::Create(eKIND _kind) {
    switch (_kind) {
        case MISSILE:
            return std::make_unique<Buff_missile>();
        case ADD_SPEED:
            return std::make_unique<Buff_AddSpeed>();
        case MIN_SPEED:
            return std::make_unique<Buff_MinSpeed>();
        case KEY_INVERSE:
            return std::make_unique<Buff_KeyInverse>();
    }
    return nullptr;
}
