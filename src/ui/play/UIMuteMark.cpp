#include "ui/play/UIMuteMark.h"

#include "framework/SoundMgr.h"

void UIMuteMark::Update() {
    if (!mark) return;
    const bool muted = SoundMgr::Instance()->isMuted();
    if (mark->activeSelf() != muted) mark->SetActive(muted);
}
