/*
 * Passes the chosen text scale to engine::Text on waking and again when the settings revision
 * changes.
 */
#include "ui/play/UIReadingScale.h"

#include "engine/ui/Text.h"
#include "framework/AccessSettings.h"

void UIReadingScale::Update() {
    if (m_applied != AccessSettings::revision()) Apply();
}

void UIReadingScale::Apply() {
    m_applied = AccessSettings::revision();
    engine::Text::SetReadingScale(AccessSettings::Current().textScale);
}
