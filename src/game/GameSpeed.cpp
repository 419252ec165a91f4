/*
 * Copies the chosen speed into engine time at wake-up and again when the settings revision differs
 * from the one last applied; destruction restores 1.0.
 */
#include "game/GameSpeed.h"

#include "engine/core/Time.h"
#include "framework/AccessSettings.h"

void GameSpeed::Awake() {
    m_applied = AccessSettings::revision();
    engine::Time::SetGameSpeed(AccessSettings::Current().speed);
}

void GameSpeed::Update() {
    if (m_applied == AccessSettings::revision()) return;
    m_applied = AccessSettings::revision();
    engine::Time::SetGameSpeed(AccessSettings::Current().speed);
}

void GameSpeed::OnDestroy() { engine::Time::SetGameSpeed(1.0f); }
