#pragma once
// The option dialog of the main menu: one switch for all sound, the credits, the maker's page
// in the browser, the save file's export and import, and the way out of the game for a player
// with only a mouse.
#include "engine/core/Object.h"
#include "ui/play/UIDialog.h"

namespace engine {
class Button;
class Toggle;
}  // namespace engine

class UIOptionDlg : public UIDialog {
public:
    // Opens and shows the switch as the music volume stands; a switch that has to move
    // reports the move, so a half-muted game (music on, effects off) comes out all on.
    void Open() override;
    // Opens the main menu's credit dialog over this one.
    void OnClickRedit();
    // Music and effects together: 1 when on, 0 when off, both stored.
    void OnClick_Sound(bool _isone);
    // The configured address, through the application's checked URL call.
    void OnClick_facebook();
    void OnClick_Access();
    // Asks "Quit the game?" over this dialog, as the back key asks on the menu.
    void OnClick_Quit();
    // Opens the save file's export and import over this dialog.
    void OnClick_SaveFile();

    void Awake() override;

    engine::Ref<engine::Button> btnCredit;
    engine::Ref<engine::Button> btnFacebook;
    engine::Ref<engine::Toggle> toggle_sound;
    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::Button> btnAccess;  // opens the accessibility page over this dialog
    engine::Ref<engine::Button> btnQuit;    // optional
    engine::Ref<engine::Button> btnSaveFile;  // optional
};
