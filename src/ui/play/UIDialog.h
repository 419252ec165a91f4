#pragma once
// A dialog of the play scene: open means its object is active. The result, pause and
// tutorial dialogs grow their own content on top of this; the play screen only ever
// opens, closes and asks whether they are open.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class UIDialog : public engine::Behaviour {
public:
    virtual void Open() { gameObject()->SetActive(true); }
    virtual void Close() { gameObject()->SetActive(false); }
    bool isOpen() const { return gameObject()->activeSelf(); }

    // Opening or closing, by whatever button, tells the run at once whether the road is covered.
    void OnEnable() override { TellPlayScreen(); }
    void OnDisable() override { TellPlayScreen(); }

private:
    static void TellPlayScreen();
};

// Continue, restart or menu after a crash.
class UIResultDlg : public UIDialog {};

// Resume or leave to the menu.
class UIPauseDlg : public UIDialog {};

// First-run help. Closing it remembers that the player has seen it.
class UITutorialDlg : public UIDialog {
public:
    static constexpr const char* kPrefKey = "tutorial";
    void Close() override;
};
