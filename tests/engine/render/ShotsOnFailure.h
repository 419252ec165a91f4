#pragma once
// Pictures a test reads stay in memory: encoding and decoding a PNG for every frame looked at
// cost the windowed suites most of their time. When the test fails, the pictures it took
// (the latest few) are written as PNGs and their paths printed, so the failure can be seen.
// TL_WRITE_SHOTS=1 writes every picture, for looking at a passing run too.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "engine/platform/Platform.h"
#include "engine/render/Screenshot.h"

namespace shots {

class KeptShots final : public ::testing::EmptyTestEventListener {
  public:
    // The keeper of this test program; made and handed to gtest on first use.
    static KeptShots& Get() {
        static KeptShots* keeper = [] {
            auto* k = new KeptShots;
            ::testing::UnitTest::GetInstance()->listeners().Append(k);  // gtest owns it
            return k;
        }();
        return *keeper;
    }

    // Keeps `frame` to be written to `path` should the running test fail. A file left there by
    // an earlier run goes, so a picture on disk always shows a failure of the latest run.
    void Keep(std::filesystem::path path, engine::FrameImage frame) {
        std::error_code ec;
        std::filesystem::remove(path, ec);
        m_kept.push_back({std::move(path), std::move(frame)});
        if (WriteEveryShot() || ::testing::Test::HasFailure()) WriteAll();
        while (m_kept.size() > kKeptPerTest) m_kept.pop_front();
    }

    // gtest reports each failure here, and the end of each test.
    void OnTestPartResult(const ::testing::TestPartResult& result) override {
        if (result.failed()) WriteAll();
    }
    void OnTestEnd(const ::testing::TestInfo&) override { m_kept.clear(); }

    // Enough for a case's "before" and "after" and the screens around them, small enough that a
    // test walking every screen in four languages stays within a few tens of megabytes.
    static constexpr std::size_t kKeptPerTest = 8;

  private:
    struct Shot {
        std::filesystem::path path;
        engine::FrameImage frame;
    };

    static bool WriteEveryShot() {
        const char* v = std::getenv("TL_WRITE_SHOTS");
        return v && *v && std::string(v) != "0";
    }

    // Writes each kept picture once; written ones are let go.
    void WriteAll() {
        for (const Shot& s : m_kept) {
            std::string error;
            if (engine::writePng(s.path, s.frame.width, s.frame.height, s.frame.rgba, error))
                std::printf("picture kept: %s\n", s.path.c_str());
            else
                std::printf("picture not kept: %s\n", error.c_str());
        }
        m_kept.clear();
    }

    std::deque<Shot> m_kept;
};

// Keeps `frame` under build/<...>/<folder>/<name>.png should the test fail; a missing frame
// fails the test.
inline void KeepAs(const std::optional<engine::FrameImage>& frame, const std::string& folder,
                   const std::string& name) {
    EXPECT_TRUE(frame.has_value()) << "no frame to capture for " << name;
    if (frame) KeptShots::Get().Keep(std::filesystem::path(TL_BINARY_DIR) / folder / (name + ".png"), *frame);
}

// The frame last presented, kept and returned.
inline std::optional<engine::FrameImage> KeepFrame(engine::Platform& platform, const std::string& folder,
                                                   const std::string& name) {
    auto frame = platform.CaptureFrame();
    KeepAs(frame, folder, name);
    return frame;
}

// The world as it is now, kept and returned. A capture draws the world itself, so a frame is
// presented first only when there is none yet.
inline std::optional<engine::FrameImage> CaptureKept(engine::Platform& platform, const std::string& folder,
                                                     const std::string& name) {
    auto frame = platform.CaptureFrame();
    if (!frame) {
        platform.RenderFrame();
        frame = platform.CaptureFrame();
    }
    KeepAs(frame, folder, name);
    return frame;
}

}  // namespace shots
