#pragma once
// Moves its UI object's anchored position (its Transform's local position) from `from` to `to`
// over `duration` seconds. Enabled means playing; it disables itself on arrival and raises
// onFinished. ResetToBeginning + PlayForward replays it from the start at any time, also while
// it is running, which is how a banner slides in again when its event repeats.

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class TweenPosition : public Behaviour {
public:
    enum class Ease { Linear, EaseIn, EaseOut, EaseInOut };
    enum class Style { Once, Loop, PingPong };

    Vector3 from{};
    Vector3 to{};
    float duration = 1.0f;
    float delay = 0.0f;  // seconds before moving, at each replay
    Ease ease = Ease::Linear;
    Style style = Style::Once;
    bool ignoreTimeScale = false;  // real time: keeps moving while the game is slowed or paused
    UIEvent<> onFinished;

    // Back to the start of the current direction and shows that position at once.
    void ResetToBeginning();
    void PlayForward();
    void PlayReverse();
    // 0 at `from`, 1 at `to`.
    float factor() const { return m_factor; }
    // Jumps to a factor and shows it (does not start or stop playing).
    void Sample(float factor);

    void Update() override;

private:
    float eased(float t) const;
    float m_factor = 0.0f;
    float m_direction = 1.0f;
    float m_delayLeft = 0.0f;
    bool m_started = false;
};

}  // namespace engine
