#include "services/cloud/CloudDatabase.h"

#include <sqlite3.h>

#include <algorithm>
#include <string>
#include <utility>

namespace {

// One prepared statement, finalised on scope exit. Values are only ever bound, never
// spliced into the text.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) != SQLITE_OK) m_stmt = nullptr;
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return m_stmt != nullptr; }
    Statement& bind(int i, const std::string& v) {
        if (m_stmt) sqlite3_bind_text(m_stmt, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& bind(int i, std::int64_t v) {
        if (m_stmt) sqlite3_bind_int64(m_stmt, i, v);
        return *this;
    }
    Statement& bind(int i, double v) {
        if (m_stmt) sqlite3_bind_double(m_stmt, i, v);
        return *this;
    }
    // SQLITE_ROW or SQLITE_DONE, or an error code.
    int step() { return m_stmt ? sqlite3_step(m_stmt) : SQLITE_ERROR; }
    bool run() { return step() == SQLITE_DONE; }
    std::int64_t int64(int col) const { return sqlite3_column_int64(m_stmt, col); }
    double real(int col) const { return sqlite3_column_double(m_stmt, col); }
    std::string text(int col) const {
        const unsigned char* t = sqlite3_column_text(m_stmt, col);
        return t ? std::string(reinterpret_cast<const char*>(t), static_cast<std::size_t>(sqlite3_column_bytes(m_stmt, col)))
                 : std::string();
    }

private:
    sqlite3_stmt* m_stmt = nullptr;
};

// Run in order within one transaction. The version comes last and is rolled back with the rest, so
// a half-made file still reads as version 0.
constexpr const char* kSchemaV1[] = {
    "CREATE TABLE player (id INTEGER PRIMARY KEY CHECK (id = 1), name TEXT NOT NULL)",
    // The best score of each player on each board, and when it was reported.
    "CREATE TABLE score (board TEXT NOT NULL, player TEXT NOT NULL, score INTEGER NOT NULL, "
    "date INTEGER NOT NULL, PRIMARY KEY (board, player))",
    "CREATE INDEX score_rank ON score (board, score DESC, date)",
    "CREATE TABLE achievement (id TEXT PRIMARY KEY, incremental INTEGER NOT NULL, total_steps INTEGER NOT NULL, "
    "steps INTEGER NOT NULL DEFAULT 0, percent REAL NOT NULL DEFAULT 0, unlocked_date INTEGER NOT NULL DEFAULT 0)",
    "PRAGMA user_version = 1",
};

}  // namespace

struct CloudDatabase::Impl {
    sqlite3* db = nullptr;
    // Also closes the handle when Open gives up early, as SQLite usually hands one out even if
    // opening failed. Closing null does nothing.
    ~Impl() { sqlite3_close(db); }

    bool exec(const char* sql) { return Statement(db, sql).run(); }
    // A new file reports 0, so -1 marks a failed read and keeps Open from creating tables in that
    // case.
    int userVersion() {
        Statement s(db, "PRAGMA user_version");
        return s.step() == SQLITE_ROW ? static_cast<int>(s.int64(0)) : -1;
    }
    bool createSchema() {
        // IMMEDIATE takes the write lock at the start, so a competing writer makes this line fail
        // rather than a statement halfway through.
        if (!exec("BEGIN IMMEDIATE")) return false;
        for (const char* sql : kSchemaV1) {
            if (!exec(sql)) {
                exec("ROLLBACK");
                return false;
            }
        }
        return exec("COMMIT");
    }
};

CloudDatabase::CloudDatabase(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}
CloudDatabase::~CloudDatabase() = default;

namespace {

CloudDatabase::OpenFailure failureOf(sqlite3* db) {
    switch (sqlite3_errcode(db)) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT: return CloudDatabase::OpenFailure::Damaged;
        default: return CloudDatabase::OpenFailure::Busy;
    }
}

}  // namespace

std::unique_ptr<CloudDatabase> CloudDatabase::Open(const std::filesystem::path& path, OpenFailure* why) {
    OpenFailure unused;
    OpenFailure& failure = why ? *why : unused;
    failure = OpenFailure::None;
    auto impl = std::make_unique<Impl>();
    if (sqlite3_open_v2(path.string().c_str(), &impl->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        failure = failureOf(impl->db);
        return nullptr;
    }
    sqlite3_busy_timeout(impl->db, 1000);
    {
        Statement wal(impl->db, "PRAGMA journal_mode = WAL");
        if (wal.step() != SQLITE_ROW) {
            failure = failureOf(impl->db);
            return nullptr;
        }
    }
    // Debian builds SQLite with FULL already; another build's NORMAL would lose accepted
    // reports to a power cut, so it is never left to the build.
    if (!impl->exec("PRAGMA synchronous = FULL")) {
        failure = failureOf(impl->db);
        return nullptr;
    }
    {
        // A cut-short or overwritten file can open and still fail at its first real read.
        Statement check(impl->db, "PRAGMA quick_check");
        const int rc = check.step();
        if (rc != SQLITE_ROW || check.text(0) != "ok") {
            failure = rc == SQLITE_ROW ? OpenFailure::Damaged : failureOf(impl->db);
            return nullptr;
        }
    }
    const int version = impl->userVersion();
    if (version == 0) {
        if (!impl->createSchema()) {
            failure = failureOf(impl->db);
            return nullptr;
        }
    } else if (version != kSchemaVersion) {
        // A newer build's file, or not ours: leave it untouched.
        failure = version > kSchemaVersion ? OpenFailure::Newer : OpenFailure::Damaged;
        return nullptr;
    }
    return std::unique_ptr<CloudDatabase>(new CloudDatabase(std::move(impl)));
}

int CloudDatabase::synchronousLevel() {
    Statement s(m_impl->db, "PRAGMA synchronous");
    return s.step() == SQLITE_ROW ? static_cast<int>(s.int64(0)) : -1;
}

int CloudDatabase::schemaVersion() { return m_impl->userVersion(); }

std::optional<std::string> CloudDatabase::EnsurePlayer(const std::string& defaultName) {
    Statement(m_impl->db, "INSERT OR IGNORE INTO player (id, name) VALUES (1, ?1)").bind(1, defaultName).run();
    Statement s(m_impl->db, "SELECT name FROM player WHERE id = 1");
    if (s.step() != SQLITE_ROW) return std::nullopt;
    return s.text(0);
}

bool CloudDatabase::AddScore(const std::string& board, const std::string& player, std::int64_t score,
                             std::int64_t date) {
    Statement s(m_impl->db,
                "INSERT INTO score (board, player, score, date) VALUES (?1, ?2, ?3, ?4) "
                "ON CONFLICT (board, player) DO UPDATE SET score = excluded.score, date = excluded.date "
                "WHERE excluded.score > score.score");
    return s.bind(1, board).bind(2, player).bind(3, score).bind(4, date).run();
}

std::vector<CloudScoreEntry> CloudDatabase::TopScores(const std::string& board, int limit) {
    std::vector<CloudScoreEntry> rows;
    Statement s(m_impl->db, "SELECT player, score, date FROM score WHERE board = ?1 ORDER BY score DESC, date LIMIT ?2");
    s.bind(1, board).bind(2, static_cast<std::int64_t>(std::max(0, limit)));
    while (s.step() == SQLITE_ROW) {
        CloudScoreEntry e;
        e.rank = static_cast<std::int32_t>(rows.size() + 1);
        e.player = s.text(0);
        e.score = s.int64(1);
        e.date = s.int64(2);
        rows.push_back(std::move(e));
    }
    return rows;
}

bool CloudDatabase::DefineAchievement(const std::string& id, bool incremental, std::int32_t totalSteps) {
    Statement s(m_impl->db, "INSERT OR IGNORE INTO achievement (id, incremental, total_steps) VALUES (?1, ?2, ?3)");
    return s.bind(1, id).bind(2, static_cast<std::int64_t>(incremental)).bind(3, static_cast<std::int64_t>(totalSteps)).run();
}

bool CloudDatabase::SetProgress(const std::string& id, float percent, std::int64_t date) {
    const double p = std::clamp(static_cast<double>(percent), 0.0, 100.0);
    Statement s(m_impl->db,
                "UPDATE achievement SET percent = max(percent, ?2), "
                "unlocked_date = CASE WHEN unlocked_date = 0 AND ?2 >= 100 THEN ?3 ELSE unlocked_date END "
                "WHERE id = ?1 AND incremental = 0");
    if (!s.bind(1, id).bind(2, p).bind(3, date).run()) return false;
    return sqlite3_changes(m_impl->db) == 1;
}

bool CloudDatabase::AddSteps(const std::string& id, std::int32_t steps, std::int64_t date) {
    if (steps <= 0) return false;
    Statement s(m_impl->db,
                "UPDATE achievement SET steps = min(total_steps, steps + ?2), "
                "percent = 100.0 * min(total_steps, steps + ?2) / total_steps, "
                "unlocked_date = CASE WHEN unlocked_date = 0 AND steps + ?2 >= total_steps THEN ?3 ELSE unlocked_date END "
                "WHERE id = ?1 AND incremental = 1 AND total_steps > 0");
    if (!s.bind(1, id).bind(2, static_cast<std::int64_t>(steps)).bind(3, date).run()) return false;
    return sqlite3_changes(m_impl->db) == 1;
}

std::optional<float> CloudDatabase::Progress(const std::string& id) {
    Statement s(m_impl->db, "SELECT percent FROM achievement WHERE id = ?1");
    s.bind(1, id);
    if (s.step() != SQLITE_ROW) return std::nullopt;
    return static_cast<float>(s.real(0));
}

std::vector<CloudAchievementState> CloudDatabase::Achievements() {
    std::vector<CloudAchievementState> rows;
    Statement s(m_impl->db,
                "SELECT id, incremental, percent, steps, total_steps, unlocked_date FROM achievement ORDER BY rowid");
    while (s.step() == SQLITE_ROW) {
        CloudAchievementState a;
        a.id = s.text(0);
        a.incremental = s.int64(1) != 0;
        a.percent = static_cast<float>(s.real(2));
        a.steps = static_cast<std::int32_t>(s.int64(3));
        a.totalSteps = static_cast<std::int32_t>(s.int64(4));
        a.unlockedDate = s.int64(5);
        rows.push_back(std::move(a));
    }
    return rows;
}
