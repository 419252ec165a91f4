// Game services on the local backend: what GameResult reports from the progress record, what
// lands in the database, and what the player sees signed in and signed out.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include <sqlite3.h>

#include "data/storage/KeptCopies.h"
#include "services/ServiceSettings.h"
#include "services/ServicesFixture.h"
#include "services/cloud/CloudDatabase.h"
#include "services/cloud/CloudMgr.h"
#include "services/cloud/LocalCloud.h"

namespace {

// The position of each achievement in the manager's id list, in the settings and in the rows read
// back from the store. The tests index all three with it, so the order has to match theirs.
enum Position { kMonster, kGold, kScore, kCars, kCharacters, kBombSquad };

// Stands in for the game's screens and only notes which ones were asked for.
class Screens : public CloudScreenOpener {
public:
    void OpenLeaderboard(const std::string& board) override { boards.push_back(board); }
    void OpenAchievements() override { ++achievements; }
    std::vector<std::string> boards;
    int achievements = 0;
};

class CloudTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        LocalCloud::SetClock([this] { return now; });
        LocalCloud::SetSignInOutcome(SignInOutcome::Success);
        screens = std::make_shared<Screens>();
        CloudMgr::SetScreenOpener(screens);
    }
    void TearDown() override {
        LocalCloud::SetClock({});
        LocalCloud::SetSignInOutcome(SignInOutcome::Success);
        ServicesTest::TearDown();
    }
    // Start-up as the intro does it.
    CloudMgr* SignIn() {
        CloudMgr* mgr = CloudMgr::Instance();
        mgr->Init();
        mgr->Login();
        return mgr;
    }
    static LocalCloud& backend() { return *static_cast<LocalCloud*>(CloudMgr::Instance()->getCloudBase()); }
    static const CloudAchievementState& Achievement(Position p) {
        static std::vector<CloudAchievementState> rows;
        rows = backend().ReadAchievements();
        return rows.at(static_cast<std::size_t>(p));
    }
    static bool Unlocked(Position p) { return Achievement(p).percent >= 100.0f; }

    std::int64_t now = 1'766'000'000;
    std::shared_ptr<Screens> screens;
};

// Three runs score 500, 400 and 1800. The board must hold one row, with the last score and the
// time of the last report.
TEST_F(CloudTest, BestScoreReachesTheLeaderboardWithItsDate) {
    CloudMgr* mgr = SignIn();
    record().SetScore(500);
    mgr->GameResult();
    EXPECT_EQ(mgr->getQueuedActions(), 0u);
    now += 3600;
    record().SetScore(400);  // a worse score never replaces the best
    mgr->GameResult();
    now += 60;
    record().SetScore(1800);
    mgr->GameResult();

    const auto board = backend().ReadLeaderboard(mgr->rankIdx, 10);
    ASSERT_EQ(board.size(), 1u);
    EXPECT_EQ(board[0].rank, 1);
    EXPECT_EQ(board[0].player, "Player");
    EXPECT_EQ(board[0].score, 1800);
    EXPECT_EQ(board[0].date, now);
    EXPECT_TRUE(std::filesystem::exists(dir / LocalCloud::kFileName));
    // Checked while signed in, because SQLite normally deletes this journal when the last
    // connection closes.
    EXPECT_TRUE(std::filesystem::exists(dir / (std::string(LocalCloud::kFileName) + "-wal")))
        << "the database keeps a write-ahead journal";
}

TEST_F(CloudTest, ReportsSurviveAReopenOfTheDatabase) {
    SignIn();
    record().SetScore(2999);
    CloudMgr::Instance()->GameResult();
    // This drops the manager and its backend, so the second sign-in has only the file to read
    // from.
    engine::World::Get().Reset();  // the process ends

    CloudMgr* mgr = SignIn();
    EXPECT_EQ(backend().ReadLeaderboard(mgr->rankIdx, 10).at(0).score, 2999);
    EXPECT_TRUE(Unlocked(kScore));
    // A second connection to the same file, opened while the backend still uses it.
    auto db = CloudDatabase::Open(dir / LocalCloud::kFileName);
    ASSERT_TRUE(db);
    EXPECT_EQ(db->schemaVersion(), CloudDatabase::kSchemaVersion);
}

TEST_F(CloudTest, ReportsAreSyncedInFullWhateverTheBuildDefault) {
    SignIn();
    auto db = CloudDatabase::Open(dir / LocalCloud::kFileName);
    ASSERT_TRUE(db);
    EXPECT_EQ(db->synchronousLevel(), 2) << "PRAGMA synchronous = FULL";
}

// A damaged store never stops the game: it is kept aside, the boards start again and the
// record's best score lands at the next result. The progress record is never touched.
TEST_F(CloudTest, ADamagedStoreIsKeptAsideAndTheBoardsStartAgain) {
    record().SetScore(3000);
    record().Save();
    const std::filesystem::path save = dir / "gamedata.bytes";
    const auto saveBytes = [&] {
        std::ifstream in(save, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string savedBefore = saveBytes();
    const std::filesystem::path store = dir / LocalCloud::kFileName;

    SignIn();
    record().SetScore(10);
    CloudMgr::Instance()->GameResult();
    engine::World::Get().Reset();
    std::string good;
    {
        std::ifstream in(store, std::ios::binary);
        good.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_GT(good.size(), 1024u);

    const std::pair<const char*, std::string> damages[] = {
        {"words", "this is not a database, and it is longer than a header"},
        {"cut short", good.substr(0, good.size() / 2 + 100)},
        {"random", std::string(4096, '\x5a')},
        {"header only", good.substr(0, 100)},
    };
    for (const auto& [what, bytes] : damages) {
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            if (entry.path().filename().string().rfind("cloud.db", 0) == 0) std::filesystem::remove_all(entry.path());
        std::ofstream(store, std::ios::binary) << bytes;
        std::ofstream(dir / "cloud.db-wal", std::ios::binary) << "a damaged journal";
        CloudMgr* mgr = SignIn();
        EXPECT_TRUE(backend().IsLogin()) << what;
        record().SetScore(3000);
        mgr->GameResult();
        const auto board = backend().ReadLeaderboard(mgr->rankIdx, 10);
        ASSERT_EQ(board.size(), 1u) << what;
        EXPECT_EQ(board[0].score, 3000) << what;
        const auto kept = tldata::keptcopies::List(store);
        ASSERT_EQ(kept.size(), 1u) << what;
        std::ifstream in(kept[0], std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes) << what;
        engine::World::Get().Reset();
    }
    EXPECT_EQ(saveBytes(), savedBefore);
}

TEST_F(CloudTest, AnEmptyFileIsAFreshStoreAndALockedOneIsTriedAgainAtTheNextReport) {
    std::ofstream(dir / LocalCloud::kFileName, std::ios::binary).flush();
    CloudMgr* mgr = SignIn();
    EXPECT_TRUE(backend().IsLogin());
    EXPECT_TRUE(tldata::keptcopies::List(dir / LocalCloud::kFileName).empty());
    engine::World::Get().Reset();

    // Another process holds the store's write lock for the whole start.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir / LocalCloud::kFileName).c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE", nullptr, nullptr, nullptr),
              SQLITE_OK);
    mgr = SignIn();
    EXPECT_FALSE(backend().isOpen());
    record().SetScore(700);
    mgr->GameResult();
    EXPECT_TRUE(tldata::keptcopies::List(dir / LocalCloud::kFileName).empty()) << "a locked store is not damage";
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    mgr->GameResult();
    ASSERT_TRUE(backend().isOpen());
    const auto board = backend().ReadLeaderboard(mgr->rankIdx, 10);
    ASSERT_EQ(board.size(), 1u);
    EXPECT_EQ(board[0].score, 700);
}

// Each case reports twice in one session, first one short of the threshold and then exactly on it,
// for example 299 and then 300 monsters.
TEST_F(CloudTest, UnlockThresholdsAtTheirEdges) {
    struct Case {
        const char* name;
        Position position;
        // A plain function pointer, which works because the lambdas below capture nothing.
        void (*set)(GameDataManagement&, int);
        int below, at;
    };
    const Case cases[] = {
        {"monsters", kMonster, [](GameDataManagement& d, int n) { d.kill_monster = n; }, 299, 300},
        {"gold", kGold, [](GameDataManagement& d, int n) { d.collect_gold = n; }, 499, 500},
        {"distance", kScore, [](GameDataManagement& d, int n) { d.SetScore(n); }, 2998, 2999},
        {"cars bought", kCars,
         [](GameDataManagement& d, int n) { d.carList.assign(static_cast<std::size_t>(n), 1); }, 1, 2},
        {"characters bought", kCharacters,
         [](GameDataManagement& d, int n) { d.userList.assign(static_cast<std::size_t>(n), 1); }, 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Database, world and record all start anew. Otherwise the achievement unlocked by the
        // case before would still be there and the count of one would fail.
        std::filesystem::remove(dir / LocalCloud::kFileName);
        engine::World::Get().Reset();
        record().Init();
        CloudMgr* mgr = SignIn();
        c.set(record(), c.below);
        mgr->GameResult();
        EXPECT_FALSE(Unlocked(c.position));
        c.set(record(), c.at);
        mgr->GameResult();
        EXPECT_TRUE(Unlocked(c.position));
        int unlocked = 0;
        // The comparison adds 1 for each row at 100 percent and 0 for the others.
        for (const auto& a : backend().ReadAchievements()) unlocked += a.percent >= 100.0f;
        EXPECT_EQ(unlocked, 1) << "only the one achievement";
    }
}

TEST_F(CloudTest, AnUnlockIsReportedOnceNotAtEveryRun) {
    CloudMgr* mgr = SignIn();
    record().kill_monster = 300;
    mgr->GameResult();
    const std::int64_t first = Achievement(kMonster).unlockedDate;
    EXPECT_EQ(first, now);
    EXPECT_FLOAT_EQ(backend().GetAchievement(mgr->m_achievementList[kMonster]), 100.0f);
    // A day later the counter is still at 300, so the condition holds again, yet the first unlock
    // date has to stay.
    now += 86400;
    mgr->GameResult();
    EXPECT_EQ(Achievement(kMonster).unlockedDate, first);
    EXPECT_EQ(mgr->getQueuedActions(), 0u) << "the queue is drained every time";
}

TEST_F(CloudTest, BombSquadStepsAreTakenFromTheCarCounterOnlyWhenAccepted) {
    CloudMgr* mgr = SignIn();
    record().kill_car = 250;
    // The report fails while offline, so the cars must stay in the counter for a later run.
    backend().SetOffline(true);
    mgr->GameResult();
    EXPECT_EQ(record().kill_car, 250) << "a failed report keeps the cars";
    EXPECT_EQ(mgr->getPendingCarSteps(), 0);
    EXPECT_EQ(Achievement(kBombSquad).steps, 0);

    backend().SetOffline(false);
    // A report takes at most one step of 100 cars, and only from a counter above 100: 250 becomes
    // 150, then 50, and the third report finds too few. That makes two steps.
    const std::int64_t expected[] = {150, 50, 50};
    for (std::int64_t left : expected) {
        mgr->GameResult();
        EXPECT_EQ(record().kill_car, left);
    }
    EXPECT_EQ(Achievement(kBombSquad).steps, 2);
    EXPECT_TRUE(Achievement(kBombSquad).incremental);

    record().kill_car = 100;  // exactly one step's worth is not yet a step
    mgr->GameResult();
    EXPECT_EQ(Achievement(kBombSquad).steps, 2);
}

TEST_F(CloudTest, TheBombSquadUnlocksAtItsLastStep) {
    CloudMgr* mgr = SignIn();
    // 101 cars are just enough for one step per report. The two extra rounds show that the count
    // stops at its total.
    for (int i = 0; i < LocalCloud::kBombSquadSteps + 2; ++i) {
        record().kill_car = 101;
        mgr->GameResult();
    }
    EXPECT_EQ(Achievement(kBombSquad).steps, LocalCloud::kBombSquadSteps);
    EXPECT_TRUE(Unlocked(kBombSquad));
    EXPECT_EQ(Achievement(kBombSquad).unlockedDate, now);
}

// Instance() alone does not start the service, so the calls below must leave the counter, the
// queue and the folder untouched.
TEST_F(CloudTest, BeforeInitNothingIsQueuedAndNoCounterChanges) {
    CloudMgr* mgr = CloudMgr::Instance();
    record().kill_car = 250;
    record().SetScore(5000);
    mgr->GameResult();
    mgr->ShowRank();
    EXPECT_EQ(record().kill_car, 250);
    EXPECT_EQ(mgr->getQueuedActions(), 0u);
    EXPECT_TRUE(screens->boards.empty());
    EXPECT_FALSE(std::filesystem::exists(dir / LocalCloud::kFileName));
}

TEST_F(CloudTest, SignedInTheShowCallsOpenTheGamesScreens) {
    CloudMgr* mgr = SignIn();
    ASSERT_TRUE(backend().IsLogin());
    mgr->ShowRank();
    mgr->ShowAchievement();
    // Exactly one board was opened, and it is the one scores are reported to.
    EXPECT_EQ(screens->boards, std::vector<std::string>{mgr->rankIdx});
    EXPECT_EQ(screens->achievements, 1);
    EXPECT_EQ(backend().ReadAchievements().size(), CloudMgr::kAchievementCount);
}

// Each outcome is tried in a fresh world, first for what the player sees and then for what a
// finished run leaves behind.
TEST_F(CloudTest, FailedOrCancelledSignInOpensNothingAndRecordsNothing) {
    for (SignInOutcome outcome : {SignInOutcome::Failed, SignInOutcome::Cancelled}) {
        SCOPED_TRACE(outcome == SignInOutcome::Failed ? "failed" : "cancelled");
        engine::World::Get().Reset();
        *screens = Screens{};
        LocalCloud::SetSignInOutcome(outcome);
        CloudMgr* mgr = SignIn();
        EXPECT_FALSE(backend().IsLogin());
        mgr->ShowRank();
        mgr->ShowAchievement();
        EXPECT_TRUE(screens->boards.empty());
        EXPECT_EQ(screens->achievements, 0);
        record().SetScore(3000);
        record().kill_car = 250;
        mgr->GameResult();
        // The cars are not spent on a report that nobody received.
        EXPECT_EQ(record().kill_car, 250);
        EXPECT_EQ(mgr->getQueuedActions(), 0u);

        // A later sign-in that goes through sees none of it: it never reached the store.
        LocalCloud::SetSignInOutcome(SignInOutcome::Success);
        // Only Login is repeated, on the same manager. Had the earlier run been kept in a queue,
        // its 3000 would now appear on the board.
        mgr->Login();
        EXPECT_TRUE(backend().ReadLeaderboard(mgr->rankIdx, 10).empty());
        record().Init();
    }
}

// Both ids contain quotes and SQL. Pasted into a statement, the first would end it and drop a
// table, and the second would make a condition true for every row.
TEST_F(CloudTest, IdsFromTheSettingsAreValuesNotStatements) {
    services::ServiceSettings s;
    s.leaderboard = "board'); DROP TABLE score; --";
    s.achievements[kMonster] = "x' OR '1'='1";
    // Set before the sign-in, so the service starts with these ids.
    services::ServiceSettings::Override(s);
    CloudMgr* mgr = SignIn();
    record().SetScore(42);
    record().kill_monster = 300;
    mgr->GameResult();
    EXPECT_EQ(backend().ReadLeaderboard(s.leaderboard, 10).at(0).score, 42);
    EXPECT_TRUE(Unlocked(kMonster));
    EXPECT_EQ(Achievement(kMonster).id, s.achievements[kMonster]);
    // With the always-true condition at work, this achievement would have been unlocked together
    // with the monsters.
    EXPECT_FALSE(Unlocked(kGold));
    // The override is static and would otherwise carry over into the tests that follow.
    services::ServiceSettings::Reset();
}

}  // namespace
