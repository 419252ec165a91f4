/*
 * Shows or hides all direct children by the reduced motion setting, and Update repeats this only
 * when the settings revision differs from the one last applied.
 */
#include "ui/play/MotionGate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/AccessSettings.h"

void MotionGate::Update() {
    if (m_applied != AccessSettings::revision()) Apply();
}

void MotionGate::Apply() {
    m_applied = AccessSettings::revision();
    const bool show = !AccessSettings::Current().reducedMotion;
    engine::Transform* t = transform();
    for (int i = 0; i < t->childCount(); ++i) t->GetChild(i)->gameObject()->SetActive(show);
}
