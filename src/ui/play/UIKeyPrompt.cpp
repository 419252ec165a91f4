#include "ui/play/UIKeyPrompt.h"

#include "engine/ui/Text.h"
#include "ui/play/BindingTexts.h"

void UIKeyPrompt::Update() {
    if (m_shown != engine::InputBindings::revision()) Refresh();
}

void UIKeyPrompt::Refresh() {
    m_shown = engine::InputBindings::revision();
    if (label) label->SetText(binding_texts::Prompt(action));
}
