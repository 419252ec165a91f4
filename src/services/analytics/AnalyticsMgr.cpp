#include "services/analytics/AnalyticsMgr.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <utility>

#include "data/progress/GameInfoMgr.h"
#include "session/Session.h"

namespace {

// The session's: a fresh session starts with none attached.
std::shared_ptr<AnalyticsClient>& clientSlot() {
    struct Slot {
        std::shared_ptr<AnalyticsClient> client;
    };
    return Session::Current().Get<Slot>().client;
}

std::string Param(const char* key, std::int64_t value) { return std::string(key) + ":" + std::to_string(value); }

}  // namespace

void AnalyticsMgr::Init() {}

void AnalyticsMgr::SendGamePlay() {
    // Counted before sending, so the first game of a fresh manager reports playcount:1. The count
    // rises even when no client is attached.
    ++playCount;
    // The event name is the category, its two parameter texts the action and the label.
    SendEvent("gameplay", Param("score", GameInfoMgr::Instance()->gameData.getScore()), Param("playcount", playCount));
}

void AnalyticsMgr::SendWeaponUp(std::int32_t _itemidx, std::int32_t _grade) {
    SendEvent("weaponUp", Param("itemIdx", _itemidx), Param("grade", _grade));
}

void AnalyticsMgr::SendAmourUp(std::int32_t _itemidx, std::int32_t _grade) {
    SendEvent("amourUp", Param("itemIdx", _itemidx), Param("grade", _grade));
}

void AnalyticsMgr::SendBookUp(std::int32_t _itemidx, std::int32_t _grade) {
    SendEvent("bookUp", Param("itemIdx", _itemidx), Param("grade", _grade));
}

void AnalyticsMgr::SendEvent(const std::string& _category, const std::string& _action, const std::string& _label) {
    if (AnalyticsClient* client = getClient()) client->Send(_category, _action, _label);
}

void AnalyticsMgr::SendEvent(const std::string& _category, const std::string& _action, const std::string& _label,
                             std::int64_t _value, const std::string& _key, const std::string& _v) {
    if (AnalyticsClient* client = getClient()) client->Send(_category, _action, _label, _value, _key, _v);
}

// Replaces the previous client. The slot holds the owning reference, so a pointer obtained from
// getClient() must not be kept across this call.
void AnalyticsMgr::AttachClient(std::shared_ptr<AnalyticsClient> client) { clientSlot() = std::move(client); }

AnalyticsClient* AnalyticsMgr::getClient() { return clientSlot().get(); }

JsonLinesAnalyticsClient::JsonLinesAnalyticsClient(std::string path) : m_path(std::move(path)) {}

namespace {

// Opens and closes the file for each event, so nothing is held open between events. The ordered
// JSON type keeps the keys in the order they were set.
void AppendLine(const std::string& path, const nlohmann::ordered_json& line, bool& ok) {
    std::ofstream out(path, std::ios::binary | std::ios::app);
    // Texts come from the game, but a bad byte must not make the log unreadable.
    out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    // Reports on the latest event only; a later success overwrites an earlier failure.
    ok = static_cast<bool>(out);
}

}  // namespace

void JsonLinesAnalyticsClient::Send(const std::string& category, const std::string& action, const std::string& label) {
    nlohmann::ordered_json line;
    line["category"] = category;
    line["action"] = action;
    line["label"] = label;
    AppendLine(m_path, line, m_ok);
}

void JsonLinesAnalyticsClient::Send(const std::string& category, const std::string& action, const std::string& label,
                                    std::int64_t value, const std::string& key, const std::string& v) {
    nlohmann::ordered_json line;
    line["category"] = category;
    line["action"] = action;
    line["label"] = label;
    line["value"] = value;
    line["key"] = key;
    line["v"] = v;
    AppendLine(m_path, line, m_ok);
}
