#pragma once
// A 32-bit FNV-1a hash of a string. Unlike std::hash it is the same with every compiler,
// library and run, so what is ordered or keyed by it replays identically.
#include <cstdint>
#include <string_view>

namespace engine {

constexpr std::uint32_t Fnv1a32(std::string_view text) {
    std::uint32_t h = 2166136261u;
    for (char c : text) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return h;
}

}  // namespace engine
