/*
 * Hooks the opening and ending of each buff to the run. The overrides call the base first, so the
 * clock and enabled flag are set before the run hears of it. Expiry comes from BuffBase::Updata,
 * which reaches these OnEndEvent versions through the virtual call. Without a run, a buff still
 * keeps time.
 */
#pragma once
// The four buff kinds. Opening/ending a buff only switches the run's flag (which the play
// screen shows with its indicator) and the driver's face; the car and the steering read the
// flags themselves.
#include <memory>

#include "game/BuffBase.h"
#include "game/RunState.h"

class Buff_missile : public BuffBase {
  public:
    Buff_missile() : BuffBase(MISSILE) {}
};

class Buff_AddSpeed : public BuffBase {
  public:
    Buff_AddSpeed() : BuffBase(ADD_SPEED) {}
    // A pickup during the effect opens it again with no close in between.
    void Open(float _maxTime) override {
        BuffBase::Open(_maxTime);
        if (run) run->OpenAddSpeed();
    }
    void OnEndEvent() override {
        BuffBase::OnEndEvent();
        if (run) run->CloseAddSpeed();
    }
};

class Buff_MinSpeed : public BuffBase {
  public:
    Buff_MinSpeed() : BuffBase(MIN_SPEED) {}
    void Open(float _maxTime) override {
        BuffBase::Open(_maxTime);
        if (run) run->OpenMinSpeed();
        if (run) run->SetFace(RunState::eFACE::debuff);
    }
    void OnEndEvent() override {
        BuffBase::OnEndEvent();
        if (run) run->CloseMinSpeed();
        if (run) run->SetFace(RunState::eFACE::idle);
    }
};

class Buff_KeyInverse : public BuffBase {
  public:
    Buff_KeyInverse() : BuffBase(KEY_INVERSE) {}
    void Open(float _maxTime) override {
        BuffBase::Open(_maxTime);
        if (run) run->OpenKeyInverse();
        if (run) run->SetFace(RunState::eFACE::debuff);
    }
    void OnEndEvent() override {
        BuffBase::OnEndEvent();
        if (run) run->CloseKeyInverse();
        if (run) run->SetFace(RunState::eFACE::idle);
    }
};

// Defined here because make_unique needs the complete types of all four kinds.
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
    // Reached when an integer outside the four kinds was cast to eKIND.
    return nullptr;
}
