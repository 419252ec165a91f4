#pragma once
// The main menu: wallet, best score, how many cars and characters the player has, and the
// way to a run, the two shops, the options, the game-services boards and a rewarded advert.
// It keeps no state of its own: every label is read from the progress record each frame.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "session/SessionRef.h"

class UIAchievementDlg;
class UICreditDlg;
class UIExitDlg;
class UIFade;
class UIOptionDlg;
class UIAccessDlg;
class UIAdsButton;
class UIRankDlg;
class UISaveFileDlg;
class UIShopDlg;
class UITalk;
namespace engine {
class Button;
class FocusScope;
class Text;
}  // namespace engine

class UIMainDlg : public engine::Behaviour {
public:
    // The menu created last; the option dialog and the shops reach the menu through it.
    static inline SessionRef<UIMainDlg> instance;

    void OnClick_Start();
    void OnClick_Credit();
    void OnClick_Rank();
    void OnClick_Achievement();
    void OnClick_Shop();
    void OnClick_User();
    void OnClick_Ads();
    // The back key: closes the topmost dialog, or on the bare menu asks whether to quit.
    void ExitUpdate();
    // Nothing covers the menu's own buttons.
    bool IsBare() const;

    void Awake() override;
    void Start() override;
    void Update() override;

    engine::Ref<UIFade> fade;
    engine::Ref<engine::Button> btnStart;
    engine::Ref<engine::Text> textGold;
    engine::Ref<engine::Button> btnCredit;
    engine::Ref<engine::Text> textHightScore;
    engine::Ref<engine::Button> btnRank;
    engine::Ref<engine::Button> btnAchievement;
    engine::Ref<engine::Button> btnShop;
    engine::Ref<engine::Button> btnUser;
    engine::Ref<engine::Button> btnAds;
    // What btnAds says and does while no video is ready (on the button's object).
    engine::Ref<UIAdsButton> adsOffer;
    engine::Ref<engine::Text> textCarCount;
    engine::Ref<engine::Text> textUserCount;
    engine::Ref<UIShopDlg> shopDlg;
    engine::Ref<UIShopDlg> userDlg;
    engine::Ref<UICreditDlg> creditDlg;
    engine::Ref<UIOptionDlg> optionDlg;
    engine::Ref<UIAccessDlg> accessDlg;
    engine::Ref<UIExitDlg> exitDlg;
    engine::Ref<UISaveFileDlg> saveFileDlg;  // opened from the options
    // The game-services boards, drawn in the game, and the bubble that says why they stay
    // shut while the player is signed out.
    engine::Ref<UIRankDlg> rankDlg;
    engine::Ref<UIAchievementDlg> achievementDlg;
    engine::Ref<UITalk> notice;
    // Keys move between the menu's own buttons only while nothing covers them.
    engine::Ref<engine::FocusScope> menuScope;

    static constexpr const char* kMusic = "Sound/bgm_main";
    static constexpr long long kAdsRewardGold = 300;
    // Long enough to read a sentence about the player's own progress.
    static constexpr float kSaveNoticeSeconds = 8.0f;

private:
    // Tells the player, once, that their save was damaged and what was loaded instead.
    void ShowSaveNotice();
};
