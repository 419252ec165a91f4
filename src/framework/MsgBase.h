#pragma once
// Optional message handed to a state as it is entered. The game itself never
// makes one; the types exist so a state can tell "my move/animation/effect/sound
// finished" apart when a caller does.
#include <cstdint>

// Scoped so its `none` stays out of the global namespace.
enum class eMSG_TYPE : std::int32_t {
    none = 0,
    MOVE_STOP_RESULT = 1,
    ANIMATE_STOP_RESULT = 2,
    EFFECT_STOP_RESULT = 3,
    SOUND_STOP_RESULT = 4,
};

class MsgBase {
  public:
    explicit MsgBase(eMSG_TYPE _msgType) : m_eMsgType(_msgType) {}
    virtual ~MsgBase() = default;

    eMSG_TYPE msgType() const { return m_eMsgType; }

  private:
    eMSG_TYPE m_eMsgType;
};
