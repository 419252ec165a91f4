#include <gtest/gtest.h>

#include <string>

#include "data/env/DataEnv.h"
#include "data/strings/StringTable.h"
#include "data/strings/StringTableTsv.h"
#include "data/strings/TableMgr.h"
#include "data/strings/VelmorUtil.h"
#include "engine/app/Application.h"

using tldata::SystemLanguage;

namespace {

// Two records, ids 5 then 3, written by hand so the test pins the format
// rather than whatever our writer happens to produce.
const std::string kTwoRows = std::string(
    "\x02\x00\x00\x00"  // count
    "\x05\x00\x00\x00"  // id 5
    "\x03\xEA\xB0\x80"  // "가"
    "\x00"              // empty Japanese
    "\x04"
    "Five"              // English
    "\x03\xE4\xBA\x94"  // "五"
    "\x03\x00\x00\x00"  // id 3
    "\x00\x00\x05"
    "Three"
    "\x00",
    4 + 4 + 4 + 1 + 5 + 4 + 4 + 1 + 1 + 6 + 1);

// Bad bytes do not throw out of here in these tests; the table returned holds the rows read before
// the damage.
StringTable tableFrom(const std::string& bytes) {
    StringTable table;
    VelmorUtil::ReadBytes(bytes, [&](tldata::RecordReader& br) { table.ReadDataDelegate(br); });
    return table;
}

// Sets the device language for one scope. The destructor clears the hooks rather than putting
// earlier ones back, so after a nested hook ends the outer language is gone too.
struct LanguageHook {
    explicit LanguageHook(SystemLanguage lang) {
        tldata::DataEnv::Hooks h;
        h.systemLanguage = [lang] { return lang; };
        tldata::DataEnv::SetHooks(std::move(h));
    }
    ~LanguageHook() { tldata::DataEnv::ClearHooks(); }
};

}  // namespace

TEST(StringTableFile, ReadsHandMadeFileAndWritesItBackSortedAndPadded) {
    StringTable table = tableFrom(kTwoRows);
    ASSERT_EQ(table.m_recordList.size(), 2u);
    table.SetCurLanguageType(SystemLanguage::English);
    EXPECT_EQ(table.GetText(5), "Five");
    EXPECT_EQ(table.GetText(3), "Three");

    const std::string written =
        VelmorUtil::WriteBytes([&](tldata::RecordWriter& bw) { table.WriteDataDelegate(bw); });
    // Id 3 first, then id 5; the rest of the 256-byte working buffer is zeros.
    std::string expected = std::string(
                               "\x02\x00\x00\x00"
                               "\x03\x00\x00\x00"
                               "\x00\x00\x05"
                               "Three"
                               "\x00",
                               4 + 4 + 9) +
                           std::string(
                               "\x05\x00\x00\x00"
                               "\x03\xEA\xB0\x80"
                               "\x00"
                               "\x04"
                               "Five"
                               "\x03\xE4\xBA\x94",
                               18);
    // The count and row 3 take 17 bytes and row 5 takes 18, so 35 bytes are used and 221 zeros
    // follow. The count of two ends a later read before that padding.
    expected.resize(256, '\0');
    EXPECT_EQ(written, expected);
    // And the padded file reads back to the same rows.
    EXPECT_EQ(tableFrom(written).m_recordList.size(), 2u);
}

TEST(StringTableFile, LengthPrefixIsAVarintAndTheBufferDoubles) {
    tldata::RecordWriter bw;
    // 200 is 1 * 128 + 72. The low seven bits go first with the continue bit set, 72 + 128 = 0xC8,
    // and then 0x01. Prefix and text together fill 202 bytes.
    bw.WriteString(std::string(200, 'a'));
    std::string bytes = bw.buffer();
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xC8);
    EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0x01);
    EXPECT_EQ(bytes.size(), 256u);
    bw.WriteString("");
    bw.WriteString(std::string(60, 'b'));  // 202 + 1 + 61 > 256
    bytes = bw.buffer();
    EXPECT_EQ(bytes.size(), 512u);
    // The empty string is a lone zero length at 202, so the next prefix sits at 203. Growing the
    // buffer has kept what was written before.
    EXPECT_EQ(bytes[202], '\0');
    EXPECT_EQ(bytes[203], 60);
}

TEST(StringTableFile, DamageKeepsTheRowsBeforeIt) {
    struct Case {
        const char* what;
        std::string bytes;
        size_t rows;
    };
    std::string longCount = kTwoRows;
    longCount[0] = 9;  // says nine, holds two
    std::string negative = kTwoRows;
    negative.replace(0, 4, "\xFF\xFF\xFF\xFF", 4);
    // Keeps the count and the first id, then gives a length with all 32 bits set. The id has been
    // read by then, but a row without its texts is not kept.
    std::string hugeLength = kTwoRows.substr(0, 8) + std::string("\xFF\xFF\xFF\xFF\x0F", 5);
    const Case cases[] = {
        {"truncated inside the second row", kTwoRows.substr(0, kTwoRows.size() - 3), 1},
        {"count beyond the rows", longCount, 2},
        {"negative count", negative, 0},
        {"length past the end", hugeLength, 0},
        {"empty", std::string(), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(tableFrom(c.bytes).m_recordList.size(), c.rows) << c.what;
}

TEST(StringTableLookup, PicksTheColumnByLanguageAndMarksMissingIds) {
    StringTable table = tableFrom(kTwoRows);
    EXPECT_EQ(table.GetText(99), "con't find  : StringTable[idx : 99");
    EXPECT_EQ(table.GetText(-4), "con't find  : StringTable[idx : -4");
    // Languages without a column of their own, Traditional Chinese among them, read the English
    // one. An empty Japanese text is returned as it is and does not fall back to English.
    const std::pair<SystemLanguage, const char*> cases[] = {
        {SystemLanguage::Korean, "\xEA\xB0\x80"},
        {SystemLanguage::ChineseSimplified, "\xE4\xBA\x94"},
        {SystemLanguage::Japanese, ""},
        {SystemLanguage::English, "Five"},
        {SystemLanguage::ChineseTraditional, "Five"},
        {SystemLanguage::Other, "Five"},
    };
    for (const auto& [lang, text] : cases) {
        LanguageHook hook(lang);
        // A table used in an earlier round would still answer in that round's language.
        StringTable fresh = tableFrom(kTwoRows);
        EXPECT_EQ(fresh.GetText(5), text) << static_cast<int>(lang);
        // Fixed at the first lookup, whatever the device says later.
        LanguageHook later(SystemLanguage::Korean);
        EXPECT_EQ(fresh.GetText(5), text);
    }
    table.SetCurLanguageType(SystemLanguage::Japanese);
    EXPECT_EQ(table.GetText(3), "");
}

TEST(StringTableWorkbook, RowsAndSheetNames) {
    const std::vector<tldata::TextMap> rows = {
        {{"index", "7"}, {"KR", "k"}, {"JP", "j"}, {"EN", "e"}},  // no CN column
        {{"index", "7"}, {"EN", "second row of id 7"}},
        {{"index", "2"}, {"EN", "two"}, {"CN", "c"}},
    };
    TableMgr mgr;
    // The sheet name matches whatever its case, and a sheet of another name leaves the table
    // alone. Of the two rows with id 7 the first one stays, and its missing CN column reads as an
    // empty text.
    mgr.Load_xls("strINGtable", rows);
    ASSERT_EQ(mgr.stringTable.m_recordList.size(), 2u);
    EXPECT_EQ(mgr.stringTable.m_recordList.at(7).strText_eng, "e");
    EXPECT_EQ(mgr.stringTable.m_recordList.at(7).strText_cha, "");
    mgr.Load_xls("Other", {});
    EXPECT_EQ(mgr.stringTable.m_recordList.size(), 2u);
}

TEST(StringTableTsv, ReportsTheLineOfABadRow) {
    const std::string header = "index\tKR\tJP\tEN\tCN\n";
    struct Case {
        std::string text;
        int line;
    };
    const Case cases[] = {
        {header + "1\ta\tb\tc\n", 2},                              // four fields
        {header + "# note\n\n1\ta\tb\tc\td\nx\ta\tb\tc\td\n", 5},  // id not a number
        {header + "1\ta\tb\tc\td\n1\ta\tb\tc\td\n", 3},            // id used twice
        {header + "99999999999\ta\tb\tc\td\n", 2},                 // beyond int32
        {header + "1\ta\\q\tb\tc\td\n", 2},                        // unknown escape
        {header + "1\ta\\u20G\tb\tc\td\n", 2},                     // a code point escape short of four hex digits
        {header + "1\ta\\uD800\tb\tc\td\n", 2},                    // a surrogate half
        {header + "1\ta\xC3\tb\tc\td\n", 2},                       // broken UTF-8
        {"id\tKR\tJP\tEN\tCN\n", 1},                               // wrong header
    };
    for (const Case& c : cases) {
        try {
            tldata::ParseStringTableTsv(c.text);
            // Without this a text that is wrongly accepted would pass unnoticed, as the check sits
            // in the catch.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const tldata::TsvError& e) {
            EXPECT_EQ(e.line(), c.line) << e.what();
        }
    }
    // The line ends in CR LF, and the CR must not end up in the last field, CN.
    const auto rows = tldata::ParseStringTableTsv(header + "4\t\\t\ta\\nb\tc\\\\\t\\u200B\\u00e9\r\n");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at("KR"), "\t");
    EXPECT_EQ(rows[0].at("JP"), "a\nb");
    EXPECT_EQ(rows[0].at("EN"), "c\\");
    EXPECT_EQ(rows[0].at("CN"), "\u200B\u00e9");
}

TEST(StringTableShipped, HasEveryIdTheCodeUsesInAllFourLanguages) {
    TableMgr::Instance()->CheckLoad();
    const StringTable& table = TableMgr::Instance()->stringTable;
    for (int id : {1, 2, 3}) {
        // The check comes first because at() throws on an id that is not there.
        ASSERT_TRUE(table.m_recordList.count(id)) << id;
        const StringRecord& row = table.m_recordList.at(id);
        for (const std::string* text :
             {&row.strText_kor, &row.strText_jap, &row.strText_eng, &row.strText_cha})
            EXPECT_FALSE(text->empty()) << id;
    }
}

TEST(StringTableShipped, LanguageComesFromTheCommandLineOrTheLocale) {
    const std::pair<engine::Application::SystemLanguage, const char*> cases[] = {
        // The sheet's compiler marks where a Japanese or Chinese line may break.
        {engine::Application::SystemLanguage::Japanese, "ターボ\u200B発動！"},
        {engine::Application::SystemLanguage::Korean, "터보 발동!"},
        {engine::Application::SystemLanguage::ChineseSimplified, "涡轮\u200B启动！"},
        {engine::Application::SystemLanguage::Other, "Turbo on!"},
    };
    for (const auto& [lang, text] : cases) {
        engine::Application::SetLanguageOverride(lang);
        TableMgr mgr;
        mgr.CheckLoad();
        EXPECT_EQ(mgr.stringTable.GetText(1), text);
    }
    engine::Application::SetLanguageOverride(std::nullopt);
}
