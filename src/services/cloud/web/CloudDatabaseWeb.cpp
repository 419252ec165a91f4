// The browser build's local game-services store: the same interface and rules as the SQLite
// one, kept as one JSON document in the data folder. There the folder lives in the browser's
// IndexedDB (see the page's storage sync), so the leaderboard and achievements outlast the page;
// SQLite itself is not among emscripten's built-in libraries, and IndexedDB's own API is
// asynchronous where this interface answers at once. Each change is written to a temporary
// file and renamed over the old one, so a closed tab leaves the old or the new document.
#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

#include <nlohmann/json.hpp>

#include "services/cloud/CloudDatabase.h"

namespace {
using Json = nlohmann::ordered_json;
}  // namespace

struct CloudDatabase::Impl {
    std::filesystem::path path;
    Json doc;

    Json* achievement(const std::string& id) {
        for (Json& a : doc["achievements"])
            if (a["id"] == id) return &a;
        return nullptr;
    }

    bool save() {
        const std::filesystem::path tmp = path.string() + ".tmp";
        {
            std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
            out << doc.dump();
            out.flush();
            if (!out) return false;
        }
        std::error_code ec;
        std::filesystem::rename(tmp, path, ec);
        return !ec;
    }
};

CloudDatabase::CloudDatabase(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}
CloudDatabase::~CloudDatabase() = default;

std::unique_ptr<CloudDatabase> CloudDatabase::Open(const std::filesystem::path& path, OpenFailure* why) {
    OpenFailure unused;
    OpenFailure& failure = why ? *why : unused;
    failure = OpenFailure::None;
    auto impl = std::make_unique<Impl>();
    impl->path = path;
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        std::ifstream in(path, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        impl->doc = Json::parse(text, nullptr, false);
        if (!in) {
            failure = OpenFailure::Busy;
            return nullptr;
        }
        // Not ours, broken, or a newer build's: leave it untouched.
        if (impl->doc.is_object() && impl->doc.value("schema", 0) > kSchemaVersion) {
            failure = OpenFailure::Newer;
            return nullptr;
        }
        if (impl->doc.is_discarded() || !impl->doc.is_object() || impl->doc.value("schema", 0) != kSchemaVersion ||
            !impl->doc["scores"].is_object() || !impl->doc["achievements"].is_array()) {
            failure = OpenFailure::Damaged;
            return nullptr;
        }
    } else {
        impl->doc = {{"schema", kSchemaVersion}, {"player", nullptr}, {"scores", Json::object()},
                     {"achievements", Json::array()}};
        if (!impl->save()) {
            failure = OpenFailure::Busy;
            return nullptr;
        }
    }
    return std::unique_ptr<CloudDatabase>(new CloudDatabase(std::move(impl)));
}

// Not SQLite: the page's storage decides when a change is durable.
int CloudDatabase::synchronousLevel() { return -1; }

int CloudDatabase::schemaVersion() { return m_impl->doc.value("schema", 0); }

std::optional<std::string> CloudDatabase::EnsurePlayer(const std::string& defaultName) {
    Json& player = m_impl->doc["player"];
    if (!player.is_string()) {
        player = defaultName;
        if (!m_impl->save()) return std::nullopt;
    }
    return player.get<std::string>();
}

bool CloudDatabase::AddScore(const std::string& board, const std::string& player, std::int64_t score,
                             std::int64_t date) {
    Json& entry = m_impl->doc["scores"][board][player];
    // Each player's best on each board, dated when it was reported.
    if (entry.is_object() && entry.value("score", std::int64_t{0}) >= score) return true;
    entry = {{"score", score}, {"date", date}};
    return m_impl->save();
}

std::vector<CloudScoreEntry> CloudDatabase::TopScores(const std::string& board, int limit) {
    std::vector<CloudScoreEntry> rows;
    const Json& scores = m_impl->doc["scores"];
    if (!scores.contains(board)) return rows;
    for (const auto& [player, e] : scores[board].items())
        rows.push_back({0, player, e.value("score", std::int64_t{0}), e.value("date", std::int64_t{0})});
    std::stable_sort(rows.begin(), rows.end(), [](const CloudScoreEntry& a, const CloudScoreEntry& b) {
        return a.score != b.score ? a.score > b.score : a.date < b.date;
    });
    rows.resize(std::min(rows.size(), static_cast<std::size_t>(std::max(0, limit))));
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i].rank = static_cast<std::int32_t>(i + 1);
    return rows;
}

bool CloudDatabase::DefineAchievement(const std::string& id, bool incremental, std::int32_t totalSteps) {
    if (m_impl->achievement(id)) return true;
    m_impl->doc["achievements"].push_back({{"id", id}, {"incremental", incremental}, {"totalSteps", totalSteps},
                                          {"steps", 0}, {"percent", 0.0}, {"unlockedDate", 0}});
    return m_impl->save();
}

bool CloudDatabase::SetProgress(const std::string& id, float percent, std::int64_t date) {
    Json* found = m_impl->achievement(id);
    if (!found || (*found)["incremental"].get<bool>()) return false;
    Json& a = *found;
    const double p = std::clamp(static_cast<double>(percent), 0.0, 100.0);
    a["percent"] = std::max(a["percent"].get<double>(), p);
    if (a["unlockedDate"] == 0 && p >= 100) a["unlockedDate"] = date;
    return m_impl->save();
}

bool CloudDatabase::AddSteps(const std::string& id, std::int32_t steps, std::int64_t date) {
    if (steps <= 0) return false;
    Json* found = m_impl->achievement(id);
    if (!found || !(*found)["incremental"].get<bool>()) return false;
    Json& a = *found;
    const std::int64_t total = a["totalSteps"].get<std::int64_t>();
    if (total <= 0) return false;
    const std::int64_t reached = a["steps"].get<std::int64_t>() + steps;
    a["steps"] = std::min(total, reached);
    a["percent"] = 100.0 * static_cast<double>(std::min(total, reached)) / static_cast<double>(total);
    if (a["unlockedDate"] == 0 && reached >= total) a["unlockedDate"] = date;
    return m_impl->save();
}

std::optional<float> CloudDatabase::Progress(const std::string& id) {
    const Json* a = m_impl->achievement(id);
    if (!a) return std::nullopt;
    return (*a)["percent"].get<float>();
}

std::vector<CloudAchievementState> CloudDatabase::Achievements() {
    std::vector<CloudAchievementState> rows;
    for (const Json& a : m_impl->doc["achievements"])
        rows.push_back({a["id"].get<std::string>(), a["incremental"].get<bool>(), a["percent"].get<float>(),
                        a["steps"].get<std::int32_t>(), a["totalSteps"].get<std::int32_t>(),
                        a["unlockedDate"].get<std::int64_t>()});
    return rows;
}
