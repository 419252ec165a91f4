#pragma once
// The first screen: brings up the shared services, shows the title for a moment and hands
// over to the main menu.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class UIFade;

class UIIntroDlg : public engine::Behaviour {
public:
    // String table, progress record, game services and sign-in, adverts, analytics; then
    // the fade-in.
    void Start() override;
    // Counts only while no fade runs, so the wait starts once the title is fully shown.
    void Update() override;

    float m_time = 0.0f;
    engine::Ref<UIFade> fade;  // (editor)

    static constexpr float kShowSeconds = 2.0f;
};
