#include "ui/menu/MenuAutopilot.h"

#include <memory>

#include "data/GameInfoMgr.h"
#include "engine/input/Autopilot.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/menu/UIMainDlg.h"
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
        UIMainDlg* menu = UIMainDlg::instance.get();
        if (!menu || (menu->fade && menu->fade->isOpen())) return;
        if (m_wait > 0) {
            --m_wait;
            return;
        }
        m_wait = kSettleTicks;
        if (!menu->IsBare()) {
            cmd.Press(engine::Key::Escape);  // whatever is open, back out of it
            return;
        }
        if (menu->btnAds && menu->btnAds->gameObject()->activeSelf() && m_tap.Begin(menu->btnAds.get()))
            return m_tap.Fill(cmd);
        if (m_tap.Begin(menu->btnStart.get())) m_tap.Fill(cmd);
    }

private:
    static constexpr int kSettleTicks = 20;
    Tapper m_tap;
    int m_wait = kSettleTicks;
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
