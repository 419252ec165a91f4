#include "services/cloud/LocalCloud.h"

#include <chrono>
#include <utility>

#include "data/storage/DamageReport.h"
#include "data/storage/KeptCopies.h"
#include "engine/app/Application.h"
#include "services/ServiceSettings.h"
#include "services/cloud/CloudDatabase.h"
#include "services/cloud/CloudMgr.h"

namespace {

SignInOutcome& outcomeSlot() {
    static SignInOutcome outcome = SignInOutcome::Success;
    return outcome;
}

std::function<std::int64_t()>& clockSlot() {
    static std::function<std::int64_t()> clock;
    return clock;
}

void Finish(const CloudDone& done, bool ok) {
    // Callers may leave the callback out, and calling an empty std::function throws.
    if (done) done(ok);
}

std::string BoardId() {
    if (CloudMgr* mgr = CloudMgr::existing()) return mgr->rankIdx;
    return services::ServiceSettings::Current().leaderboard;
}

constexpr const char* kDefaultPlayerName = "Player";

}  // namespace

LocalCloud::~LocalCloud() = default;

void LocalCloud::SetSignInOutcome(SignInOutcome outcome) { outcomeSlot() = outcome; }

void LocalCloud::SetClock(std::function<std::int64_t()> now) { clockSlot() = std::move(now); }

std::int64_t LocalCloud::Now() const {
    if (clockSlot()) return clockSlot()();
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

// A store that is not one (damaged, cut short, overwritten) would keep the boards off for
// good: it is kept aside with its journal files, like a damaged save, and a fresh one begins.
// The record's best score and earned achievements are reported again at the next result.
std::unique_ptr<CloudDatabase> LocalCloud::OpenOrStartAfresh() {
    CloudDatabase::OpenFailure why = CloudDatabase::OpenFailure::None;
    auto db = CloudDatabase::Open(m_path, &why);
    if (db || why != CloudDatabase::OpenFailure::Damaged) {
        if (why == CloudDatabase::OpenFailure::Busy)
            tldata::damage::Say(m_path.filename().string() + " cannot be opened now; the boards wait for the next report");
        return db;
    }
    try {
        const auto kept = tldata::keptcopies::MoveAside(m_path, m_path);
        for (const char* journal : {"-wal", "-shm"}) {
            std::filesystem::path side = m_path;
            side += journal;
            std::filesystem::path keptSide = kept;
            keptSide += journal;
            std::error_code ec;
            if (std::filesystem::exists(side, ec)) std::filesystem::rename(side, keptSide, ec);
        }
        tldata::damage::Say(m_path.filename().string() + " was damaged; it is kept as " + kept.filename().string() +
                            " and the boards start again");
    } catch (const std::exception& e) {
        tldata::damage::Say(m_path.filename().string() + " was damaged and cannot be set aside: " + e.what());
        return nullptr;
    }
    return CloudDatabase::Open(m_path);
}

void LocalCloud::Init() {
    if (m_db) return;
    if (m_path.empty()) m_path = engine::Application::persistentDataPath() / kFileName;
    m_db = OpenOrStartAfresh();
    if (!m_db) return;
    const auto& ids = services::ServiceSettings::Current().achievements;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const bool incremental = i + 1 == ids.size();
        m_db->DefineAchievement(ids[i], incremental, incremental ? kBombSquadSteps : 0);
    }
}

void LocalCloud::Login() {
    m_loginWanted = outcomeSlot() == SignInOutcome::Success;
    bool ok = false;
    if (m_db && outcomeSlot() == SignInOutcome::Success) {
        if (auto name = m_db->EnsurePlayer(kDefaultPlayerName)) {
            m_player = *name;
            ok = true;
        }
    }
    m_signedIn = ok;
    Receive(ok);
}

void LocalCloud::Receive(bool) {}

bool LocalCloud::Ready() {
    // A store that was locked at start-up is tried again at each report.
    if (!m_db && m_loginWanted) {
        Init();
        if (m_db) Login();
    }
    return m_db && m_signedIn && !m_offline;
}

void LocalCloud::ShowRanking() {
    if (!m_signedIn) return;
    if (CloudScreenOpener* opener = CloudMgr::getScreenOpener()) opener->OpenLeaderboard(BoardId());
}

void LocalCloud::ShowAchievement() {
    if (!m_signedIn) return;
    if (CloudScreenOpener* opener = CloudMgr::getScreenOpener()) opener->OpenAchievements();
}

void LocalCloud::SetScore(std::int64_t _score, CloudDone done) {
    // Ready comes first in the && chain, which keeps a null m_db from being dereferenced.
    Finish(done, Ready() && m_db->AddScore(BoardId(), m_player, _score, Now()));
}

void LocalCloud::SetAchievement(const std::string& _achievement, float _percent, CloudDone done) {
    Finish(done, Ready() && m_db->SetProgress(_achievement, _percent, Now()));
}

void LocalCloud::SetAchievement_step(const std::string& _achievement, std::int32_t _step, CloudDone done) {
    Finish(done, Ready() && m_db->AddSteps(_achievement, _step, Now()));
}

float LocalCloud::GetAchievement(const std::string& _achievement) {
    // Offline mode is not tested here: it blocks reports, while stored progress can still be read.
    if (!m_db || !m_signedIn) return 0.0f;
    return m_db->Progress(_achievement).value_or(0.0f);
}

std::vector<CloudScoreEntry> LocalCloud::ReadLeaderboard(const std::string& _board, int _limit) {
    if (!m_db || !m_signedIn) return {};
    return m_db->TopScores(_board, _limit);
}

std::vector<CloudAchievementState> LocalCloud::ReadAchievements() {
    if (!m_db || !m_signedIn) return {};
    return m_db->Achievements();
}
