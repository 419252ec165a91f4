#include "ui/menu/MenuAutopilot.h"

#include <memory>
#include <string>

#include "data/progress/GameInfoMgr.h"
#include "engine/app/RunSummary.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Autopilot.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/RectTransform.h"
#include "game/Define.h"
#include "game/GameBaseMgr.h"
#include "services/ads/AdsMgr.h"
#include "ui/ads/UIAdView.h"
#include "ui/menu/UIAdsButton.h"
#include "ui/menu/UIMainDlg.h"
#include "ui/menu/UIShopDlg.h"
#include "ui/play/UIFade.h"
#include "ui/play/UIPlayDlg.h"
#include "ui/play/UIResultDlg.h"

namespace menu_autopilot {

bool Tapper::Begin(const engine::Selectable* target) {
    if (!target || !target->isActiveAndEnabled() || !target->interactable()) return false;
    if (!engine::FocusScope::AcceptsInputFor(*target)) return false;  // its dialog would swallow the tap
    const auto* rt = target->GetComponent<engine::RectTransform>();
    engine::Canvas* canvas = rt ? rt->canvas() : nullptr;
    if (!canvas) return false;
    const engine::UiRect r = rt->canvasRect();
    // Canvas units (y up) to the reference pixels the input layer reports (y down).
    m_x = r.x + r.w * 0.5f;
    m_y = canvas->size().y - (r.y + r.h * 0.5f);
    m_phase = 1;
    return true;
}

void Tapper::Fill(engine::InputCommand& cmd) {
    if (m_phase == 0) return;
    cmd.pointerX = m_x;
    cmd.pointerY = m_y;
    if (m_phase == 1) {
        cmd.pointerDown = true;
        cmd.pointerPressed = true;
        m_phase = 2;
    } else {
        cmd.pointerReleased = true;
        m_phase = 0;
    }
}

namespace {

GameDataManagement& record() { return GameInfoMgr::Instance()->gameData; }

// The session's gold, from what each part of the game says it did.
struct Ledger {
    std::int64_t collected = 0;  // picked up on the road, play scenes that have ended
    std::int64_t sceneGold = 0;  // the current play scene's so far
    std::int64_t adverts = 0;
    std::int64_t shop = 0;
    std::int64_t continues = 0;
    std::int64_t rewardsSeen = 0;
    std::int64_t resultAdvertsSeen = 0;

    void Watch() {
        if (UIPlayDlg* dlg = UIPlayDlg::instance()) sceneGold = dlg->gold;
        if (AdsMgr* ads = AdsMgr::existing(); ads && ads->getRewardsPaid() > rewardsSeen) {
            adverts += static_cast<std::int64_t>(ads->rewardValue) * (ads->getRewardsPaid() - rewardsSeen);
            rewardsSeen = ads->getRewardsPaid();
        }
        // The result dialog's advert pays its gold itself, when the advert shows.
        if (const std::int64_t shown = UIResultDlg::stats().adverts; shown > resultAdvertsSeen) {
            adverts += UIResultDlg::kAdvertGold * (shown - resultAdvertsSeen);
            resultAdvertsSeen = shown;
        }
    }
    void SceneEnded() {
        collected += sceneGold;
        sceneGold = 0;
    }
    void Publish() const {
        engine::RunSummary::Set("gold_collected", collected + sceneGold);
        engine::RunSummary::Set("gold_adverts", adverts);
        engine::RunSummary::Set("gold_shop", shop);
        engine::RunSummary::Set("gold_continues", continues);
    }
};

// A purchase the bot asked for, counted once the game shows it happened.
struct Pending {
    std::int64_t price = 0;
    std::int32_t item = -1;
};

class SessionBot {
public:
    void Fill(engine::InputCommand& cmd) {
        m_ledger.Watch();
        Settle();
        if (m_tap.busy()) return m_tap.Fill(cmd);
        if (WatchAdvert(cmd)) return;
        const std::string& scene = engine::SceneManager::activeSceneName();
        if (scene == GameBaseMgr::kMainScene) return Menu(cmd);
        if (scene == GameBaseMgr::kPlayScene) return Play(cmd);
    }

    void SceneLoaded(const std::string& name) {
        if (m_inPlay) m_ledger.SceneEnded();
        m_inPlay = name == GameBaseMgr::kPlayScene;
        m_wait = kSettleTicks;
        m_bought = -1;
        if (name == GameBaseMgr::kMainScene) m_runs = 0;
        if (m_inPlay) ++m_runs;
    }

    // The play scene's road bot, installed as that scene was built.
    engine::Autopilot::Fn roadBot;
    const Ledger& ledger() const { return m_ledger; }

private:
    static constexpr int kSettleTicks = 20;

    bool Waiting() {
        if (m_wait > 0) {
            --m_wait;
            return true;
        }
        m_wait = kSettleTicks;
        return false;
    }

    void Settle() {
        if (m_pending.item >= 0 && record().IsHaveCar(m_pending.item)) {
            m_ledger.shop += m_pending.price;
            m_pending.item = -1;
        }
        // A continue has just been paid: the play counter moved on past the price it had.
        const std::int64_t continues = UIResultDlg::stats().continues;
        if (continues > m_continuesSeen) {
            m_ledger.continues += (GameBaseMgr::Instance()->playCount - 1) * Define::restart_gold;
            m_continuesSeen = continues;
        }
    }

    // An advert on screen: watch it to the end, as the reward asks, then close it.
    bool WatchAdvert(engine::InputCommand& cmd) {
        UIAdView* view = UIAdView::existing();
        if (!view || !view->isShowing()) return false;
        if (view->watchedToEnd() && m_tap.Begin(view->btnClose.get())) m_tap.Fill(cmd);
        return true;
    }

    void Menu(engine::InputCommand& cmd) {
        UIMainDlg* menu = UIMainDlg::instance.get();
        if (!menu || (menu->fade && menu->fade->isOpen()) || Waiting()) return;
        UIShopDlg* shop = menu->shopDlg.get();
        if (shop && shop->isOpen()) return Shop(*shop, cmd);
        if (!menu->IsBare()) {
            cmd.Press(engine::Key::Escape);  // whatever is open, back out of it
            return;
        }
        // Pressed while the video loads: the press is kept, so wait for the video it brings.
        if (menu->adsOffer && menu->adsOffer->state() == UIAdsButton::eSTATE::WAITING) return;
        if (menu->btnAds && menu->btnAds->gameObject()->activeSelf() && m_tap.Begin(menu->btnAds.get()))
            return m_tap.Fill(cmd);
        if (shop && CheapestAffordableCar(*shop) >= 0 && m_tap.Begin(menu->btnShop.get())) return m_tap.Fill(cmd);
        if (m_tap.Begin(menu->btnStart.get())) m_tap.Fill(cmd);
    }

    // The car not yet owned with the lowest price the wallet covers, or -1.
    static std::int32_t CheapestAffordableCar(const UIShopDlg& shop) {
        const std::int64_t gold = record().getGold();
        std::int32_t best = -1;
        for (std::int32_t i = 0; i < shop.itemCount(); ++i)
            if (!shop.IsOwned(i) && shop.Price(i) <= gold && (best < 0 || shop.Price(i) < shop.Price(best))) best = i;
        return best;
    }

    // In the car shop: slide to the car, buy it, and start a run in it. Nothing left to buy
    // there: back to the menu.
    void Shop(UIShopDlg& shop, engine::InputCommand& cmd) {
        if (shop.state() != UIShopDlg::eSTATE::IDLE) return;
        if (m_bought >= 0 && shop.index() == m_bought && shop.IsOwned(m_bought)) {
            if (m_tap.Begin(shop.btnStart.get())) m_tap.Fill(cmd);
            return;
        }
        const std::int32_t target = CheapestAffordableCar(shop);
        if (target < 0) {
            cmd.Press(engine::Key::Escape);
            return;
        }
        if (shop.index() != target) {
            if (m_tap.Begin(target < shop.index() ? shop.left.get() : shop.right.get())) m_tap.Fill(cmd);
            return;
        }
        if (m_tap.Begin(shop.btnBuy.get())) {
            m_bought = target;
            m_pending.item = target;
            m_pending.price = shop.Price(target);
            m_tap.Fill(cmd);
        }
    }

    // The road and the result dialog are the play scene's own bot's; this one only ends the
    // visit: once a few runs are over and no continue is to be had, back to the menu.
    void Play(engine::InputCommand& cmd) {
        UIPlayDlg* dlg = UIPlayDlg::instance();
        UIResultDlg* result = dlg ? dlg->resultDlg.get() : nullptr;
        const bool resultUp = result && result->isOpen() && !result->isLeaving() && !UIAdView::BlocksInput();
        if (resultUp && m_runs >= kRunsPerMenuVisit && !Usable(result->btnConStart.get())) {
            if (!Waiting() && m_tap.Begin(result->btnMain.get())) m_tap.Fill(cmd);
            return;
        }
        if (roadBot) roadBot(cmd);
    }

    static bool Usable(const engine::Selectable* s) {
        return s && s->isActiveAndEnabled() && s->interactable();
    }

    Tapper m_tap;
    Ledger m_ledger;
    Pending m_pending;
    int m_wait = kSettleTicks;
    int m_runs = 0;  // runs started since the menu
    std::int64_t m_continuesSeen = 0;
    std::int32_t m_bought = -1;
    bool m_inPlay = false;
};

}  // namespace

void Install() {
    static std::shared_ptr<SessionBot> bot;
    if (bot) return;
    bot = std::make_shared<SessionBot>();
    auto drive = [b = bot](engine::InputCommand& cmd) { b->Fill(cmd); };
    engine::Autopilot::Set(drive);
    auto mine = std::make_shared<unsigned>(engine::Autopilot::generation());
    engine::SceneManager::AddSceneLoadedListener([b = bot, drive, mine](const std::string& name) {
        // A scene that installs a bot of its own (the play scene's road bot) while it is built
        // gets it driven under this one.
        if (engine::Autopilot::generation() != *mine) {
            b->roadBot = engine::Autopilot::current();
            engine::Autopilot::Set(drive);
            *mine = engine::Autopilot::generation();
        } else if (name != GameBaseMgr::kPlayScene) {
            b->roadBot = nullptr;
        }
        b->SceneLoaded(name);
    });
    engine::RunSummary::AddFinisher([b = bot] { b->ledger().Publish(); });
}

}  // namespace menu_autopilot
