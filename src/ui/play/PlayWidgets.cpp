#include "ui/play/PlayWidgets.h"

#include <algorithm>

#include "engine/app/Preferences.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "ui/play/LabelFit.h"
#include "ui/play/PlayLinks.h"
#include "ui/play/UIDialog.h"

using engine::Time;

void UITutorialDlg::Close() {
    engine::Preferences::SetInt(kPrefKey, 1);
    engine::Preferences::Save();
    UIDialog::Close();
}

void UITalk::Open(const std::string& _text) {
    m_text = _text;
    m_time = 0.0f;
    play_links::SetText(text, _text);
    if (text) {
        if (m_fontSize == 0) m_fontSize = text->fontSize();
        text->SetFontSize(m_fontSize);
        label_fit::Fit(*text.get(), kMinFontSize);
    }
    gameObject()->SetActive(true);
}

void UITalk::Close() { gameObject()->SetActive(false); }

void UITalk::Update() {
    m_time += Time::deltaTime();
    if (m_time > showTime) Close();
}

void UIFaceLogic::SetState(eSTATE _state) {
    m_retainTime = 3.0f;
    state = _state;
    SetImage(_state);
}

void UIFaceLogic::SetImage(eSTATE _state) {
    for (std::size_t i = 0; i < images.size(); ++i) {
        if (images[i]) images[i]->SetActive(static_cast<int>(i) == static_cast<int>(_state));
    }
}

void UIFade::Open() {
    m_alpha = 1.0f;
    m_dir = -1.0f;
    play_links::SetColor(image, engine::Color{0, 0, 0, m_alpha});
    gameObject()->SetActive(true);
}

void UIFade::Close(std::function<void()> _onEnd) {
    m_onEnd = std::move(_onEnd);
    m_dir = 1.0f;
    gameObject()->SetActive(true);
}

void UIFade::Update() {
    if (m_dir == 0.0f) return;
    // Real time, so a fade still finishes while the game runs in slow motion.
    m_alpha = std::clamp(m_alpha + m_dir * Time::unscaledDeltaTime() / duration, 0.0f, 1.0f);
    play_links::SetColor(image, engine::Color{0, 0, 0, m_alpha});
    if (m_dir < 0.0f && m_alpha <= 0.0f) {
        m_dir = 0.0f;
        gameObject()->SetActive(false);
    } else if (m_dir > 0.0f && m_alpha >= 1.0f) {
        m_dir = 0.0f;
        if (auto cb = std::move(m_onEnd)) cb();
    }
}

void UIButton_Pressed::Press() {
    if (downEvent) downEvent();
}

void UIButton_Pressed::Update() {
    if (hotkeyGate && !hotkeyGate()) return;
    for (engine::Key k : hotkeys) {
        if (engine::Input::GetKeyDown(k)) {
            Press();
            return;
        }
    }
}
