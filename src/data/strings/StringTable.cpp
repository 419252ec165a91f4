/*
 * Loads rows of an id and four texts from a resource or from workbook rows, writes them back and
 * answers lookups by id. Both ways of loading keep the first row of a repeated id. A lookup picks
 * the column by the current language, which is taken from the environment once and then held until
 * it is set anew.
 */
#include "data/strings/StringTable.h"

#include "data/env/DataEnv.h"
#include "data/strings/VelmorUtil.h"

// The order must match Write: the texts are unlabelled, so swapping two reads would exchange
// languages without an error.
StringRecord::StringRecord(tldata::RecordReader& br) {
    index = br.ReadInt32();
    strText_kor = br.ReadString();
    strText_jap = br.ReadString();
    strText_eng = br.ReadString();
    strText_cha = br.ReadString();
}

// Columns are found by name, so their order in the row does not matter. A row without an id gets
// 0.
StringRecord::StringRecord(const tldata::TextMap& _data) {
    index = Converter::Get<int32_t>(_data, "index", 0);
    strText_jap = Converter::Get<std::string>(_data, "JP", "");
    strText_kor = Converter::Get<std::string>(_data, "KR", "");
    strText_eng = Converter::Get<std::string>(_data, "EN", "");
    strText_cha = Converter::Get<std::string>(_data, "CN", "");
}

void StringRecord::Write(tldata::RecordWriter& bw) const {
    bw.WriteInt32(index);
    bw.WriteString(strText_kor);
    bw.WriteString(strText_jap);
    bw.WriteString(strText_eng);
    bw.WriteString(strText_cha);
}

StringTable::StringTable(const std::string& _filename) {
    VelmorUtil::ReadResFile(_filename, [this](tldata::RecordReader& br) { ReadDataDelegate(br); });
}

StringTable::StringTable(const std::vector<tldata::TextMap>& _data) {
    for (const auto& row : _data) {
        StringRecord record(row);
        // std::move is only a cast, and moving a record leaves its int unchanged, so record.index
        // is still right when it becomes the key.
        m_recordList.try_emplace(record.index, std::move(record));
    }
}

// Bytes after the last counted row are left unread, which a record file needs because it ends in
// the writer's spare zeros.
void StringTable::ReadDataDelegate(tldata::RecordReader& br) {
    const int32_t count = br.ReadInt32();
    for (int32_t i = 0; i < count; ++i) {
        StringRecord record(br);
        m_recordList.try_emplace(record.index, std::move(record));
    }
}

void StringTable::WriteDataDelegate(tldata::RecordWriter& bw) const {
    // The count is the map's size, so rows dropped as duplicates are not counted. Rows go out in
    // ascending id order.
    bw.WriteInt32(static_cast<int32_t>(m_recordList.size()));
    for (const auto& [id, record] : m_recordList) record.Write(bw);
}

bool StringTable::WriteTable(const std::string& _filename) const {
    return VelmorUtil::WriteResFile(_filename, [this](tldata::RecordWriter& bw) { WriteDataDelegate(bw); });
}

// The result refers into `row`, so the row must outlive it.
const std::string& StringTable::TextFor(const StringRecord& row, tldata::SystemLanguage language) {
    using L = tldata::SystemLanguage;
    switch (language) {
        case L::Korean:
            return row.strText_kor;
        case L::Japanese:
            return row.strText_jap;
        // The platform reports a plain "zh" locale as simplified Chinese, the
        // script the Chinese column is written in; traditional Chinese reads
        // the English column like every other language.
        case L::ChineseSimplified:
            return row.strText_cha;
        default:
            return row.strText_eng;
    }
}

const std::string& StringTable::GetText(int32_t _index) {
    const auto it = m_recordList.find(_index);
    if (it == m_recordList.end()) {
        // The marker is stored because a reference to a temporary string would dangle. It is built
        // on the first miss of an id; map nodes do not move, so later misses leave it in place.
        auto [marker, fresh] = m_missingText.try_emplace(_index);
        if (fresh)
            marker->second =
                std::string(kMissingPrefix) + std::string(kClassName) + "[idx : " + std::to_string(_index);
        return marker->second;
    }
    // A reference handed out earlier stays on its old column after a language change, so the
    // caller has to look the text up again.
    return TextFor(it->second, GetCurLanguageType());
}

tldata::SystemLanguage StringTable::GetCurLanguageType() {
    if (!m_curlanguageType) m_curlanguageType = tldata::DataEnv::systemLanguage();
    return *m_curlanguageType;
}

void StringTable::SetCurLanguageType(tldata::SystemLanguage _type) {
    m_curlanguageType = _type;
}
