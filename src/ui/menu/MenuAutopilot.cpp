#include "ui/menu/MenuAutopilot.h"

#include <memory>

#include "data/progress/GameInfoMgr.h"
#include "engine/input/Autopilot.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/ads/UIAdView.h"
#include "ui/menu/UIMainDlg.h"
#include "ui/menu/UIShopDlg.h"
#include "ui/play/UIFade.h"

namespace menu_autopilot {

bool Tapper::Begin(const engine::Selectable* target) {
    if (!target || !target->isActiveAndEnabled() || !target->interactable()) return false;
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

// What the bot does on the main menu, one step at a time; each step waits for the screen
// to settle before it looks again.
class MenuBot {
public:
    void Fill(engine::InputCommand& cmd) {
        if (m_tap.busy()) return m_tap.Fill(cmd);
        if (WatchAdvert(cmd)) return;
        UIMainDlg* menu = UIMainDlg::instance.get();
        if (!menu || (menu->fade && menu->fade->isOpen())) return;
        if (m_wait > 0) {
            --m_wait;
            return;
        }
        m_wait = kSettleTicks;
        UIShopDlg* shop = menu->shopDlg.get();
        if (shop && shop->isOpen()) return Shop(*shop, cmd);
        if (!menu->IsBare()) {
            cmd.Press(engine::Key::Escape);  // whatever is open, back out of it
            return;
        }
        if (menu->btnAds && menu->btnAds->gameObject()->activeSelf() && m_tap.Begin(menu->btnAds.get()))
            return m_tap.Fill(cmd);
        if (shop && CheapestAffordableCar(*shop) >= 0 && m_tap.Begin(menu->btnShop.get())) return m_tap.Fill(cmd);
        if (m_tap.Begin(menu->btnStart.get())) m_tap.Fill(cmd);
    }

private:
    // The car not yet owned with the lowest price the wallet covers, or -1.
    static std::int32_t CheapestAffordableCar(const UIShopDlg& shop) {
        const std::int64_t gold = GameInfoMgr::Instance()->gameData.getGold();
        std::int32_t best = -1;
        for (std::int32_t i = 0; i < shop.itemCount(); ++i)
            if (!shop.IsOwned(i) && shop.Price(i) <= gold && (best < 0 || shop.Price(i) < shop.Price(best))) best = i;
        return best;
    }

    // In the car shop: slide to the car, buy it, and start a run in it. Nothing left to buy
    // there: back to the menu.
    void Shop(UIShopDlg& shop, engine::InputCommand& cmd) {
        if (shop.state() != UIShopDlg::eSTATE::IDLE) return;
        if (m_bought >= 0) {
            if (shop.index() == m_bought && m_tap.Begin(shop.btnStart.get())) {
                m_bought = -1;
                return m_tap.Fill(cmd);
            }
        }
        const std::int32_t target = m_bought >= 0 ? m_bought : CheapestAffordableCar(shop);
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
            m_tap.Fill(cmd);
        }
    }

    // An advert on screen: watch it to the end, as the reward asks, then close it.
    bool WatchAdvert(engine::InputCommand& cmd) {
        UIAdView* view = UIAdView::existing();
        if (!view || !view->isShowing()) return false;
        if (view->watchedToEnd() && m_tap.Begin(view->btnClose.get())) m_tap.Fill(cmd);
        return true;
    }

    static constexpr int kSettleTicks = 20;
    Tapper m_tap;
    int m_wait = kSettleTicks;
    std::int32_t m_bought = -1;  // bought this visit; started from the shop next
};

}  // namespace

void InstallForIntro() {
    engine::Autopilot::Set([](engine::InputCommand&) {});
}

void InstallForMenu() {
    auto bot = std::make_shared<MenuBot>();
    engine::Autopilot::Set([bot](engine::InputCommand& cmd) { bot->Fill(cmd); });
}

}  // namespace menu_autopilot
