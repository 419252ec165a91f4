#pragma once
// Reading and comparing the game's state hashes: the lists of a summary line (hash_every,
// state_hashes, state_hash) and the dumps of --hash-dump ("tick T", then "C HASH NAME" a part).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hashdiff {

struct HashList {
    std::int64_t every = 0;
    std::vector<std::string> hashes;  // at ticks every, 2*every, ...
    std::string final;                // the state as the run ended
};

struct DumpPart {
    std::uint64_t creation = 0;  // 0 for a source
    std::string hash;
    std::string name;
};
struct Dump {
    std::int64_t tick = 0;
    std::vector<DumpPart> parts;
};

// From the last line of `text` that starts with '{'. Nullopt (and why) without the fields.
std::optional<HashList> ParseList(std::string_view text, std::string& error);
bool IsDump(std::string_view text);
std::optional<Dump> ParseDump(std::string_view text, std::string& error);

struct ListDifference {
    bool differs = false;
    std::optional<std::int64_t> tick;  // the first tick whose hashes differ
    std::size_t index = 0;             // its place in the lists
    std::size_t compared = 0;          // hashes that agree before it
    bool finalDiffers = false;
    std::string note;  // why the lists cannot be compared tick by tick
};
ListDifference CompareLists(const HashList& a, const HashList& b);

struct DumpDifference {
    bool differs = false;
    std::string tickNote;              // set when the dumps were taken at different ticks
    std::vector<std::string> sources;  // the differing sources, e.g. "random (a1b2... / c3d4...)"
    std::string firstObject;           // e.g. "1234 \"car\" (a1b2... / c3d4...)"
    std::size_t objects = 0;           // objects that differ, or live in one dump only
};
DumpDifference CompareDumps(const Dump& a, const Dump& b);

}  // namespace hashdiff
