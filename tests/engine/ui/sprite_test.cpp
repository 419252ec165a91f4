/*
 * Covers sprites from two sources, PNG files loaded through Resources and shapes drawn in code,
 * and the texture a sprite makes for the current render device. Pixels are RGBA bytes with the top
 * row first, and alphaAt looks them up by fractions of the width and height.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/core/Resources.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Sprite.h"

using namespace engine;

TEST(Sprite, LoadsPngThroughResourcesAndRejectsJunk) {
    // The process id in the folder name keeps test runs going on at the same time apart; leftovers
    // under that name are removed first.
    const auto root = std::filesystem::temp_directory_path() / ("tl_sprite_res_" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    // 2 x 2: red, green / blue, transparent.
    const std::vector<std::uint8_t> rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 0, 0, 0, 0};
    std::string error;
    ASSERT_TRUE(writePng(root / "UI" / "dot.png", 2, 2, rgba, error)) << error;
    std::filesystem::create_directories(root / "UI");
    std::ofstream(root / "UI" / "junk.png") << "not a png";
    Resources::SetAssetRoot(root);
    const auto s = Resources::Load<Sprite>("UI/dot");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->width(), 2);
    EXPECT_EQ(s->height(), 2);
    EXPECT_EQ(s->pixels(), rgba);
    // (0.9, 0.9) falls in the second column of the second row, the transparent pixel.
    EXPECT_EQ(s->alphaAt(0.9f, 0.9f), 0.0f);
    EXPECT_FALSE(Resources::Load<Sprite>("UI/junk"));
    EXPECT_FALSE(Resources::Load<Sprite>("UI/missing"));
    // The asset root is global, so it is put back before the folder is deleted.
    Resources::SetAssetRoot({});
    std::filesystem::remove_all(root);

    // The texture follows the current device: made once, made again on a new device.
    NullRenderDevice a, b;
    setRenderDevice(&a);
    const TextureHandle ta = s->texture();
    EXPECT_TRUE(ta);
    EXPECT_EQ(s->texture(), ta);
    EXPECT_EQ(a.liveTextureCount(), 1u);
    setRenderDevice(&b);
    EXPECT_TRUE(s->texture());
    EXPECT_EQ(b.textureSize(s->texture()), (std::pair<int, int>{2, 2}));
    // Clears the global pointer before a and b, which are locals, are destroyed.
    setRenderDevice(nullptr);
}

TEST(Sprite, DrawnShapesHaveSolidInsidesAndClearOutsides) {
    const auto circle = Sprite::Circle(32);
    EXPECT_EQ(circle->alphaAt(0.5f, 0.5f), 1.0f);
    EXPECT_EQ(circle->alphaAt(0.01f, 0.01f), 0.0f);
    const auto ring = Sprite::Ring(32, 4);
    EXPECT_EQ(ring->alphaAt(0.5f, 0.5f), 0.0f);
    // 0.05 of 32 is 1.6 pixels down from the top, inside the 4 pixel band.
    EXPECT_EQ(ring->alphaAt(0.5f, 0.05f), 1.0f);
    const auto rounded = Sprite::RoundedRect(40, 20, 8);
    EXPECT_EQ(rounded->alphaAt(0.5f, 0.5f), 1.0f);
    EXPECT_EQ(rounded->alphaAt(0.0f, 0.0f), 0.0f);
    // The middle of the top edge is solid; rounding affects only the corners.
    EXPECT_EQ(rounded->alphaAt(0.5f, 0.0f), 1.0f);
    const auto right = Sprite::MakeIcon(Sprite::Icon::ArrowRight, 32);
    EXPECT_GT(right->alphaAt(0.3f, 0.5f), 0.9f);
    EXPECT_EQ(right->alphaAt(0.9f, 0.1f), 0.0f);
    for (auto icon : {Sprite::Icon::ArrowLeft, Sprite::Icon::ArrowUp, Sprite::Icon::Pause, Sprite::Icon::Play,
                      Sprite::Icon::Close, Sprite::Icon::Check, Sprite::Icon::Lock, Sprite::Icon::Star}) {
        const auto s = Sprite::MakeIcon(icon, 24);
        int inked = 0;
        // Starts at byte 3 and steps by 4 to read alpha alone. Out of 576 pixels, more than 28 and
        // fewer than 432 must be mostly opaque, which catches both blank and filled-in icons.
        for (std::size_t i = 3; i < s->pixels().size(); i += 4) inked += s->pixels()[i] > 128;
        EXPECT_GT(inked, 24 * 24 / 20) << static_cast<int>(icon);
        EXPECT_LT(inked, 24 * 24 * 3 / 4) << static_cast<int>(icon);
    }
}
