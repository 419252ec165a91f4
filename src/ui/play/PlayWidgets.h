#pragma once
// Small widgets of the play screen: the talk bubble, the turbo banner, the driver's face,
// the screen fade and the steering buttons that act on press-down.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"

namespace engine {
class Image;
class Text;
}

// A message bubble that hides itself after showTime seconds.
class UITalk : public engine::Behaviour {
public:
    void Open(const std::string& _text);
    void Close();
    void Update() override;

    const std::string& lastText() const { return m_text; }

    engine::Ref<engine::Text> text;  // label inside the bubble (editor)
    float showTime = 2.0f;
    static constexpr int kMinFontSize = 20;

private:
    std::string m_text;
    float m_time = 0.0f;
    int m_fontSize = 0;  // the authored size; each message shrinks from it only as far as it must
};

// The "turbo!" banner.
class UIFeverTime : public engine::Behaviour {
public:
    void Open() { gameObject()->SetActive(true); }
    void Close() { gameObject()->SetActive(false); }
};

// The driver's face in the corner; one per character, only the chosen one shown.
class UIFaceLogic : public engine::Behaviour {
public:
    enum class eSTATE { idle = 0, debuff = 1, fever = 2 };

    void SetState(eSTATE _state);
    void SetImage(eSTATE _state);

    eSTATE state = eSTATE::idle;
    float m_retainTime = 0.0f;
    // One look per state (editor); the shown one follows SetImage.
    std::vector<engine::Ref<engine::GameObject>> images;
};

// Full-screen fade. Open fades in from black; Close fades out and then calls back.
class UIFade : public engine::Behaviour {
public:
    void Open();
    void Close(std::function<void()> _onEnd);
    void Update() override;

    float duration = 0.4f;
    float alpha() const { return m_alpha; }
    engine::Ref<engine::Image> image;  // the black cover (editor)

private:
    float m_alpha = 0.0f;
    float m_dir = 0.0f;
    std::function<void()> m_onEnd;
};

// A button that fires on press-down instead of on release, with optional hotkeys, so
// steering feels immediate on touch and on the keyboard alike.
class UIButton_Pressed : public engine::Behaviour {
public:
    void Update() override;
    // Called by the button's pointer-down hook.
    void Press();

    std::function<void()> downEvent;
    std::vector<engine::Key> hotkeys;
    // Keys act only while this says yes: a dialog over the button hides it from the keys too.
    std::function<bool()> hotkeyGate;
};
