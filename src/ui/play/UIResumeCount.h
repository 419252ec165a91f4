#pragma once
// Back from a pause the road waits while big digits count 3, 2, 1, so the player's fingers are
// on the keys again before the first car comes at them. It counts real seconds: the game speed
// slows the road, not the wait. Each digit pops in and fades out, or simply stands there while
// the player has asked for reduced motion. It closes by itself at the end and the run goes on.
#include <cstdint>

#include "engine/core/Object.h"
#include "ui/play/UIDialogBase.h"

namespace engine {
class Text;
}

class UIResumeCount : public UIDialog {
public:
    static constexpr float kSeconds = 3.0f;

    engine::Ref<engine::Text> digit;  // (editor)

    void Open() override;
    // The digit on show: 3, 2 or 1 while counting, 0 once closed.
    std::int32_t shownDigit() const;
    void Update() override;

private:
    void Show();
    float m_left = 0.0f;
};
