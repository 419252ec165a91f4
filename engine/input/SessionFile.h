#pragma once
// A recorded session (--record, --replay, the replay a crash leaves): everything a run reads
// from outside besides its assets, so playing it back repeats the run tick for tick. A small
// line-based text file, format version 1 (described in docs/replay.md):
//
//   turbolanes-session 1                      magic and format version, always first
//   version 1.4.0                             the game that wrote it ...
//   commit 477a393                            ... and its commit
//   set <name> <value>                        a start-up choice: seed, lang, scene, autopilot, checks...
//   note <name> <value>                       for people reading it; replay ignores these
//   file <folder> <name> <size> <fnv64> <b64> a file of the data or config folder at the start
//   input                                     the tick stream follows
//   <n> <down> <pressed> <x> <y> <ptr>        n ticks of one command, run-length encoded
//   pause <0|1>                               the window lost (1) or got back (0) its focus
//   check <tick> <fnv64>                      the run's fingerprint after that tick
//   end <ticks>                               the run ended after that many ticks
//   result <text>                             the summary line the run printed
//   after <folder> <name> <fnv64>             a file as the run left it
//   crash <tick> <text>                       the run failed in that tick (a crash's replay)
//
// <down> and <pressed> are the key bitmasks in hex, <x> <y> the pointer in canvas pixels,
// <ptr> the pointer's held/pressed/released bits (1, 2, 4). Lines after `input` are only
// those from `<n>` to `crash`; a file that breaks the grammar is refused with its line.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/input/Input.h"

namespace engine {

inline constexpr int kSessionFormat = 1;

struct SessionFile {
    struct File {
        std::string folder;  // "data" or "config"
        std::string name;
        std::string bytes;
    };
    struct Run {
        std::int64_t ticks = 0;
        InputCommand cmd;
    };
    // Something that happens between two ticks: a focus change or a fingerprint.
    struct Mark {
        std::int64_t afterTick = 0;  // ticks run before it
        enum class Kind : std::uint8_t { Pause, Resume, Check } kind = Kind::Check;
        std::uint64_t value = 0;  // the fingerprint of a check
    };
    struct After {
        std::string folder, name;
        std::uint64_t hash = 0;
    };

    int format = kSessionFormat;
    std::string version, commit;
    std::vector<std::pair<std::string, std::string>> settings;
    std::vector<std::pair<std::string, std::string>> notes;
    std::vector<File> files;
    std::vector<Run> runs;
    std::vector<Mark> marks;  // in tick order
    std::optional<std::int64_t> endTick;
    std::string result;
    std::vector<After> after;
    std::optional<std::pair<std::int64_t, std::string>> crash;

    const std::string* setting(std::string_view name) const;
    std::int64_t inputTicks() const;

    // The whole file as text, and the header alone (everything before the tick stream).
    std::string Write() const;
    std::string WriteHeader() const;
    static std::optional<SessionFile> Parse(std::string_view text, std::string& error);
    static std::optional<SessionFile> LoadFile(const std::string& path, std::string& error);
};

// One run-length line of the tick stream (no newline), written into `out` without allocating:
// a crash handler writes the run it was in with it. Returns the characters written.
std::size_t FormatSessionRun(const SessionFile::Run& run, char* out, std::size_t size);

// 64-bit FNV-1a: the files' and fingerprints' hash, the same on every build.
std::uint64_t SessionHash(std::string_view bytes, std::uint64_t seed = 14695981039346656037ull);

}  // namespace engine
