#pragma once
// The play scene's dialogs: pause and tutorial here, the result dialog in its own header.
#include "engine/core/GameObject.h"
#include "ui/play/UIDialogBase.h"
#include "ui/play/UIResultDlg.h"

namespace engine {
class Button;
}

// Resume, or leave the run for the main menu through the fade. Leaving saves the record, so
// the gold picked up in the abandoned run is kept; the best score and counters stay as they were.
class UIPauseDlg : public UIDialog {
public:
    engine::Ref<engine::Button> btnMenu;  // (editor)
    engine::Ref<engine::Button> btnPlay;  // (editor)

    void Awake() override;
    void Open() override;
    void Update() override;
    // Ignored once the menu button has started the fade: the scene is leaving.
    void Close() override;
    void OnClick_Menu();
    void OnEvent_menu();
    bool isLeaving() const { return m_leaving; }

private:
    void Refresh();
    bool m_leaving = false;
};

// First-run help. Closing it remembers that the player has seen it.
class UITutorialDlg : public UIDialog {
public:
    static constexpr const char* kPrefKey = "tutorial";
    engine::Ref<engine::Button> btnPlay;  // (editor)

    void Awake() override;
    void Close() override;
};
