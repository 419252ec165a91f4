#include "ui/menu/UIMainDlg.h"

#include "ui/menu/UIAccessDlg.h"

#include <string>

#include "data/progress/GameInfoMgr.h"
#include "data/storage/DamageReport.h"
#include "data/strings/TableMgr.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Text.h"
#include "framework/MathUtil.h"
#include "framework/SoundMgr.h"
#include "game/GameBaseMgr.h"
#include "ui/ads/UIAdView.h"
#include "ui/menu/MenuListen.h"
#include "ui/menu/MenuServices.h"
#include "ui/menu/MenuTexts.h"
#include "ui/menu/UIAdsButton.h"
#include "ui/menu/UIBoardDlgs.h"
#include "ui/menu/UICreditDlg.h"
#include "ui/menu/UIExitDlg.h"
#include "ui/menu/UIOptionDlg.h"
#include "ui/menu/UISaveFileDlg.h"
#include "ui/menu/UIShopDlg.h"
#include "ui/play/PlayWidgets.h"

namespace {

GameDataManagement& record() { return GameInfoMgr::Instance()->gameData; }
void ButtonSound() { SoundMgr::Instance()->PlayBtnSound(); }

template <class D>
bool IsOpen(const engine::Ref<D>& d) {
    return d && d->isOpen();
}
template <class D>
void CloseIf(const engine::Ref<D>& d) {
    if (d) d->Close();
}

// Update calls this every frame, so the text is set only when it differs.
void SetLabel(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (label && label->text() != text) label->SetText(text);
}

}  // namespace

void UIMainDlg::Awake() {
    TableMgr::Instance()->CheckLoad();
    GameInfoMgr::Instance()->CheckLoad();
    // Set in Awake, so other objects can reach the menu by the time Start runs.
    instance = engine::Ref<UIMainDlg>(this);
    // Takes a member function, so each button needs one line; OnClick gets the menu itself as the
    // target.
    auto bind = [this](const engine::Ref<engine::Button>& b, void (UIMainDlg::*fn)()) {
        menu_listen::OnClick(b, this, [fn](UIMainDlg& m) { (m.*fn)(); });
    };
    bind(btnStart, &UIMainDlg::OnClick_Start);
    bind(btnCredit, &UIMainDlg::OnClick_Credit);
    bind(btnRank, &UIMainDlg::OnClick_Rank);
    bind(btnAchievement, &UIMainDlg::OnClick_Achievement);
    bind(btnShop, &UIMainDlg::OnClick_Shop);
    bind(btnUser, &UIMainDlg::OnClick_User);
    bind(btnAds, &UIMainDlg::OnClick_Ads);
}

void UIMainDlg::Start() {
    SoundMgr* sound = SoundMgr::Instance();
    sound->StopSound(SoundMgr::BGM);
    sound->PlaySound(SoundMgr::BGM, kMusic, sound->getVolume_bgm(), true, true);
    CloseIf(userDlg);
    if (fade) fade->Open();
    CloseIf(shopDlg);
    CloseIf(creditDlg);
    CloseIf(optionDlg);
    CloseIf(saveFileDlg);
    CloseIf(exitDlg);
    CloseIf(rankDlg);
    CloseIf(achievementDlg);
    if (notice) notice->Close();
    // A distance, in metres like everywhere else it is shown.
    SetLabel(textHightScore, MathUtil::GetGoldString(record().getScore()) + "m");
    ShowSaveNotice();
}

namespace {
std::int32_t SaveNoticeText(tldata::damage::SaveNotice notice) {
    switch (notice) {
        case tldata::damage::SaveNotice::EarlierCopyLoaded: return menu_texts::kSaveEarlierCopyLoaded;
        case tldata::damage::SaveNotice::StartedAfresh: return menu_texts::kSaveStartedAfresh;
        case tldata::damage::SaveNotice::SaveFailed: return menu_texts::kSaveFailed;
    }
    return menu_texts::kSaveFailed;
}
}  // namespace

void UIMainDlg::ShowSaveNotice() {
    if (!notice) return;
    const auto damage = tldata::damage::TakePlayerNotice();
    if (!damage) return;
    notice->Open(menu_texts::Get(SaveNoticeText(*damage)), kSaveNoticeSeconds);
}

void UIMainDlg::Update() {
    // The shops read their own keys, and an advert takes them all while it shows.
    if (menuScope) menuScope->SetEnabled(!IsOpen(shopDlg) && !IsOpen(userDlg) && !UIAdView::IsShowing());
    // A save made here (a purchase, an advert's gold) may fail while the menu shows.
    if (tldata::damage::PlayerNoticeWaiting()) ShowSaveNotice();
    SetLabel(textCarCount, std::to_string(record().GetCarCount()));
    SetLabel(textUserCount, std::to_string(record().GetUserCount()));
    SetLabel(textGold, MathUtil::GetGoldString(record().getGold()));
    if (adsOffer) adsOffer->Follow(IsBare() && !(fade && fade->isOpen()) && !UIAdView::IsShowing());
    ExitUpdate();
}

void UIMainDlg::ExitUpdate() {
    if (!engine::Input::GetBackKeyDown()) return;
    // Asked over the options too, so it goes first.
    if (IsOpen(exitDlg)) return exitDlg->Close();
    // The boards stand for the game-services screens, which sit over the whole game and
    // take the back key before the menu sees it.
    if (IsOpen(rankDlg)) return rankDlg->Close();
    if (IsOpen(achievementDlg)) return achievementDlg->Close();
    if (IsOpen(shopDlg)) return shopDlg->Close();
    if (IsOpen(accessDlg)) return accessDlg->Back();
    if (IsOpen(creditDlg)) return creditDlg->Close();
    if (IsOpen(saveFileDlg)) return saveFileDlg->Back();
    if (IsOpen(optionDlg)) return optionDlg->Close();
    if (IsOpen(userDlg)) return userDlg->Close();
    if (exitDlg) exitDlg->Open();
}

bool UIMainDlg::IsBare() const {
    return !IsOpen(shopDlg) && !IsOpen(userDlg) && !IsOpen(creditDlg) && !IsOpen(optionDlg) && !IsOpen(exitDlg) &&
           !IsOpen(accessDlg) && !IsOpen(saveFileDlg) && !IsOpen(rankDlg) && !IsOpen(achievementDlg);
}

void UIMainDlg::OnClick_Start() {
    ButtonSound();
    // The car and character last chosen reach the file now, not only at the end of the run.
    record().Save();
    // The run's scene is opened by the callback given to the fade, not by this method directly.
    if (fade) fade->Close([] { GameBaseMgr::Instance()->OpenPlayScene(); });
}

void UIMainDlg::OnClick_Credit() {
    // This button leads to the option dialog, and the credits are reached from there.
    ButtonSound();
    if (optionDlg) optionDlg->Open();
}

void UIMainDlg::OnClick_Rank() {
    // A false result means the board was not shown, and the notice then tells the player to sign
    // in.
    if (!menu_services::ShowRank() && notice) notice->Open(menu_texts::Get(menu_texts::kSignInForRanking));
    ButtonSound();
}

void UIMainDlg::OnClick_Achievement() {
    if (!menu_services::ShowAchievement() && notice) notice->Open(menu_texts::Get(menu_texts::kSignInForAchievements));
    ButtonSound();
}

void UIMainDlg::OnClick_Shop() {
    ButtonSound();
    if (shopDlg) shopDlg->Open();
}

void UIMainDlg::OnClick_User() {
    ButtonSound();
    if (userDlg) userDlg->Open();
}

void UIMainDlg::OnClick_Ads() {
    if (adsOffer) {
        // Nothing ready yet: the press is kept, and the player told it was heard.
        if (adsOffer->Press() && notice) notice->Open(menu_texts::Get(menu_texts::kAdsStartsWhenLoaded));
        return;
    }
    menu_services::ShowGoldReward(kAdsRewardGold);
    if (btnAds) btnAds->gameObject()->SetActive(false);
}
