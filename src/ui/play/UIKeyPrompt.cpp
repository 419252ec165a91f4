#include "ui/play/UIKeyPrompt.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/play/BindingTexts.h"

void UIKeyPrompt::Update() {
    if (m_shown != engine::InputBindings::revision()) Refresh();
}

void UIKeyPrompt::Refresh() {
    m_shown = engine::InputBindings::revision();
    const std::string shown = binding_texts::Prompt(action);
    if (label) label->SetText(shown);
    // An action with no key on this device (a pad has none for pause by default) shows no prompt,
    // not an empty pill.
    if (auto* pill = GetComponent<engine::Image>()) pill->SetEnabled(!shown.empty());
}
