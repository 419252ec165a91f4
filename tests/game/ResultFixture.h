#pragma once
// The play scene with an advert network the test controls and helpers to die, to press the
// result dialog's buttons and to read the progress record back from its file.
#include <memory>

#include "PlayFixture.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Text.h"
#include "services/ads/AdSdk.h"
#include "services/cloud/CloudMgr.h"
#include "ui/play/UIResultDlg.h"

// An advert network whose interstitial is ready whenever `fill` says so; rewarded videos and
// banners never load. Events are raised at once, on the calling thread.
class TestAdNetwork : public adsdk::AdNetwork {
public:
    bool fill = true;
    int shows = 0;

    void Initialize(const std::string&) override {}
    std::shared_ptr<adsdk::InterstitialAd> CreateInterstitial(const std::string&, adsdk::InterstitialEvents e) override {
        return std::make_shared<Interstitial>(*this, std::move(e));
    }
    std::shared_ptr<adsdk::RewardedAd> CreateRewarded(const std::string&, adsdk::RewardedEvents e) override {
        return std::make_shared<Rewarded>(std::move(e));
    }
    std::shared_ptr<adsdk::BannerView> CreateBanner(const std::string&, adsdk::AdSize, adsdk::AdPosition,
                                                    adsdk::BannerEvents) override {
        return nullptr;
    }

private:
    struct Interstitial : adsdk::InterstitialAd {
        Interstitial(TestAdNetwork& n, adsdk::InterstitialEvents e) : net(n), events(std::move(e)) {}
        TestAdNetwork& net;
        adsdk::InterstitialEvents events;
        bool loaded = false;
        void Load(const adsdk::AdRequest&) override {
            loaded = net.fill;
            if (auto& ev = loaded ? events.OnAdLoaded : events.OnAdFailedToLoad) ev();
        }
        bool IsLoaded() const override { return loaded; }
        void Show() override {
            loaded = false;
            ++net.shows;
            if (events.OnAdOpening) events.OnAdOpening();
            if (events.OnAdClosed) events.OnAdClosed();
        }
        void Destroy() override {}
    };
    struct Rewarded : adsdk::RewardedAd {
        explicit Rewarded(adsdk::RewardedEvents e) : events(std::move(e)) {}
        adsdk::RewardedEvents events;
        void Load(const adsdk::AdRequest&) override {
            if (events.OnAdFailedToLoad) events.OnAdFailedToLoad();
        }
        bool IsLoaded() const override { return false; }
        void Show() override {}
    };
};

class ResultTest : public PlayTest {
protected:
    std::shared_ptr<TestAdNetwork> ads = std::make_shared<TestAdNetwork>();

    void SetUp() override {
        PlayTest::SetUp();
        adsdk::InstallNetwork(ads);
    }
    void TearDown() override {
        PlayTest::TearDown();
        adsdk::InstallNetwork(nullptr);
        engine::SceneManager::Unregister(GameBaseMgr::kMainScene);
    }

    // A run that starts as a restart or a run from the menu does: the first death prices 300.
    void Start(std::int64_t wallet) {
        record().SetGold(wallet);
        GameBaseMgr::Instance()->playCount = 1;
        Build();
        Tick();
    }
    UIResultDlg& result() { return *dlg().resultDlg; }
    // Crash now, then run the slow motion until the dialog opens.
    void DieUntilOpen() {
        dlg().SetDeath();
        for (int i = 0; i < 60 * 4 && !result().isOpen(); ++i) Tick();
        ASSERT_TRUE(result().isOpen());
    }
    // ... and on until it takes presses, as a player reads it first.
    void Die() {
        DieUntilOpen();
        auto* scope = result().GetComponent<engine::FocusScope>();
        for (int i = 0; i < 60 && !scope->acceptsInput(); ++i) Tick();
        ASSERT_TRUE(scope->acceptsInput());
    }
    static std::string LabelOf(const engine::Ref<engine::Text>& t) { return t ? t->text() : "<none>"; }
    static bool Live(const engine::Ref<engine::Button>& b) {
        return b && b->isActiveAndEnabled() && b->interactable();
    }
    // The record as the file holds it.
    static GameDataManagement Saved() {
        GameDataManagement fresh;
        fresh.Load();
        return fresh;
    }
    engine::Selectable* Focused() { return result().GetComponent<engine::FocusScope>()->focused(); }
};
