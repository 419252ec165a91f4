#pragma once
// A 64-bit hash of the game's state, for telling exactly where two runs (two builds, a run and
// its replay) part. The state is made of parts, each hashed on its own so a difference can be
// pinned on one of them:
//   sources  named pieces outside the objects (the random source, the clock, and whatever the
//            game adds: its run, wallet and record), in the order of their names;
//   objects  every live object, in creation order: its parent, local pose, and the velocities
//            of its body or character controller.
// Floats enter as their bit patterns: two states hash alike only when they are bit for bit alike.
//
// A run hashes itself through the Recorder: every N ticks into a list, and once, part by part,
// at a chosen tick into a dump file (see Recorder::WriteDump for the format).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Hash.h"

namespace engine {

class GameObject;

namespace statehash {

using Source = std::function<void(Hash64&)>;
// Adds a source, or replaces the one of that name. "random" and "time" are the engine's own.
void SetSource(const std::string& name, Source fn);
void RemoveSource(const std::string& name);

std::uint64_t HashObject(const GameObject& go);

struct Part {
    // 0 for a source; otherwise the object's creation number.
    std::uint64_t creation = 0;
    std::string name;  // the source's or the object's
    std::uint64_t hash = 0;
};
// Every part, sources first.
std::vector<Part> Parts();
// The whole state: the parts' hashes folded in order. Equals Combine(Parts()).
std::uint64_t Hash();
std::uint64_t Combine(const std::vector<Part>& parts);

// Sixteen lower-case hex digits, as the summary line and the dumps write a hash.
std::string ToHex(std::uint64_t h);
std::optional<std::uint64_t> FromHex(std::string_view text);

struct Entry {
    std::int64_t tick = 0;
    std::uint64_t hash = 0;
};

// Hashes the run as it goes, after each tick's end of frame (scene loads included).
class Recorder {
  public:
    // Every `every` ticks (tick every, 2*every, ...); 0 stops the list. Clears the list.
    static void HashEvery(std::int64_t every);
    // At the end of tick `tick`, writes every part's hash to `path` (one dump a run).
    static void DumpAt(std::int64_t tick, std::string path);
    static std::int64_t every();
    static const std::vector<Entry>& list();
    // Adds hash_every, state_hashes (in tick order) and state_hash (the state as the run ends)
    // to the summary line. Nothing when no list was asked for.
    static void Publish();

    // The dump: a first line "tick T", then one line a part: "C HASH NAME", C being the
    // creation number (0 for a source), HASH sixteen hex digits.
    static bool WriteDump(const std::string& path, std::int64_t tick, const std::vector<Part>& parts);
};

}  // namespace statehash
}  // namespace engine
