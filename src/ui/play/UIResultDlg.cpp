#include "ui/play/UIResultDlg.h"

#include "data/progress/GameInfoMgr.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Text.h"
#include "framework/MathUtil.h"
#include "game/Define.h"
#include "game/GameBaseMgr.h"
#include "services/ads/AdmobAds.h"
#include "services/ads/AdsMgr.h"
#include "services/cloud/CloudMgr.h"
#include "ui/play/PlayLinks.h"
#include "ui/play/UICardRows.h"
#include "ui/play/UIShowText.h"
#include "ui/play/UIPlayDlg.h"

namespace {

GameDataManagement& Record() { return GameInfoMgr::Instance()->gameData; }

std::string Metres(std::int64_t m) { return std::to_string(m) + "m"; }

void SetShown(const engine::Ref<engine::Button>& b, bool shown) {
    if (b) b->gameObject()->SetActive(shown);
}

}  // namespace

UIResultDlg::Stats& UIResultDlg::stats() {
    static Stats s;
    return s;
}

std::int64_t UIResultDlg::ContinuePrice() {
    return static_cast<std::int64_t>(GameBaseMgr::Instance()->playCount) * Define::restart_gold;
}

bool UIResultDlg::ContinueOffered() { return GameBaseMgr::Instance()->playCount < kMaxPlayCountForContinue; }

void UIResultDlg::Awake() {
    play_links::AddClick(btnMain, [this] { OnClick_Menu(); });
    play_links::AddClick(btnReStart, [this] { OnClick_Start(); });
    play_links::AddClick(btnShowAds, [this] { OnClick_ShowAds(); });
    play_links::AddClick(btnConStart, [this] { OnClick_ConStart(); });
    // Keys and pads land on the way on that costs the player least: continue while it is
    // affordable, else a new run.
    if (auto* scope = GetComponent<engine::FocusScope>()) scope->preferred = {btnConStart, btnReStart};
}

void UIResultDlg::Open() {
    UIDialog::Open();
    UIPlayDlg* play = UIPlayDlg::instance();
    if (!play) return;
    play_links::SetText(textGold, MathUtil::GetGoldString(play->gold));
    play_links::SetText(totalGold, MathUtil::GetGoldString(Record().getGold()));
    play_links::SetText(killMonster, MathUtil::GetGoldString(play->killMonster));
    play_links::SetText(score, Metres(play->score));
    play_links::SetText(textConCost, MathUtil::GetGoldString(ContinuePrice()));
    SetShown(btnConStart, ContinueOffered());
    if (rows) rows->Apply();
    FollowAdvert();
    RecordRun();
    RefreshButtons();
    if (auto* scope = GetComponent<engine::FocusScope>()) scope->ResetFocus();
}

void UIResultDlg::RecordRun() {
    UIPlayDlg* play = UIPlayDlg::instance();
    GameDataManagement& data = Record();
    // A tie or a shorter run leaves the record alone; the label reads it back afterwards, so a new
    // best shows at once.
    if (data.getScore() < play->score) data.SetScore(play->score);
    play_links::SetText(textBestScore, Metres(data.getScore()));
    // The play screen's figures are totals of the whole stay in the scene, continues included;
    // the counters take only what is new since the last opening, or a continued run would be
    // counted once more at every death.
    data.kill_monster += static_cast<std::int64_t>(play->killMonster) - m_countedKills;
    data.collect_gold += static_cast<std::int64_t>(play->gold) - m_countedGold;
    // With 12 kills at the first opening and 20 at the second, the counter gains 12 and then 8.
    // These marks move only after both differences are taken, or the new amounts would be lost.
    m_countedKills = play->killMonster;
    m_countedGold = play->gold;
    data.Save();
    CloudMgr::Instance()->GameResult();
}

void UIResultDlg::Update() {
    // An advert's gold lands while the dialog is open; the wallet shown follows it.
    play_links::SetText(totalGold, MathUtil::GetGoldString(Record().getGold()));
    FollowAdvert();
    RefreshButtons();
}

void UIResultDlg::FollowAdvert() {
    if (m_advertUsed) return;
    AdsMgr* ads = AdsMgr::Instance();
    if (!ads->IsPopupReady() && !ads->IsPopupLoading()) {
        m_advertRetryIn -= engine::Time::unscaledDeltaTime();
        if (m_advertRetryIn <= 0.0f) {
            m_advertRetryIn = kAdvertRetrySeconds;
            ads->LoadCheck();
        }
    }
    const bool ready = ads->IsPopupReady();  // a network may answer at once
    UIShowText* label = textShowAds.get();
    const std::int32_t id = ready ? kTextAdvertOffer : kTextAdvertLoading;
    if (label && label->textIdx != id) {
        label->textIdx = id;
        label->Apply();
    }
}

void UIResultDlg::RefreshButtons() {
    play_links::SetInteractable(btnConStart, !m_leaving && Record().getGold() >= ContinuePrice());
    // With no advert ready the offer says it is loading and takes no press, rather than
    // taking one for nothing.
    play_links::SetInteractable(btnShowAds, !m_leaving && AdsMgr::Instance()->IsPopupReady());
    play_links::SetInteractable(btnReStart, !m_leaving);
    play_links::SetInteractable(btnMain, !m_leaving && play_links::MainSceneReady());
}

void UIResultDlg::OnClick_ConStart() {
    if (m_leaving || !isOpen() || !ContinueOffered()) return;
    const std::int64_t price = ContinuePrice();  // before the continue raises playCount
    if (Record().getGold() < price) return;
    UIPlayDlg* play = UIPlayDlg::instance();
    if (!play) return;
    play->ReStart();
    Record().AddGold(-price);
    Record().Save();
    ++stats().continues;
    Close();
}

void UIResultDlg::OnClick_ShowAds() {
    if (m_leaving || !isOpen() || m_advertUsed) return;
    // Once per play scene, continues included: nothing shows the button again.
    m_advertUsed = true;
    SetShown(btnShowAds, false);
    if (rows) rows->Apply();
    if (!AdsMgr::Instance()->ShowPopup()) return;
    Record().AddGold(kAdvertGold);
    Record().Save();
    play_links::SetText(totalGold, MathUtil::GetGoldString(Record().getGold()));
    ++stats().adverts;
}

void UIResultDlg::OnClick_Start() {
    if (m_leaving || !isOpen()) return;
    // The count lives in the game manager, not in this dialog, and both the continue price and the
    // offer are computed from it.
    GameBaseMgr::Instance()->playCount = 0;
    play_links::PlayBtnSound();
    ++stats().restarts;
    Leave(&UIResultDlg::OnEvent_Play);
}

void UIResultDlg::OnClick_Menu() {
    if (m_leaving || !isOpen() || !play_links::MainSceneReady()) return;
    play_links::PlayBtnSound();
    Leave(&UIResultDlg::OnEvent_menu);
}

void UIResultDlg::Leave(void (UIResultDlg::*onCovered)()) {
    m_leaving = true;
    RefreshButtons();
    UIPlayDlg* play = UIPlayDlg::instance();
    if (!play || !play->fade) {
        (this->*onCovered)();
        return;
    }
    // The callback may run after this call has returned, so it holds a Ref and tests it instead of
    // trusting a raw this.
    play->fade->Close([self = engine::Ref<UIResultDlg>(this), onCovered] {
        if (self) (self.get()->*onCovered)();
    });
}

void UIResultDlg::OnEvent_menu() { GameBaseMgr::Instance()->OpenMainScene(); }

void UIResultDlg::OnEvent_Play() { GameBaseMgr::Instance()->OpenPlayScene(); }
