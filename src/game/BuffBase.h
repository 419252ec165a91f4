#pragma once
// Timed effects on the player's car (faster, slower, left/right swapped).
//
// The car owns its buffs in a BuffList, at most one per kind, and advances them
// every frame it drives:
//
//   for (auto& b : m_buffList) b->Updata();
//   // AddBuff(kind): reopen the one of that kind if present, else
//   auto b = BuffBase::Create(kind);   // null for a value outside the four kinds
//   b->Open(Define::item_buff_time);
//   m_buffList.push_back(std::move(b));
//
// A buff never touches the car: opening raises the run's flag (the play screen
// shows its indicator), ending clears it, and the car reads the flags. An ended buff stays
// in the list, disabled, so the next pickup of its kind reopens the same object.
//
// The concrete kinds live in game/Buffs.h; include it where Create is called.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Time.h"

class RunState;

class BuffBase {
  public:
    enum eKIND : std::int32_t {
        MISSILE = 0,      // nothing gives it; it has no effect
        ADD_SPEED = 1,    // +50 % of base speed, coins nearby are pulled in
        MIN_SPEED = 2,    // -50 % of base speed, green exhaust, debuff face
        KEY_INVERSE = 3,  // steering swapped, red exhaust, debuff face
    };

    virtual ~BuffBase() = default;

    // Restarts the clock whether running or ended.
    virtual void Open(float _maxTime) {
        m_time = 0.0f;
        m_maxTime = _maxTime;
        m_isEnable = true;
    }
    // Advances by the frame delta; ends once strictly more than m_maxTime has passed.
    virtual void Updata() {
        if (!m_isEnable) return;
        m_time += engine::Time::deltaTime();
        if (m_maxTime < m_time) OnEndEvent();
    }
    virtual void OnEndEvent() { m_isEnable = false; }

    // A new, closed buff of that kind; null for any other value.
    static inline std::unique_ptr<BuffBase> Create(eKIND _kind);

    float m_time = 0.0f;     // seconds since last opened
    float m_maxTime = 0.0f;  // length of the current opening
    bool m_isEnable = false;
    const eKIND kind;
    engine::Ref<RunState> run;  // the run whose flags it switches (the car hands it over)

  protected:
    explicit BuffBase(eKIND _kind) : kind(_kind) {}
    BuffBase(const BuffBase&) = delete;
    BuffBase& operator=(const BuffBase&) = delete;
};

using BuffList = std::vector<std::unique_ptr<BuffBase>>;
