#pragma once
// The save file a player carries to another machine or hands to support: export writes the
// game's export text to a file beside the data folder, import reads it back after asking, and
// the dialog shows where that file is and how the last step went. In a page the file has no
// place the player can reach: export hands it to the browser's download, and import asks the
// browser's file picker for it before reading it the same way.
#include <cstdint>
#include <optional>

#include "engine/core/Object.h"
#include "ui/play/UIDialog.h"

class UIConfirmDlg;
namespace engine {
class Button;
class Text;
}  // namespace engine

class UISaveFileDlg : public UIDialog {
public:
    engine::Ref<engine::Text> textPath;    // where the file is (editor)
    engine::Ref<engine::Text> textStatus;  // how the last export or import went (editor)
    engine::Ref<engine::Button> btnExport;
    engine::Ref<engine::Button> btnImport;
    engine::Ref<engine::Button> btnClose;
    engine::Ref<UIConfirmDlg> importQuestion;  // replacing the player's progress asks first

    // Shows the file's path and no status yet.
    void Open() override;
    void OnClick_Export();
    // Asks, then imports; a refused file changes nothing and says why.
    void OnClick_Import();
    // The back key: the question first, then the dialog.
    void Back();

    void Awake() override;
    void Update() override;

private:
    void Import();
    // Takes the file the player picked in the page, once it is in place.
    void ImportPicked();
    std::optional<std::uint32_t> m_waitingForPick;  // host_files::arrivals() when the picker opened
    void ShowStatus(std::int32_t textId);
};
