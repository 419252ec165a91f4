#pragma once
// A dialog of the play scene: open means its object is active. The play screen only ever
// opens, closes and asks whether its dialogs are open.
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
