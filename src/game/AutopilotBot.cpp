#include "game/AutopilotBot.h"

#include <cstdlib>

#include "engine/input/Autopilot.h"
#include "game/CarLogic.h"
#include "game/GameBaseMgr.h"
#include "ui/play/UIDialog.h"
#include "ui/play/UIPlayDlg.h"

using engine::Key;

AutopilotBot::AutopilotBot(std::uint64_t seed) : m_random(seed) { m_cooldown = m_random.Range(30, 90); }

AutopilotBot::HazardTest& AutopilotBot::hazardTest() {
    static HazardTest test;
    return test;
}

void AutopilotBot::InstallForScene() {
    // One draw from the shared source, so the seed of a run decides the bot too.
    const auto seed = static_cast<std::uint64_t>(engine::Random::Range(0, 1 << 30));
    auto bot = std::make_shared<AutopilotBot>(seed);
    engine::Autopilot::Set([bot](engine::InputCommand& cmd) { bot->Fill(cmd); });
}

int AutopilotBot::PickLane(int lane) {
    const int lanes = GameBaseMgr::Instance()->getMaxLine();
    const HazardTest& blocked = hazardTest();
    if (blocked) {
        if (!blocked(lane, 14.0f)) return lane;
        // Nearest free lane, the nearer side first; stay if every lane is blocked.
        for (int step = 1; step < lanes; ++step) {
            const int first = m_random.Range(0, 2) == 0 ? -step : step;
            for (int d : {first, -first}) {
                const int l = lane + d;
                if (l >= 0 && l < lanes && !blocked(l, 14.0f)) return l;
            }
        }
        return lane;
    }
    if (--m_cooldown > 0) return lane;
    m_cooldown = m_random.Range(40, 130);
    int target = lane + (m_random.Range(0, 2) == 0 ? -1 : 1);
    if (target < 0 || target >= lanes) target = lane + (lane == 0 ? 1 : -1);
    return target;
}

void AutopilotBot::Fill(engine::InputCommand& cmd) {
    UIPlayDlg* dlg = UIPlayDlg::instance();
    if (!dlg || !dlg->car) return;
    if (dlg->tutorial && dlg->tutorial->isOpen()) {
        cmd.Press(Key::Escape);  // the back key closes the first-run help
        return;
    }
    if (dlg->IsPause()) return;

    CarLogic& car = *dlg->car;
    const int lane = car.getIndex();
    // Inverted keys swap what the buttons do; the bot, like a player, presses the other one.
    const bool inverse = dlg->isKeyInverse();
    const int target = PickLane(lane);
    if (target < lane) cmd.Press(inverse ? Key::Right : Key::Left);
    if (target > lane) cmd.Press(inverse ? Key::Left : Key::Right);
    if (hazardTest() && dlg->missileCount() > 0 && hazardTest()(lane, 25.0f)) cmd.Press(Key::Space);
}
