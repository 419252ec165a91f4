// The pictures a windowed test keeps: nothing reaches the disk while the test holds, a failure
// writes what was kept (pixel for pixel), and a file from an earlier run never passes for a
// picture of this one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "engine/platform/sdl/StbImageStatic.h"
#include "engine/render/ShotsOnFailure.h"

namespace {

namespace fs = std::filesystem;

engine::FrameImage Checker(std::uint8_t shade) {
    engine::FrameImage f{3, 2, {}};
    for (int i = 0; i < 6; ++i) f.rgba.insert(f.rgba.end(), {std::uint8_t(shade + i), std::uint8_t(i * 40), 7, 255});
    return f;
}

class KeptShotsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // What gtest would report for a failed EXPECT, handed to the keeper alone.
    static void ReportFailure() {
        shots::KeptShots::Get().OnTestPartResult(
            ::testing::TestPartResult(::testing::TestPartResult::kNonFatalFailure, __FILE__, __LINE__, "seen"));
    }
    const fs::path dir = fs::path(TL_BINARY_DIR) / "kept_shots_test";
};

TEST_F(KeptShotsTest, AFailureWritesTheKeptPicturesAndTheirPixels) {
    auto& keeper = shots::KeptShots::Get();
    keeper.Keep(dir / "a.png", Checker(10));
    keeper.Keep(dir / "b.png", Checker(100));
    EXPECT_FALSE(fs::exists(dir / "a.png")) << "a passing test writes nothing";
    ReportFailure();
    for (auto [name, shade] : {std::pair{"a.png", 10}, std::pair{"b.png", 100}}) {
        int w = 0, h = 0, n = 0;
        stbi_uc* px = stbi_load((dir / name).c_str(), &w, &h, &n, 4);
        ASSERT_NE(px, nullptr) << name;
        EXPECT_EQ(w, 3);
        EXPECT_EQ(h, 2);
        const engine::FrameImage want = Checker(static_cast<std::uint8_t>(shade));
        EXPECT_TRUE(std::equal(want.rgba.begin(), want.rgba.end(), px)) << name;
        stbi_image_free(px);
    }
    // Written once: a second failure does not write them again.
    fs::remove(dir / "a.png");
    ReportFailure();
    EXPECT_FALSE(fs::exists(dir / "a.png"));
}

TEST_F(KeptShotsTest, AnEarlierRunsFileGoesAndOnlyTheLatestPicturesAreKept) {
    auto& keeper = shots::KeptShots::Get();
    { std::ofstream(dir / "0.png") << "from an earlier run"; }
    keeper.Keep(dir / "0.png", Checker(0));
    EXPECT_FALSE(fs::exists(dir / "0.png"));
    for (std::size_t i = 1; i <= shots::KeptShots::kKeptPerTest; ++i)
        keeper.Keep(dir / (std::to_string(i) + ".png"), Checker(0));
    ReportFailure();
    EXPECT_FALSE(fs::exists(dir / "0.png")) << "the oldest beyond the limit was let go";
    for (std::size_t i = 1; i <= shots::KeptShots::kKeptPerTest; ++i)
        EXPECT_TRUE(fs::exists(dir / (std::to_string(i) + ".png"))) << i;
}

}  // namespace
