// The string hash keys pools and sound channels, whose order a recorded run replays: its values
// are pinned to the published FNV-1a vectors, so a change to it cannot pass unnoticed.
#include <gtest/gtest.h>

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
