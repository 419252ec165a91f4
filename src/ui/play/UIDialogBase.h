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
};
