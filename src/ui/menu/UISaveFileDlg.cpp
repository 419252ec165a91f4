#include "ui/menu/UISaveFileDlg.h"

#include "data/progress/GameInfoMgr.h"
#include "data/progress/SaveTransfer.h"
#include "engine/ui/Text.h"
#include "ui/menu/MenuListen.h"
#include "ui/menu/MenuTexts.h"
#include "ui/menu/UIConfirmDlg.h"

namespace mt = menu_texts;

void UISaveFileDlg::Awake() {
    auto withSound = [](void (UISaveFileDlg::*fn)()) {
        return [fn](UISaveFileDlg& d) {
            SoundMgr::Instance()->PlayBtnSound();
            (d.*fn)();
        };
    };
    menu_listen::OnClick(btnExport, this, withSound(&UISaveFileDlg::OnClick_Export));
    menu_listen::OnClick(btnImport, this, withSound(&UISaveFileDlg::OnClick_Import));
    menu_listen::ClosesWithSound(btnClose, this);
}

void UISaveFileDlg::Open() {
    UIDialog::Open();
    if (textPath) textPath->SetText(save_transfer::FilePath().string());
    if (textStatus) textStatus->SetText("");
}

void UISaveFileDlg::OnClick_Export() {
    const auto r = save_transfer::Export(*GameInfoMgr::Instance());
    ShowStatus(r.outcome == save_transfer::Outcome::Done ? mt::kSaveExported : mt::kSaveFileNotWritten);
}

void UISaveFileDlg::OnClick_Import() {
    if (!importQuestion) return Import();
    importQuestion->Ask([h = engine::Ref<UISaveFileDlg>(this)] {
        if (h) h->Import();
    });
}

void UISaveFileDlg::Import() {
    switch (save_transfer::Import(*GameInfoMgr::Instance()).outcome) {
        case save_transfer::Outcome::Done: return ShowStatus(mt::kSaveImported);
        case save_transfer::Outcome::NoFile: return ShowStatus(mt::kSaveNoFileToImport);
        case save_transfer::Outcome::NotAnExport: return ShowStatus(mt::kSaveNotAnExport);
        case save_transfer::Outcome::WriteFailed: return ShowStatus(mt::kSaveFileNotWritten);
    }
}

void UISaveFileDlg::Back() {
    if (importQuestion && importQuestion->isOpen()) return importQuestion->Close();
    Close();
}

void UISaveFileDlg::ShowStatus(std::int32_t textId) {
    if (textStatus) textStatus->SetText(mt::Get(textId));
}
