#pragma once
// Small widgets of the play screen: the talk bubble, the turbo banner, the driver's face,
// the screen fade and the steering buttons that act on press-down.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "ui/play/UIButton_Pressed.h"
#include "ui/play/UIFade.h"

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
