/*
 * Gives the credit panel's close button its action and sound.
 */
#include "ui/menu/UICreditDlg.h"

#include "ui/menu/MenuListen.h"

void UICreditDlg::Awake() { menu_listen::ClosesWithSound(btnClose, this); }
