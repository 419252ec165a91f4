#include "data/storage/DamageReport.h"

#include <mutex>
#include <set>

namespace tldata::damage {

namespace {

std::mutex& lock() {
    static std::mutex m;
    return m;
}

std::optional<SaveNotice>& pending() {
    static std::optional<SaveNotice> notice;
    return notice;
}

}  // namespace

void Say(const std::string& line, LogLevel level) {
    static std::set<std::string> said;
    std::lock_guard<std::mutex> guard(lock());
    if (!said.insert(line).second) return;
    DataEnv::log(level, line);
}

void NoticeForPlayer(SaveNotice notice, const std::string& line) {
    Say(line);
    NoticeForPlayer(notice);
}

void NoticeForPlayer(SaveNotice notice) {
    std::lock_guard<std::mutex> guard(lock());
    pending() = notice;
}

std::optional<SaveNotice> TakePlayerNotice() {
    std::lock_guard<std::mutex> guard(lock());
    auto notice = pending();
    pending().reset();
    return notice;
}

bool TakePlayerNotice(SaveNotice which) {
    std::lock_guard<std::mutex> guard(lock());
    if (pending() != which) return false;
    pending().reset();
    return true;
}

bool PlayerNoticeWaiting() {
    std::lock_guard<std::mutex> guard(lock());
    return pending().has_value();
}

}  // namespace tldata::damage
