#pragma once
// Owns the session's string table, loaded once on demand.

#include <string>
#include <vector>

#include "data/strings/StringTable.h"
#include "session/TovarSingleton.h"

class TableMgr : public TovarSingleton<TableMgr> {
  public:
    TableMgr() = default;

    bool isLoad = false;
    StringTable stringTable;

    void CheckLoad();
    void Load();  // reads the resource "Table/StringTable"

    // Authoring side: the workbook sheet "StringTable" (any letter case) becomes the table.
    void Load_xls(const std::string& _sheetName, const std::vector<tldata::TextMap>& _data);
    void Save_xls();
    std::vector<TableXlsData> GetTableXlsData();

    static constexpr const char* kResourcePath = "Table/StringTable";
};
