#pragma once
// Small widgets of the play screen: the talk bubble, the turbo banner and the driver's face,
// with the shared widgets (fade, press-down button, string-table label) they sit beside.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "ui/play/UIButton_Pressed.h"
#include "ui/play/UIFade.h"
#include "ui/play/UIShowText.h"

namespace engine {
class Text;
class TweenPosition;
}  // namespace engine

// A message bubble that hides itself showTime seconds after it was last opened.
class UITalk : public engine::Behaviour {
public:
    // `_seconds` above 0 holds the bubble that long instead of showTime (a longer message).
    void Open(const std::string& _text, float _seconds = 0.0f);
    void Close();
    bool isOpen() const { return gameObject()->activeSelf(); }
    void Update() override;

    const std::string& lastText() const { return m_text; }

    engine::Ref<engine::Text> textTalk;  // the message (editor)
    float showTime = 3.0f;               // seconds the bubble stays (editor)
    float m_time = 0.0f;                 // seconds since it was last opened
    static constexpr int kMinFontSize = 20;

private:
    std::string m_text;
    float m_hold = 0.0f;  // this message's own time, or 0 for showTime
    int m_fontSize = 0;  // the authored size; each message shrinks from it only as far as it must
};

// The turbo banner: slides in when a turbo starts (and again when one is renewed through a
// start) and hides maxTime seconds later.
class UIFeverTime : public engine::Behaviour {
public:
    void Open();
    void Close() { gameObject()->SetActive(false); }
    bool isOpen() const { return gameObject()->activeSelf(); }
    void Update() override;

    engine::Ref<engine::TweenPosition> posTween;  // moves the banner in (editor)
    float maxTime = 3.0f;                         // seconds the banner stays (editor)
    float m_time = 0.0f;                          // seconds since it was last opened
};

// The driver's face in the corner; one per character, only the chosen one shown. Fever lasts
// while the turbo does; debuff lasts until a buff ends or a turbo starts.
class UIFaceLogic : public engine::Behaviour {
public:
    enum class eSTATE { idle = 0, debuff = 1, fever = 2 };

    void SetState(eSTATE _state);
    // Shows the look of `state` (set it first) and restarts the timer.
    void SetImage(eSTATE _state);
    void Update() override;

    engine::Ref<engine::GameObject> idle;    // (editor)
    engine::Ref<engine::GameObject> debuff;  // (editor)
    engine::Ref<engine::GameObject> fever;   // (editor)
    eSTATE state = eSTATE::idle;
    eSTATE imgState = eSTATE::idle;
    float m_time = 0.0f;        // seconds since the last image change, counted in fever only
    float m_retainTime = 5.0f;  // 3 from the first state change on
};
