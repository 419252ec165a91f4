// Compiles the string table's TSV into the record file the game reads as
// "Table/StringTable", with the places a Japanese or Chinese line may break
// written into those texts (LineBreakMarks.h). Run by the build; exits non-zero
// with the file and line of the first malformed row.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "data/strings/StringTable.h"
#include "data/strings/StringTableTsv.h"
#include "data/strings/VelmorUtil.h"
#include "LineBreakMarks.h"

namespace {
void MarkLineBreaks(StringTable& table) {
    tlstrings::LineBreakMarker marker;
    for (auto& [id, row] : table.m_recordList) {
        row.strText_jap = marker.Mark(row.strText_jap, tlstrings::BreakLanguage::Japanese);
        row.strText_cha = marker.Mark(row.strText_cha, tlstrings::BreakLanguage::Chinese);
    }
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: tl_stringtable INPUT.tsv OUTPUT.bytes\n";
        return 2;
    }
    const std::filesystem::path input = argv[1];
    const std::filesystem::path output = argv[2];
    std::ifstream in(input, std::ios::binary);
    if (!in) {
        std::cerr << input.string() << ": cannot open\n";
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    try {
        StringTable table(tldata::ParseStringTableTsv(text.str()));
        MarkLineBreaks(table);
        // Written beside the target and renamed, so a failed run never leaves half a file.
        std::filesystem::path temp = output;
        temp += ".tmp";
        VelmorUtil::WriteToPath(temp, [&table](tldata::RecordWriter& bw) { table.WriteDataDelegate(bw); });
        std::filesystem::rename(temp, output);
        std::cout << "string table: " << table.m_recordList.size() << " rows -> " << output.string() << "\n";
    } catch (const tldata::TsvError& e) {
        std::cerr << input.string() << ":" << e.line() << ": " << e.message() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << output.string() << ": " << e.what() << "\n";
        return 1;
    }
    return 0;
}
