/*
 * Turns the cloud backend's scores and achievement states into rows for the menu's two boards.
 * Attach registers a single opener, which looks up the current menu and backend on each call and
 * does nothing if either, or the dialog it needs, is absent. Achievement rows mix two sources:
 * step counts come from the backend, while the other goals are measured against the player's
 * record.
 */
#include "ui/menu/MenuBoards.h"

#include <ctime>
#include <memory>
#include <string>

#include "data/progress/GameInfoMgr.h"
#include "framework/MathUtil.h"
#include "game/Define.h"
#include "services/cloud/CloudMgr.h"
#include "services/cloud/LocalCloud.h"
#include "ui/menu/UIBoardDlgs.h"
#include "ui/menu/UIMainDlg.h"

namespace {

// The date is in UTC, so it can differ from the player's local day. A time that cannot be
// converted gives an empty string.
std::string DateOf(std::int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    if (!gmtime_r(&t, &tm)) return {};
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &tm);
    return text;
}

// The plain unlocks report only "done" to the backend; the way there is the record's, so a
// player sees how far each one is.
struct Goal {
    std::int64_t have, need;
};
// The position is the index in CloudMgr's achievement list, so these cases must stay in the same
// order as that list.
Goal GoalOf(std::size_t position) {
    const GameDataManagement& r = GameInfoMgr::Instance()->gameData;
    switch (position) {
        case 0: return {r.kill_monster, Define::achievement_kill_monster};
        case 1: return {r.collect_gold, Define::achievement_collect_gold};
        case 2: return {r.getScore(), Define::achievement_score - 1};
        case 3: return {r.GetHaveCar(), Define::achievement_buy_car - 1};
        case 4: return {r.GetHaveUser(), Define::achievement_buy_user};
        default: return {0, LocalCloud::kBombSquadSteps};  // before the first step is reported
    }
}

// A null state is allowed: the entry is then locked and its progress comes from the record alone.
AchievementEntry EntryOf(std::size_t position, const CloudAchievementState* a) {
    AchievementEntry e;
    e.position = static_cast<int>(position);
    e.unlocked = a && a->percent >= 100.0f;
    // The check on totalSteps also keeps the division below from dividing by zero.
    if (a && a->incremental && a->totalSteps > 0) {
        e.progress = static_cast<double>(a->steps) / a->totalSteps;
        e.progressText = std::to_string(a->steps) + " / " + std::to_string(a->totalSteps);
        return e;
    }
    Goal g = GoalOf(position);
    // An unlocked goal shows as full even if the record says less, and a record past the goal is
    // capped: 120 of 100 reads as 100 of 100.
    if (e.unlocked || g.have > g.need) g.have = g.need;
    e.progress = static_cast<double>(g.have) / static_cast<double>(g.need);
    e.progressText = MathUtil::GetGoldString(g.have) + " / " + MathUtil::GetGoldString(g.need);
    return e;
}

class MenuScreens : public CloudScreenOpener {
public:
    void OpenLeaderboard(const std::string& board) override {
        UIMainDlg* menu = UIMainDlg::instance.get();
        CloudBase* cloud = CloudMgr::Instance()->getCloudBase();
        if (!menu || !menu->rankDlg || !cloud) return;
        std::vector<RankEntry> rows;
        for (const CloudScoreEntry& s : cloud->ReadLeaderboard(board, menu_boards::kRankLines))
            rows.push_back({s.score, DateOf(s.date)});
        menu->rankDlg->Show(std::move(rows));
    }

    void OpenAchievements() override {
        UIMainDlg* menu = UIMainDlg::instance.get();
        CloudBase* cloud = CloudMgr::Instance()->getCloudBase();
        if (!menu || !menu->achievementDlg || !cloud) return;
        const auto& ids = CloudMgr::Instance()->m_achievementList;
        const std::vector<CloudAchievementState> states = cloud->ReadAchievements();
        std::vector<AchievementEntry> rows;
        // Goes by our own list, not the backend's answer, so an achievement the backend does not
        // return still gets a row, and each index matches the position GoalOf expects.
        for (std::size_t i = 0; i < ids.size(); ++i) {
            const CloudAchievementState* state = nullptr;
            for (const CloudAchievementState& a : states)
                if (a.id == ids[i]) state = &a;
            rows.push_back(EntryOf(i, state));
        }
        menu->achievementDlg->Show(std::move(rows));
    }
};

}  // namespace

namespace menu_boards {

void Attach(UIMainDlg* /*menu*/) {
    // One opener for the process: it always speaks to the menu of the moment.
    if (!CloudMgr::getScreenOpener()) CloudMgr::SetScreenOpener(std::make_shared<MenuScreens>());
}

}  // namespace menu_boards
