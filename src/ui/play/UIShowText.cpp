/*
 * Looks up a label's string and fits it; Apply() may run repeatedly, changing nothing while the
 * text matches.
 */
#include "ui/play/UIShowText.h"

#include "engine/ui/Text.h"
#include "ui/play/LabelFit.h"
#include "ui/play/PlayLinks.h"

void UIShowText::Awake() {
    if (!textDest) textDest = GetComponent<engine::Text>();
}

engine::Text* UIShowText::Dest() {
    if (!textDest) textDest = GetComponent<engine::Text>();
    return textDest.get();
}

void UIShowText::Apply() {
    engine::Text* label = Dest();
    if (!label) return;
    const std::string text = play_links::GetText(textIdx);
    if (label->text() == text && m_authoredSize != 0) return;
    if (m_authoredSize == 0) m_authoredSize = label->fontSize();
    label->SetText(text);
    // Restored before each fit, so a new text starts from the authored size, not a shrunk one.
    label->SetFontSize(m_authoredSize);
    if (minFontSize > 0) label_fit::Fit(*label, minFontSize);
}
