#pragma once
// The localized string table: rows of an id and four texts, read from the
// record file "Table/StringTable", looked up in the player's language.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/env/Language.h"
#include "data/serial/Converter.h"
#include "data/strings/RecordIO.h"

class StringRecord {
  public:
    int32_t index = 0;
    std::string strText_kor;
    std::string strText_jap;
    std::string strText_eng;
    std::string strText_cha;

    StringRecord() = default;
    // One record: index, then the Korean, Japanese, English and Chinese texts.
    explicit StringRecord(tldata::RecordReader& br);
    // From a workbook row: "index", "KR", "JP", "EN", "CN"; a missing column is an empty text.
    explicit StringRecord(const tldata::TextMap& _data);
    void Write(tldata::RecordWriter& bw) const;
};

class StringTable {
  public:
    static constexpr std::string_view kClassName = "StringTable";
    static constexpr std::string_view kMissingPrefix = "con't find  : ";

    std::map<int32_t, StringRecord> m_recordList;             // by id; the first row of an id wins
    std::optional<tldata::SystemLanguage> m_curlanguageType;  // fixed at the first lookup

    StringTable() = default;
    // Reads the resource `_filename`; a missing resource leaves the table empty.
    explicit StringTable(const std::string& _filename);
    // From workbook rows, in order.
    explicit StringTable(const std::vector<tldata::TextMap>& _data);

    void ReadDataDelegate(tldata::RecordReader& br);
    void WriteDataDelegate(tldata::RecordWriter& bw) const;
    bool WriteTable(const std::string& _filename) const;

    // The row's text in the current language, or the marker
    // "con't find  : StringTable[idx : <id>" for an id without a row. The
    // reference stays valid as long as the table: labels refresh every frame,
    // so a lookup copies nothing.
    const std::string& GetText(int32_t _index);
    tldata::SystemLanguage GetCurLanguageType();
    void SetCurLanguageType(tldata::SystemLanguage _type);

    // Marker texts already made, so they too can be handed out by reference.
    std::map<int32_t, std::string> m_missingText;

    // The column a language reads.
    static const std::string& TextFor(const StringRecord& row, tldata::SystemLanguage language);
};

// Describes one workbook import for the authoring tool.
class TableXlsData {
  public:
    using LoadType = std::function<void(const std::string&, const std::vector<tldata::TextMap>&)>;

    std::string xlsPath;
    LoadType load;
    std::function<void()> save;

    TableXlsData(std::string _path, LoadType _load, std::function<void()> _save)
        : xlsPath(std::move(_path)), load(std::move(_load)), save(std::move(_save)) {}
};
