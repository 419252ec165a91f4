#pragma once
// The dialog that ends a life of the car. Opening it shows the run's figures, writes the run
// into the progress record, saves it and reports to game services; then the player continues
// for gold (at most three times a run, 300, 600, 900), takes an advert for 50 gold once per
// play scene, restarts, or goes back to the main menu.
#include <cstdint>

#include "engine/core/GameObject.h"
#include "ui/play/UIDialogBase.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class UICardRows;
class UIShowText;

class UIResultDlg : public UIDialog {
public:
    engine::Ref<engine::Button> btnMain;       // back to the main menu
    engine::Ref<engine::Button> btnReStart;    // new run
    engine::Ref<engine::Text> textBestScore;   // optional: best score, 1234m
    engine::Ref<engine::Button> btnShowAds;    // advert for gold
    engine::Ref<engine::Button> btnConStart;   // continue for gold
    engine::Ref<engine::Text> textGold;        // gold picked up in this play scene
    engine::Ref<engine::Text> totalGold;       // the wallet
    engine::Ref<engine::Text> killMonster;     // monsters killed in this play scene
    engine::Ref<engine::Text> score;           // distance of the run, 1234m
    engine::Ref<engine::Text> textConCost;     // price of the next continue
    // Optional: closes the card up around the continue or the advert offer once it is hidden.
    engine::Ref<UICardRows> rows;
    // Optional: the advert offer's label, which says the advert is loading while none is ready.
    engine::Ref<UIShowText> textShowAds;

    static constexpr std::int64_t kAdvertGold = 50;
    static constexpr std::int32_t kTextAdvertOffer = 208;
    static constexpr std::int32_t kTextAdvertLoading = 1020;
    // Seconds between advert requests while none is ready and none is on its way.
    static constexpr float kAdvertRetrySeconds = 3.0f;
    static constexpr std::int32_t kMaxPlayCountForContinue = 4;

    // Price of the next continue: playCount x 300, in 64 bits.
    static std::int64_t ContinuePrice();
    // A continue is still on offer this run (the fourth death has none).
    static bool ContinueOffered();

    void Awake() override;
    void Open() override;
    void Update() override;

    void OnClick_Menu();
    void OnClick_Start();
    void OnClick_ShowAds();
    void OnClick_ConStart();
    void OnEvent_menu();
    void OnEvent_Play();

    // A restart or the menu started the fade: every button stays dead until the scene goes.
    bool isLeaving() const { return m_leaving; }

    // Headless-run counters over the whole process (the summary line).
    struct Stats {
        std::int64_t continues = 0;
        std::int64_t restarts = 0;
        std::int64_t adverts = 0;
    };
    static Stats& stats();

private:
    void RecordRun();
    void RefreshButtons();
    // Keeps an advert on its way while the offer waits for one, and says which it is.
    void FollowAdvert();
    void Leave(void (UIResultDlg::*onCovered)());

    // What of this play scene's gold and kills the lifetime counters already hold: each opening
    // adds only what came since the last one.
    std::int32_t m_countedGold = 0;
    std::int32_t m_countedKills = 0;
    bool m_leaving = false;
    // The advert pays once per play scene; the hidden button alone would not stop a second call.
    bool m_advertUsed = false;
    float m_advertRetryIn = 0.0f;
};
