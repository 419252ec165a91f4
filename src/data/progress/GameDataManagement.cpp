#include "data/progress/GameDataManagement.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "data/env/DataEnv.h"
#include "data/serial/Converter.h"
#include "engine/core/Assert.h"

namespace {

int64_t atLeastZero(int64_t v) {
    return v > 0 ? v : 0;
}

// A sum that would overflow saturates instead of wrapping negative and
// emptying the wallet.
int64_t addClamped(int64_t a, int64_t b) {
    int64_t sum = 0;
    // Overflow needs two operands of the same sign, so b alone tells the direction: INT64_MAX - 5
    // plus 10 gives INT64_MAX, while an overflow downwards gives 0.
    if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? INT64_MAX : 0;
    return atLeastZero(sum);
}

// Keys of a stored map by name: a list of n entries takes n lookups, and a
// scan of the whole map for each would make a long list quadratic.
class KeyIndex {
  public:
    explicit KeyIndex(const tldata::Json& data) {
        if (!data.is_object()) return;
        m_index.reserve(data.size());
        for (auto it = data.begin(); it != data.end(); ++it) m_index.emplace(it.key(), &*it);
    }
    size_t size() const { return m_index.size(); }
    template <class T>
    T get(const std::string& key, T def) const {
        const auto it = m_index.find(key);
        return Converter::GetEntry<T>(it == m_index.end() ? nullptr : it->second, key, std::move(def));
    }

  private:
    std::unordered_map<std::string_view, const tldata::Json*> m_index;
};

// The members a record has besides its two lists' entries: eight values and two counts.
constexpr size_t kFixedMembers = 10;

std::vector<int32_t> readList(const KeyIndex& data, const char* prefix) {
    std::vector<int32_t> list;
    const int32_t n = data.get<int32_t>(std::string(prefix) + "c", 0);
    if (n <= 0) return list;
    // Entries missing from the file read as 0, so a count beyond them stands
    // for zeros; still, a list the record could not be written back with (every
    // entry takes a member) is refused, never loaded and then lost at the next read.
    if (static_cast<size_t>(n) > tldata::kMaxJsonMembers - kFixedMembers)
        throw tldata::InvalidCastError("a list longer than a record can hold");
    list.reserve(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) list.push_back(data.get<int32_t>(prefix + std::to_string(i), 0));
    return list;
}

// The layout readList expects: the count under the prefix plus "c", then one entry per position.
// The list {4, 7} with prefix "c_" becomes "c_c": "2", "c_0": "4", "c_1": "7".
void writeList(tldata::Json& data, const char* prefix, const std::vector<int32_t>& list) {
    tldata::AppendNewMember(data, std::string(prefix) + "c", std::to_string(list.size()));
    for (size_t i = 0; i < list.size(); ++i)
        tldata::AppendNewMember(data, prefix + std::to_string(i), std::to_string(list[i]));
}

}  // namespace

GameDataManagement::GameDataManagement() : InfoManagement("gamedata") {}
GameDataManagement::GameDataManagement(const tldata::SaveBinding& where) : InfoManagement("gamedata", where) {}

void GameDataManagement::SetGold(int64_t _gold) {
    m_gold = atLeastZero(_gold);
}
void GameDataManagement::SetCash(int64_t _value) {
    m_cash = atLeastZero(_value);
}
void GameDataManagement::SetScore(int64_t _value) {
    m_score = atLeastZero(_value);
}
void GameDataManagement::AddGold(int64_t _gold) {
    m_gold = addClamped(m_gold, _gold);
}
void GameDataManagement::AddCash(int64_t _value) {
    m_cash = addClamped(m_cash, _value);
}
void GameDataManagement::AddScore(int64_t _value) {
    m_score = addClamped(m_score, _value);
}

// Index 1 costs 100 and index 3 costs 500. Index 0 wraps to 4294967196, which the cast turns into
// -100.
int64_t GameDataManagement::GetNeedGold_car(int32_t _index) {
    // Unsigned arithmetic wraps like the 32-bit original instead of overflowing.
    return static_cast<int32_t>(static_cast<uint32_t>(_index) * 200u - 100u);
}

int64_t GameDataManagement::GetNeedGold_user(int32_t _index) {
    // Index 1 costs 300 and index 2 costs 800; index 0 gives -200 by the same wrap.
    return static_cast<int32_t>(static_cast<uint32_t>(_index) * 500u - 200u);
}

bool GameDataManagement::IsHaveCar(int32_t _index) const {
    if (_index == 0 || _index == 6 || _index == 9) return true;
    return std::find(carList.begin(), carList.end(), _index) != carList.end();
}

bool GameDataManagement::IsHaveUser(int32_t _index) const {
    if (_index == 0) return true;
    return std::find(userList.begin(), userList.end(), _index) != userList.end();
}

// An index already listed is not added again, so a repeated call changes neither the order nor the
// counts.
void GameDataManagement::SetHaveCar(int32_t _index) {
    if (std::find(carList.begin(), carList.end(), _index) == carList.end()) carList.push_back(_index);
}

void GameDataManagement::SetHaveUser(int32_t _index) {
    if (std::find(userList.begin(), userList.end(), _index) == userList.end()) userList.push_back(_index);
}

// Load also calls this between a failed read and the backup, so each stored field has to be reset
// here. kill_car keeps its value, as it is no part of the stored record.
void GameDataManagement::Init() {
    InfoManagement::Init();
    m_gold = m_cash = m_score = 0;
    carIndex = userIndex = 0;
    kill_monster = collect_gold = 0;
    carList.clear();
    userList.clear();
}

tldata::Json& GameDataManagement::GetData() {
    TL_ASSERT(m_gold >= 0 && m_cash >= 0 && m_score >= 0, "the wallet or the best score went below zero");
    m_jsonData = tldata::Json::object();
    m_jsonData["version"] = version;
    m_jsonData["gold"] = std::to_string(m_gold);
    m_jsonData["cash"] = std::to_string(m_cash);
    m_jsonData["score"] = std::to_string(m_score);
    m_jsonData["carIndex"] = std::to_string(carIndex);
    m_jsonData["userIndex"] = std::to_string(userIndex);
    m_jsonData["kill_monster"] = std::to_string(kill_monster);
    m_jsonData["collect_gold"] = std::to_string(collect_gold);
    writeList(m_jsonData, "c_", carList);
    writeList(m_jsonData, "u_", userList);
    return m_jsonData;
}

GameDataManagement::Stored GameDataManagement::ReadStored(const tldata::Json& _data) {
    const KeyIndex data(_data);
    Stored s;
    s.gold = atLeastZero(data.get<int64_t>("gold", 0));
    s.cash = atLeastZero(data.get<int64_t>("cash", 0));
    s.score = atLeastZero(data.get<int64_t>("score", 0));
    s.carIndex = data.get<int32_t>("carIndex", 0);
    s.userIndex = data.get<int32_t>("userIndex", 0);
    s.kill_monster = data.get<int64_t>("kill_monster", 0);
    s.collect_gold = data.get<int64_t>("collect_gold", 0);
    s.carList = readList(data, "c_");
    s.userList = readList(data, "u_");
    if (kFixedMembers + s.carList.size() + s.userList.size() > tldata::kMaxJsonMembers)
        throw tldata::InvalidCastError("lists longer than a record can hold");
    return s;
}

void GameDataManagement::SetData(const tldata::Json* _data) {
    // A value that is neither null nor an object would read as all defaults and zero the record,
    // so callers must rule it out first, as Read and GameInfoMgr::SetData do.
    if (_data == nullptr || _data->is_null()) return;
    // Read everything first, so a refused file changes nothing.
    Stored s = ReadStored(*_data);
    // Only plain assignments and vector moves follow, none of which throws, so the record is never
    // left half updated.
    m_gold = s.gold;
    m_cash = s.cash;
    m_score = s.score;
    carIndex = s.carIndex;
    userIndex = s.userIndex;
    kill_monster = s.kill_monster;
    collect_gold = s.collect_gold;
    carList = std::move(s.carList);
    userList = std::move(s.userList);
}

bool GameDataManagement::IsLoadable(const tldata::Json& _data) const {
    if (!_data.is_object()) return false;
    try {
        ReadStored(_data);
        return true;
    } catch (const std::exception& e) {
        // The answer is "no"; whoever asked says what follows from it.
        tldata::DataEnv::log(tldata::LogLevel::Debug, std::string("the record does not load: ") + e.what());
        return false;
    }
}
