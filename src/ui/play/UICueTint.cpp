/*
 * Recolours the listed graphics through CueColor, and in Update does so only when the settings
 * revision differs from the one last applied.
 */
#include "ui/play/UICueTint.h"

#include "engine/ui/Graphic.h"

void UICueTint::Update() {
    if (m_applied != AccessSettings::revision()) Apply();
}

void UICueTint::Apply() {
    m_applied = AccessSettings::revision();
    const AccessSettings s = AccessSettings::Current();
    for (const Part& p : parts)
        if (p.graphic) p.graphic->SetColor(CueColor(p.cue, s.palette, s.highContrast));
}
