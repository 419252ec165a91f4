/*
 * Holds the fuzz target bodies, each taking raw bytes and returning 0. The common pattern is to
 * decode the input, write the result back, decode that again and require the same values.
 * Malformed input may be refused through the typed exceptions caught here or an empty optional. A
 * failed check aborts, and an exception of another type escapes, so both end the run.
 * SaveContainer and ExportImport spend the first byte on choosing how deep the rest of the input
 * enters.
 */
#include "targets.h"

#include <cstdlib>
#include <string>
#include <string_view>

#include "data/progress/GameDataManagement.h"
#include "data/progress/GameInfoMgr.h"
#include "data/serial/Converter.h"
#include "data/serial/Json.h"
#include "data/serial/ObjectSerializer.h"
#include "data/storage/DataSettings.h"
#include "data/storage/SaveContainer.h"
#include "data/strings/StringTable.h"
#include "data/strings/StringTableTsv.h"
#include "data/strings/VelmorUtil.h"

namespace tlfuzz {

namespace {

// A broken invariant must stop the run loudly, under any build type.
void check(bool ok) {
    if (!ok) std::abort();
}

// Copies nothing, so the view is valid only as long as the fuzzer's buffer.
std::string_view view(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Mixes integer, floating, text and vector fields to exercise the serializer. A field left out of
// reflect would keep its default on both sides and still compare equal.
struct Sample {
    static constexpr std::string_view kTypeName = "Sample";
    bool flag = false;
    int32_t a = 0;
    int64_t b = 0;
    float f = 0;
    double d = 0;
    std::string text;
    std::vector<int32_t> list;
    std::vector<std::string> names;
    template <class V>
    void reflect(V& v) {
        v.field("flag", flag);
        v.field("a", a);
        v.field("b", b);
        v.field("f", f);
        v.field("d", d);
        v.field("text", text);
        v.field("list", list);
        v.field("names", names);
    }
};

// Compares a hand-written list of fields; a new stored field has to be added here, or losing it in
// a round trip goes unnoticed.
bool sameStored(const GameDataManagement& x, const GameDataManagement& y) {
    return x.m_gold == y.m_gold && x.m_cash == y.m_cash && x.m_score == y.m_score &&
           x.carIndex == y.carIndex && x.userIndex == y.userIndex && x.kill_monster == y.kill_monster &&
           x.collect_gold == y.collect_gold && x.carList == y.carList && x.userList == y.userList;
}

// Reads a record map and checks that writing it back and reading again is stable.
void recordRoundTrip(const tldata::Json& map) {
    GameDataManagement first;
    try {
        first.SetData(&map);
    } catch (const tldata::InvalidCastError&) {
        // Only the first read may refuse a value. The second reads text our own writer produced,
        // so a cast error there escapes and ends the run.
        return;
    }
    const std::string text = tldata::DumpJson(first.GetData());
    const auto again = tldata::ParseJson(text);
    check(again.has_value() && again->is_object());
    GameDataManagement second;
    second.SetData(&*again);
    check(sameStored(first, second));
}

}  // namespace

int SaveContainer(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const std::string_view rest = view(data + 1, size - 1);
    // Only the low bit counts: 3 selects the payload parser, 2 the whole file.
    if (data[0] & 1) {
        // The payload parser, which a real file only reaches once authenticated.
        try {
            const tldata::TagValues values = tldata::SaveContainer::DecodePayload(rest);
            check(tldata::SaveContainer::DecodePayload(tldata::SaveContainer::EncodePayload(values)) ==
                  values);
        } catch (const tldata::SaveError&) {
        }
        return 0;
    }
    // The whole file. The key derivation cost is pinned to one round, as the
    // seeds were written, so an execution costs microseconds, not a second.
    std::string bytes(rest);
    // Bytes 6 to 9 become 1, 0, 0, 0, a count of one with the low byte first. Shorter inputs have
    // no complete count and go to Decode as they are.
    if (bytes.size() >= 10) {
        bytes[6] = 1;
        bytes[7] = bytes[8] = bytes[9] = 0;
    }
    try {
        const tldata::TagValues values = tldata::SaveContainer::Decode(bytes, "vno");
        // Reached only after Decode has accepted the bytes. The file's own salt and the pinned
        // count of one go back into Encode, and the decoded values are compared, not the encoded
        // bytes.
        const std::string salt = bytes.substr(11, 16);
        check(tldata::SaveContainer::Decode(tldata::SaveContainer::Encode(values, "vno", 1, salt), "vno") ==
              values);
    } catch (const tldata::SaveError&) {
    }
    return 0;
}

int StringTableFile(const uint8_t* data, size_t size) {
    StringTable table;
    // Nothing is caught in this target, so the reader must cope with malformed bytes without
    // throwing; whatever rows it kept are what the round trip compares.
    VelmorUtil::ReadBytes(view(data, size), [&](tldata::RecordReader& br) { table.ReadDataDelegate(br); });
    const std::string written =
        VelmorUtil::WriteBytes([&](tldata::RecordWriter& bw) { table.WriteDataDelegate(bw); });
    // The writer's buffer is 256 bytes doubled as needed.
    check(written.size() >= 256 && (written.size() & (written.size() - 1)) == 0);
    StringTable back;
    VelmorUtil::ReadBytes(written, [&](tldata::RecordReader& br) { back.ReadDataDelegate(br); });
    // Equal sizes together with finding every id below show that both tables hold the same ids;
    // at() throws on a missing one.
    check(back.m_recordList.size() == table.m_recordList.size());
    for (const auto& [id, row] : table.m_recordList) {
        const auto& other = back.m_recordList.at(id);
        check(other.strText_kor == row.strText_kor && other.strText_jap == row.strText_jap &&
              other.strText_eng == row.strText_eng && other.strText_cha == row.strText_cha);
    }
    table.SetCurLanguageType(tldata::SystemLanguage::Korean);
    (void)table.GetText(size > 4 ? data[4] : 0);
    return 0;
}

int JsonConversion(const uint8_t* data, size_t size) {
    const std::string_view text = view(data, size);
    // Our reader must agree with the library's own on everything it accepts.
    const auto reference = tldata::Json::parse(text.begin(), text.end(), nullptr, false);
    const auto ours = tldata::ParseJson(text);
    // The agreement is one-way: text our reader refuses passes even if the library accepts it.
    // With exceptions switched off, the library reports failure as a discarded value.
    if (ours) check(!reference.is_discarded() && *ours == reference);
    if (const auto& json = ours) {
        if (json->is_object()) {
            recordRoundTrip(*json);
            for (const auto& [key, value] : json->items()) {
                try {
                    (void)Converter::Get<int32_t>(*json, key, 0);
                    (void)Converter::Get<int64_t>(*json, key, 0);
                    (void)Converter::Get<float>(*json, key, 0.f);
                    (void)Converter::Get<bool>(*json, key, false);
                    (void)Converter::Get<std::string>(*json, key, "");
                } catch (const tldata::InvalidCastError&) {
                    // A string or null must convert to each of these types without throwing,
                    // whatever its content; numbers, booleans, arrays and objects may be refused.
                    check(!value.is_string() && !value.is_null());
                }
            }
        }
        (void)tldata::DumpJson(*json);
    }
    // The same input is tried as JSON and then as binary. Bad JSON gives an empty optional, while
    // bad binary throws SerializeError.
    if (auto sample = tldata::ObjectFromJson<Sample>(text)) {
        const auto again = tldata::ObjectFromJson<Sample>(tldata::ObjectToJson(*sample));
        check(again.has_value() && again->list == sample->list && again->text == sample->text);
    }
    try {
        const Sample s = tldata::ObjectFromBytes<Sample>(text);
        const Sample t = tldata::ObjectFromBytes<Sample>(tldata::ObjectToBytes(s));
        // A NaN never equals itself, so f and d could not simply be added to this comparison.
        check(t.text == s.text && t.names == s.names && t.b == s.b);
    } catch (const tldata::SerializeError&) {
    }
    try {
        (void)tldata::ParseStringTableTsv(text);
    } catch (const tldata::TsvError&) {
    }
    return 0;
}

int ExportImport(const uint8_t* data, size_t size) {
    // Built once and kept for the whole process, with the settings overridden before the manager
    // is constructed.
    static GameInfoMgr* mgr = [] {
        tldata::DataSettings settings;
        settings.exportKey = "0123456789abcdef";
        tldata::DataSettings::Override(settings);
        return new GameInfoMgr();
    }();
    if (size < 1) return 0;
    const std::string rest(view(data + 1, size - 1));
    // Most raw texts stop at Base64 or the padding; half the inputs are
    // encrypted first so the fuzzer also reaches the import of the JSON.
    const std::string text = (data[0] & 1) ? GameInfoMgr::Encrypt(rest, mgr->aesKey) : rest;
    // The manager outlives the call, so its data is initialised again before each import.
    mgr->gameData.Init();
    try {
        mgr->SetData(text);
    } catch (const GameInfoMgr::ExportError&) {
        return 0;
    }
    const std::string exported = mgr->GetData();
    // A copy, because the lines below overwrite gameData.
    GameDataManagement before = mgr->gameData;
    mgr->gameData.Init();
    // Outside the try on purpose of the check: an export we just made has to import, and an
    // ExportError here ends the run.
    mgr->SetData(exported);
    check(sameStored(before, mgr->gameData));
    return 0;
}

}  // namespace tlfuzz
