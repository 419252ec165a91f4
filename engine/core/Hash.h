#pragma once
// FNV-1a hashes. Unlike std::hash they are the same with every compiler, library and run, so
// what is ordered or keyed by them replays identically, and two builds can compare them.
#include <cstddef>
#include <cstdint>
#include <cstring>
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

// A running 64-bit FNV-1a. Numbers go in as little-endian bytes and floats as their exact bit
// patterns, so the value never depends on the host's byte order or on how a float prints.
class Hash64 {
  public:
    static constexpr std::uint64_t kOffset = 14695981039346656037ull;
    static constexpr std::uint64_t kPrime = 1099511628211ull;

    constexpr void Byte(std::uint8_t b) {
        m_h ^= b;
        m_h *= kPrime;
    }
    constexpr void U32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) Byte(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    constexpr void U64(std::uint64_t v) {
        for (int i = 0; i < 8; ++i) Byte(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    constexpr void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
    constexpr void I64(std::int64_t v) { U64(static_cast<std::uint64_t>(v)); }
    constexpr void Bool(bool v) { Byte(v ? 1 : 0); }
    // Through memcpy: the browser build's standard library has no std::bit_cast yet.
    void F32(float v) {
        std::uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        U32(bits);
    }
    void F64(double v) {
        std::uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        U64(bits);
    }
    constexpr std::uint64_t value() const { return m_h; }

  private:
    std::uint64_t m_h = kOffset;
};

}  // namespace engine
