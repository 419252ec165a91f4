/*
 * Parses a tab-separated sheet of texts into rows keyed by column name, the form StringTable is
 * built from. Lines are taken one at a time: checked for valid UTF-8, split at tabs, then matched
 * against the header or read as a row whose texts are unescaped. The first fault throws TsvError
 * with its line number, so a caller gets either all rows or none.
 */
#include "data/strings/StringTableTsv.h"

#include <array>
#include <map>

#include "data/serial/TextCodec.h"

namespace tldata {

namespace {

// The header must have these names in this order. They are also the keys StringRecord looks up, so
// a rename has to be made in both places.
constexpr std::array<std::string_view, 5> kColumns = {"index", "KR", "JP", "EN", "CN"};

// Empty fields are kept, so the field count stays meaningful: "5", two empty fields, "Hi" and a
// trailing tab give five fields. The views point into the caller's text and copy nothing.
std::vector<std::string_view> splitTabs(std::string_view line) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    while (true) {
        const size_t tab = line.find('\t', start);
        if (tab == std::string_view::npos) {
            fields.push_back(line.substr(start));
            return fields;
        }
        fields.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
}

// Four hex digits after \\u, written out as UTF-8; surrogates are no characters.
std::string codePointEscape(std::string_view hex, int line, std::string_view column) {
    unsigned cp = 0;
    for (size_t k = 0; k < 4; ++k) {
        // A field that ends too early yields '\0', which is no hex digit, so it takes the error
        // below instead of reading past the end.
        const char c = k < hex.size() ? hex[k] : '\0';
        const int digit = (c >= '0' && c <= '9') ? c - '0'
                          : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                          : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                                   : -1;
        if (digit < 0) throw TsvError(line, std::string(column) + " text has \\u without four hex digits");
        // For example 00E9 runs 0, 0, 14, then 14 * 16 + 9 = 233, which is U+00E9.
        cp = cp * 16 + static_cast<unsigned>(digit);
    }
    // Each escape is judged alone, so a surrogate pair written as two escapes is refused at its
    // first half. Characters above U+FFFF have to stand in the sheet as plain UTF-8.
    if (cp == 0 || (cp >= 0xD800 && cp <= 0xDFFF))
        throw TsvError(line, std::string(column) + " text has \\u naming no character");
    std::string out;
    AppendUtf8(out, cp);
    return out;
}

// Runs on fields already split, so an escaped tab or line break becomes part of the text and
// cannot start a new column or row.
std::string unescape(std::string_view field, int line, std::string_view column) {
    std::string out;
    out.reserve(field.size());
    for (size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '\\') {
            out += field[i];
            continue;
        }
        if (i + 1 == field.size())
            throw TsvError(line, std::string(column) + " text ends with a lone backslash");
        switch (field[++i]) {
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case '\\':
                out += '\\';
                break;
            case 'u':
                // Invisible marks such as the zero-width space stay readable in the sheet.
                out += codePointEscape(field.substr(i + 1), line, column);
                // Skips the four digits; the loop's own ++i then steps past the last of them.
                i += 4;
                break;
            default:
                throw TsvError(line, std::string(column) + " text has an unknown escape \\" + field[i] +
                                         " (use \\n, \\t, \\\\ or \\uXXXX)");
        }
    }
    return out;
}

// Checks the spelling alone: an optional minus and at least one digit, with no plus sign or
// spaces. The 32-bit range is left to ParseInt32.
bool isPlainInt(std::string_view s) {
    size_t i = (!s.empty() && s[0] == '-') ? 1 : 0;
    if (i == s.size()) return false;
    for (; i < s.size(); ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

}  // namespace

std::vector<TextMap> ParseStringTableTsv(std::string_view text) {
    // A byte order mark would otherwise stick to "index" and make the header check fail.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::vector<TextMap> rows;
    std::map<int32_t, int> firstLine;
    bool headerSeen = false;
    int lineNo = 0;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t nl = text.find('\n', start);
        std::string_view line =
            text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        // Setting start past the size ends the loop. After a final newline start equals the size,
        // which gives one more empty line that is skipped below.
        start = (nl == std::string_view::npos) ? text.size() + 1 : nl + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Blank and comment lines are skipped after being counted, so reported numbers match those
        // an editor shows.
        if (line.empty() || line.front() == '#') continue;
        if (const auto bad = FindInvalidUtf8(line))
            throw TsvError(lineNo, "invalid UTF-8 at byte " + std::to_string(*bad + 1) + " of the line");

        const auto fields = splitTabs(line);
        if (!headerSeen) {
            bool ok = fields.size() == kColumns.size();
            // The size test comes first and guards this loop, so kColumns[i] stays in range when
            // the header has too many fields.
            for (size_t i = 0; ok && i < fields.size(); ++i) ok = fields[i] == kColumns[i];
            if (!ok) throw TsvError(lineNo, "the header must be: index<TAB>KR<TAB>JP<TAB>EN<TAB>CN");
            headerSeen = true;
            continue;
        }
        if (fields.size() != kColumns.size())
            throw TsvError(
                lineNo, "expected 5 tab-separated fields (id, Korean, Japanese, English, Chinese), found " +
                            std::to_string(fields.size()));
        const std::string_view idText = fields[0];
        const auto id = isPlainInt(idText) ? ParseInt32(idText) : std::nullopt;
        if (!id) throw TsvError(lineNo, "id \"" + std::string(idText) + "\" is not a 32-bit integer");
        // Compared as numbers, not as spelled. StringTable would silently keep the first row of a
        // repeated id, so the clash is reported here with both lines.
        if (const auto [it, fresh] = firstLine.try_emplace(*id, lineNo); !fresh)
            throw TsvError(lineNo, "id " + std::to_string(*id) + " is already used on line " +
                                       std::to_string(it->second));
        TextMap row;
        row.emplace("index", std::string(idText));
        for (size_t i = 1; i < kColumns.size(); ++i)
            row.emplace(std::string(kColumns[i]), unescape(fields[i], lineNo, kColumns[i]));
        rows.push_back(std::move(row));
    }
    // Reached when the text is empty or holds nothing but blank and comment lines. A header
    // without rows is accepted and gives an empty list.
    if (!headerSeen) throw TsvError(lineNo, "no header line (index<TAB>KR<TAB>JP<TAB>EN<TAB>CN)");
    return rows;
}

}  // namespace tldata
