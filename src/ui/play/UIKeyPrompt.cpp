#include "ui/play/UIKeyPrompt.h"

#include "engine/ui/Text.h"

void UIKeyPrompt::Update() {
    if (m_shown != engine::InputBindings::revision()) Refresh();
}

void UIKeyPrompt::Refresh() {
    m_shown = engine::InputBindings::revision();
    if (label) label->SetText(engine::InputBindings::Prompt(action));
}
