#include "HashLists.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <nlohmann/json.hpp>

namespace hashdiff {

namespace {

std::string_view LastObjectLine(std::string_view text) {
    std::string_view last;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.empty() && line.front() == '{') last = line;
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return last;
}

bool IsHash(const std::string& s) {
    return s.size() == 16 && std::all_of(s.begin(), s.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

template <class T>
bool ParseNumber(std::string_view s, T& out) {
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

std::string Describe(const DumpPart& p) {
    return std::to_string(p.creation) + " \"" + p.name + "\"";
}

std::vector<DumpPart> Objects(const Dump& dump) {
    std::vector<DumpPart> objects;
    for (const DumpPart& p : dump.parts) {
        if (p.creation != 0) objects.push_back(p);
    }
    std::stable_sort(objects.begin(), objects.end(),
                     [](const DumpPart& x, const DumpPart& y) { return x.creation < y.creation; });
    return objects;
}

}  // namespace

std::optional<HashList> ParseList(std::string_view text, std::string& error) {
    const std::string_view line = LastObjectLine(text);
    if (line.empty()) {
        error = "no summary line";
        return std::nullopt;
    }
    const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "the summary line is not JSON";
        return std::nullopt;
    }
    const auto every = j.find("hash_every");
    const auto hashes = j.find("state_hashes");
    const auto final = j.find("state_hash");
    if (every == j.end() || !every->is_number_integer() || *every <= 0 || hashes == j.end() ||
        !hashes->is_array() || final == j.end() || !final->is_string() || !IsHash(*final)) {
        error = "no hash list in the summary line (was the run made with --hash-every?)";
        return std::nullopt;
    }
    HashList list;
    list.every = every->get<std::int64_t>();
    list.final = final->get<std::string>();
    for (const auto& h : *hashes) {
        if (!h.is_string() || !IsHash(h.get<std::string>())) {
            error = "a state hash is not sixteen hex digits";
            return std::nullopt;
        }
        list.hashes.push_back(h.get<std::string>());
    }
    return list;
}

bool IsDump(std::string_view text) {
    return text.rfind("tick ", 0) == 0;
}

std::optional<Dump> ParseDump(std::string_view text, std::string& error) {
    Dump dump;
    int lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++lineNumber;
        if (lineNumber == 1) {
            if (!IsDump(line) || !ParseNumber(line.substr(5), dump.tick)) {
                error = "a dump starts with \"tick T\"";
                return std::nullopt;
            }
            continue;
        }
        if (line.empty()) continue;
        const std::size_t s1 = line.find(' ');
        const std::size_t s2 = s1 == std::string_view::npos ? s1 : line.find(' ', s1 + 1);
        DumpPart part;
        if (s2 == std::string_view::npos || !ParseNumber(line.substr(0, s1), part.creation)) {
            error = "line " + std::to_string(lineNumber) + " is not \"C HASH NAME\"";
            return std::nullopt;
        }
        part.hash = std::string(line.substr(s1 + 1, s2 - s1 - 1));
        part.name = std::string(line.substr(s2 + 1));
        if (!IsHash(part.hash)) {
            error = "line " + std::to_string(lineNumber) + ": the hash is not sixteen hex digits";
            return std::nullopt;
        }
        dump.parts.push_back(std::move(part));
    }
    if (lineNumber == 0) {
        error = "the dump is empty";
        return std::nullopt;
    }
    return dump;
}

ListDifference CompareLists(const HashList& a, const HashList& b) {
    ListDifference d;
    d.finalDiffers = a.final != b.final;
    if (a.every != b.every) {
        d.differs = true;
        d.note =
            "hashed every " + std::to_string(a.every) + " and every " + std::to_string(b.every) + " ticks";
        return d;
    }
    const std::size_t common = std::min(a.hashes.size(), b.hashes.size());
    for (std::size_t i = 0; i < common; ++i) {
        if (a.hashes[i] != b.hashes[i]) {
            d.differs = true;
            d.index = i;
            d.tick = static_cast<std::int64_t>(i + 1) * a.every;
            d.compared = i;
            return d;
        }
    }
    d.compared = common;
    if (a.hashes.size() != b.hashes.size()) {
        // One run went on longer: it parts where the shorter one stopped.
        d.differs = true;
        d.index = common;
        d.tick = static_cast<std::int64_t>(common + 1) * a.every;
    }
    return d;
}

DumpDifference CompareDumps(const Dump& a, const Dump& b) {
    DumpDifference d;
    if (a.tick != b.tick) {
        d.differs = true;
        d.tickNote =
            "the dumps were taken at ticks " + std::to_string(a.tick) + " and " + std::to_string(b.tick);
    }
    std::map<std::string, std::string> sourcesB;
    for (const DumpPart& p : b.parts) {
        if (p.creation == 0) sourcesB[p.name] = p.hash;
    }
    for (const DumpPart& p : a.parts) {
        if (p.creation != 0) continue;
        const auto other = sourcesB.find(p.name);
        const std::string hashB = other == sourcesB.end() ? "missing" : other->second;
        if (hashB != p.hash) d.sources.push_back(p.name + " (" + p.hash + " / " + hashB + ")");
        if (other != sourcesB.end()) sourcesB.erase(other);
    }
    for (const auto& [name, hash] : sourcesB) d.sources.push_back(name + " (missing / " + hash + ")");
    // Objects by creation number: both dumps list them in that order.
    const std::vector<DumpPart> objectsA = Objects(a), objectsB = Objects(b);
    std::size_t i = 0, j = 0;
    while (i < objectsA.size() || j < objectsB.size()) {
        const DumpPart* pa = i < objectsA.size() ? &objectsA[i] : nullptr;
        const DumpPart* pb = j < objectsB.size() ? &objectsB[j] : nullptr;
        std::string what;
        if (pa && pb && pa->creation == pb->creation) {
            if (pa->hash != pb->hash) what = Describe(*pa) + " (" + pa->hash + " / " + pb->hash + ")";
            ++i, ++j;
        } else if (pa && (!pb || pa->creation < pb->creation)) {
            what = Describe(*pa) + ", only in the first";
            ++i;
        } else {
            what = Describe(*pb) + ", only in the second";
            ++j;
        }
        if (what.empty()) continue;
        if (d.objects++ == 0) d.firstObject = what;
    }
    d.differs = d.differs || !d.sources.empty() || d.objects > 0;
    return d;
}

}  // namespace hashdiff
