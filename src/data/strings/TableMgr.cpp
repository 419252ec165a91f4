/*
 * Holds one string table that is filled from the resource or from workbook rows, each fill
 * replacing the whole table.
 */
#include "data/strings/TableMgr.h"

void TableMgr::CheckLoad() {
    if (!isLoad) Load();
}

void TableMgr::Load() {
    stringTable = StringTable(std::string(kResourcePath));
    // Set last, so a table that throws while being built is tried again by the next CheckLoad.
    isLoad = true;
}

void TableMgr::Load_xls(const std::string& _sheetName, const std::vector<tldata::TextMap>& _data) {
    if (tldata::EqualsIgnoreCase(_sheetName, "StringTable")) stringTable = StringTable(_data);
}

void TableMgr::Save_xls() {
    stringTable.WriteTable(kResourcePath);
}

std::vector<TableXlsData> TableMgr::GetTableXlsData() {
    std::vector<TableXlsData> list;
    list.emplace_back(
        "/../data.xlsx",
        [this](const std::string& sheet, const std::vector<tldata::TextMap>& rows) { Load_xls(sheet, rows); },
        [this] { Save_xls(); });
    return list;
}
