#pragma once
// Click listeners of the menu's dialogs. They hold a handle to the dialog, never `this`: a
// click may arrive in the frame the dialog goes with its scene.
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "framework/SoundMgr.h"

namespace menu_listen {

template <class T, class Fn>
void OnClick(const engine::Ref<engine::Button>& button, T* self, Fn fn) {
    if (!button) return;
    button->onClick.AddListener([h = engine::Ref<T>(self), fn] {
        if (h) fn(*h);
    });
}

// The common close button: close, then the button sound.
template <class T>
void ClosesWithSound(const engine::Ref<engine::Button>& button, T* self) {
    OnClick(button, self, [](T& d) {
        d.Close();
        SoundMgr::Instance()->PlayBtnSound();
    });
}

}  // namespace menu_listen
