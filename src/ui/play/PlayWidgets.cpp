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
