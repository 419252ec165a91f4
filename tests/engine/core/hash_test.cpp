// The string hash keys pools and sound channels, whose order a recorded run replays: its values
// are pinned to the published FNV-1a vectors, so a change to it cannot pass unnoticed.
#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

#include "engine/core/Hash.h"

TEST(Hash, Fnv1a32MatchesThePublishedVectors) {
    static_assert(engine::Fnv1a32("") == 0x811c9dc5u);
    EXPECT_EQ(engine::Fnv1a32("a"), 0xe40c292cu);
    EXPECT_EQ(engine::Fnv1a32("foobar"), 0xbf9cf968u);
    // Bytes above 0x7f are hashed as unsigned, whatever the sign of char.
    EXPECT_EQ(engine::Fnv1a32("\xff"), (0x811c9dc5u ^ 0xffu) * 16777619u);
    EXPECT_EQ(engine::Fnv1a32(std::string_view("a\0b", 3)), ((0xe40c292cu ^ 0u) * 16777619u ^ 'b') * 16777619u);
}

namespace {
std::uint64_t Bytes64(std::string_view text) {
    engine::Hash64 h;
    for (char c : text) h.Byte(static_cast<std::uint8_t>(c));
    return h.value();
}
}  // namespace

// The state hash two builds compare: FNV-1a 64 as published, numbers as little-endian bytes and
// floats as their bits, so no host's byte order or float printing can enter it.
TEST(Hash, Hash64IsFnv1a64OverLittleEndianBytes) {
    EXPECT_EQ(engine::Hash64().value(), 0xcbf29ce484222325ull);
    EXPECT_EQ(Bytes64("a"), 0xaf63dc4c8601ec8cull);
    EXPECT_EQ(Bytes64("foobar"), 0x85944171f73967e8ull);

    engine::Hash64 word;
    word.U32(0x64636261u);
    EXPECT_EQ(word.value(), Bytes64("abcd"));
    engine::Hash64 wide;
    wide.U64(0x6867666564636261ull);
    EXPECT_EQ(wide.value(), Bytes64("abcdefgh"));
    engine::Hash64 one;
    one.F32(1.0f);  // 0x3f800000
    EXPECT_EQ(one.value(), Bytes64(std::string_view("\x00\x00\x80\x3f", 4)));
    engine::Hash64 plusZero, minusZero;
    plusZero.F32(0.0f);
    minusZero.F32(-0.0f);
    EXPECT_NE(plusZero.value(), minusZero.value());
}
