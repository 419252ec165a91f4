#pragma once
// The string table's authored form: a UTF-8 TSV with the header line
//   index<TAB>KR<TAB>JP<TAB>EN<TAB>CN
// then one row per id. Blank lines and lines starting with '#' are skipped;
// in texts, \n, \t and \\ stand for a line break, a tab and a backslash.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "data/serial/Converter.h"

namespace tldata {

class TsvError : public std::runtime_error {
  public:
    TsvError(int line, const std::string& message)
        : std::runtime_error("line " + std::to_string(line) + ": " + message),
          m_line(line),
          m_message(message) {}
    int line() const { return m_line; }
    // The reason without the line number.
    const std::string& message() const { return m_message; }

  private:
    int m_line;
    std::string m_message;
};

// Rows keyed by the workbook column names ("index", "KR", "JP", "EN", "CN"),
// in file order. Throws TsvError, naming the line, for a malformed file:
// a wrong header, a row without exactly five fields, an id that is not an
// int32, an id seen before, a bad escape or invalid UTF-8.
std::vector<TextMap> ParseStringTableTsv(std::string_view text);

}  // namespace tldata
