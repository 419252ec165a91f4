#include "ui/menu/UISaveFileDlg.h"

#include <filesystem>
#include <system_error>

#include "data/progress/GameInfoMgr.h"
#include "data/progress/SaveTransfer.h"
#include "engine/app/HostFiles.h"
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
    if (textPath) textPath->SetText(engine::host_files::present() ? "" : save_transfer::FilePath().string());
    if (textStatus) textStatus->SetText("");
    m_waitingForPick.reset();
}

void UISaveFileDlg::Update() {
    if (m_waitingForPick && engine::host_files::arrivals() != *m_waitingForPick) ImportPicked();
}

void UISaveFileDlg::OnClick_Export() {
    const auto r = save_transfer::Export(*GameInfoMgr::Instance());
    if (r.outcome != save_transfer::Outcome::Done) return ShowStatus(mt::kSaveFileNotWritten);
    if (engine::host_files::present() && !engine::host_files::Offer(r.path.string(), r.path.filename().string()))
        return ShowStatus(mt::kSaveFileNotWritten);
    ShowStatus(mt::kSaveExported);
}

void UISaveFileDlg::OnClick_Import() {
    if (!importQuestion) return Import();
    importQuestion->Ask([h = engine::Ref<UISaveFileDlg>(this)] {
        if (h) h->Import();
    });
}

void UISaveFileDlg::Import() {
    if (!engine::host_files::present()) return ImportPicked();
    // What an earlier export left in the page's storage is not what the player means to bring in.
    std::error_code ignored;
    std::filesystem::remove(save_transfer::FilePath(), ignored);
    const std::uint32_t before = engine::host_files::arrivals();
    if (engine::host_files::Pick(save_transfer::FilePath().string())) m_waitingForPick = before;
    else ShowStatus(mt::kSaveNoFileToImport);
}

void UISaveFileDlg::ImportPicked() {
    m_waitingForPick.reset();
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
