#include "ui/play/PlayWidgets.h"

#include "framework/AccessSettings.h"

#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenPosition.h"
#include "ui/play/LabelFit.h"
#include "ui/play/PlayLinks.h"
#include "ui/play/UIPlayDlg.h"

using engine::Time;

void UITalk::Open(const std::string& _text, float _seconds) {
    m_text = _text;
    m_time = 0.0f;
    m_hold = _seconds;
    play_links::SetText(textTalk, _text);
    if (textTalk) {
        if (m_fontSize == 0) m_fontSize = textTalk->fontSize();
        textTalk->SetFontSize(m_fontSize);
        label_fit::Fit(*textTalk.get(), kMinFontSize);
    }
    gameObject()->SetActive(true);
}

void UITalk::Close() { gameObject()->SetActive(false); }

void UITalk::Update() {
    m_time += Time::deltaTime();
    if (m_time > (m_hold > 0.0f ? m_hold : showTime)) Close();
}

void UIFeverTime::Open() {
    gameObject()->SetActive(true);
    // With reduced motion the banner is simply there: a wide slide across the road is what
    // that setting exists to spare.
    if (posTween && AccessSettings::Current().reducedMotion) {
        posTween->SetEnabled(false);
        posTween->Sample(1.0f);
    } else if (posTween) {
        posTween->ResetToBeginning();
        posTween->PlayForward();
    }
    m_time = 0.0f;
}

void UIFeverTime::Update() {
    m_time += Time::deltaTime();
    if (m_time > maxTime) Close();
}

void UIFaceLogic::SetState(eSTATE _state) {
    m_retainTime = 3.0f;
    state = _state;
    SetImage(_state);
}

void UIFaceLogic::SetImage(eSTATE _state) {
    imgState = _state;
    m_time = 0.0f;
    for (const auto* look : {&idle, &debuff, &fever})
        if (*look) (*look)->SetActive(false);
    // A state outside the three shows no face at all.
    const engine::Ref<engine::GameObject>* shown = state == eSTATE::idle     ? &idle
                                                   : state == eSTATE::debuff ? &debuff
                                                   : state == eSTATE::fever  ? &fever
                                                                             : nullptr;
    if (shown && *shown) (*shown)->SetActive(true);
}

void UIFaceLogic::Update() {
    if (state != eSTATE::fever) return;
    m_time += Time::deltaTime();
    UIPlayDlg* play = UIPlayDlg::instance();
    // Going idle also ends this polling, since Update returns early outside fever. With no play
    // screen the face stays as it is.
    if (play && !play->isTurbo()) SetState(eSTATE::idle);
}
