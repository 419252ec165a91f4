#include "scenes/StateHashSources.h"

#include <memory>

#include "data/progress/GameInfoMgr.h"
#include "engine/loop/StateHash.h"
#include "game/CarLogic.h"
#include "game/GameBaseMgr.h"
#include "services/ads/SimulatedAdNetwork.h"
#include "ui/play/UIPlayDlg.h"

namespace scene {

namespace {

using engine::Hash64;

void AddRun(Hash64& h) {
    const UIPlayDlg* dlg = UIPlayDlg::instance();
    h.Bool(dlg != nullptr);
    if (!dlg) return;
    const RunState& r = dlg->run();
    h.U64(r.car ? r.car->gameObject()->creationNumber() : 0);
    h.Bool(r.isDeath);
    h.F32(r.m_turbo_time);
    h.I32(r.m_turbo);
    h.Bool(r.m_isturbo);
    h.I32(r.m_haveMissileCount);
    h.I32(r.gold);
    h.I32(r.killMonster);
    h.I64(r.score);
    h.Bool(r.m_isAddspeed);
    h.Bool(r.m_isMinSpeed);
    h.Bool(r.m_isKeyInverse);
    h.I64(r.scorealarm);
    h.Bool(r.isDialogOpen());
    h.Bool(r.isCounting());
}

void AddList(Hash64& h, const std::vector<std::int32_t>& list) {
    h.U64(list.size());
    for (std::int32_t v : list) h.I32(v);
}

// The record as the game holds it, saved or not: the wallet is its gold.
void AddRecord(Hash64& h) {
    const GameDataManagement& d = GameInfoMgr::Instance()->gameData;
    h.I64(d.m_gold);
    h.I64(d.m_cash);
    h.I64(d.m_score);
    h.I32(d.carIndex);
    h.I32(d.userIndex);
    h.I64(d.kill_monster);
    h.I64(d.collect_gold);
    h.I64(d.kill_car);
    AddList(h, d.carList);
    AddList(h, d.userList);
}

void AddPlayCount(Hash64& h) {
    const GameBaseMgr* base = GameBaseMgr::existing();
    h.I32(base ? base->playCount : -1);
}

void AddAdverts(Hash64& h) {
    const auto sim = std::dynamic_pointer_cast<adsdk::SimulatedAdNetwork>(adsdk::InstalledNetwork());
    h.Bool(sim != nullptr);
    if (!sim) return;
    for (std::uint32_t word : sim->randomState().s) h.U32(word);
}

}  // namespace

void AddStateHashSources() {
    engine::statehash::SetSource("run", &AddRun);
    engine::statehash::SetSource("record", &AddRecord);
    engine::statehash::SetSource("play_count", &AddPlayCount);
    engine::statehash::SetSource("adverts", &AddAdverts);
}

}  // namespace scene
