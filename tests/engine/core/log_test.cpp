// The log: its levels, the file's cap and rotation, and lines from many threads at once.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

namespace fs = std::filesystem;
using engine::log::Level;

namespace {

class LogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("tl_log_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        m_file = m_dir / engine::log::kFileName;
        testing::internal::CaptureStderr();
    }
    void TearDown() override {
        m_stderr += testing::internal::GetCapturedStderr();
        engine::log::CloseFile();
        engine::log::SetLevel(Level::Info);
        fs::remove_all(m_dir);
    }
    std::string takeStderr() {
        m_stderr += testing::internal::GetCapturedStderr();
        testing::internal::CaptureStderr();
        return std::exchange(m_stderr, "");
    }
    static std::vector<std::string> lines(const fs::path& p) {
        std::ifstream in(p);
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }
    fs::path m_dir, m_file;
    std::string m_stderr;
};

}  // namespace

TEST(LogLevels, NamesParseBackAndNothingElseDoes) {
    for (Level l : {Level::Error, Level::Warning, Level::Info, Level::Debug})
        EXPECT_EQ(engine::log::ParseLevel(engine::log::LevelName(l)), l);
    EXPECT_EQ(engine::log::ParseLevel("warn"), Level::Warning);
    for (const char* bad : {"", "Info", "DEBUG", "verbose", "2", "info "})
        EXPECT_FALSE(engine::log::ParseLevel(bad)) << '"' << bad << '"';
}

TEST_F(LogTest, ALevelKeepsItselfAndWhatMattersMoreAndDropsTheRest) {
    ASSERT_TRUE(engine::log::OpenFile(m_file));
    const Level all[] = {Level::Error, Level::Warning, Level::Info, Level::Debug};
    for (Level threshold : all) {
        engine::log::SetLevel(threshold);
        for (Level l : all) engine::log::Write(l, std::string("at ") + engine::log::LevelName(threshold));
    }
    const auto got = lines(m_file);
    // error keeps 1 line, warning 2, info 3, debug 4.
    ASSERT_EQ(got.size(), 1u + 2 + 3 + 4);
    EXPECT_NE(got[0].find(" error: at error"), std::string::npos) << got[0];
    EXPECT_NE(got.back().find(" debug: at debug"), std::string::npos) << got.back();
    const std::string err = takeStderr();
    EXPECT_NE(err.find("turbolanes: warning: at info\n"), std::string::npos) << err;
    EXPECT_EQ(err.find("debug: at info"), std::string::npos) << err;
}

TEST_F(LogTest, PrintfShorthandsFormatTheirArguments) {
    ASSERT_TRUE(engine::log::OpenFile(m_file));
    engine::log::Warning("%s#%d: %.1f", "font.ttf", 3, 2.5);
    engine::log::Debug("dropped at the default level");
    const auto got = lines(m_file);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_NE(got[0].find("warning: font.ttf#3: 2.5"), std::string::npos) << got[0];
}

TEST_F(LogTest, TheFileRotatesAtItsCapAndKeepsOneOlderFile) {
    constexpr std::uintmax_t cap = 1024;
    ASSERT_TRUE(engine::log::OpenFile(m_file, cap));
    const std::string filler(100, 'x');
    for (int i = 0; i < 40; ++i) engine::log::Info("%02d %s", i, filler.c_str());
    fs::path older = m_file;
    older += ".1";
    ASSERT_TRUE(fs::exists(older));
    EXPECT_LE(fs::file_size(m_file), cap);
    EXPECT_LE(fs::file_size(older), cap);
    EXPECT_FALSE(fs::exists(m_dir / "turbolanes.log.2"));
    const auto newest = lines(m_file);
    ASSERT_FALSE(newest.empty());
    EXPECT_NE(newest.back().find("39 x"), std::string::npos) << "the latest line is in the current file";
    const auto before = lines(older);
    ASSERT_FALSE(before.empty());
    EXPECT_NE(newest.front().find(" info: "), std::string::npos) << "a line is never split across files";
}

TEST_F(LogTest, AFileAlreadyAtItsCapIsRotatedWhenOpened) {
    std::ofstream(m_file) << std::string(2000, 'o') << "\n";
    ASSERT_TRUE(engine::log::OpenFile(m_file, 1024));
    engine::log::Error("fresh");
    const auto got = lines(m_file);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_NE(got[0].find("error: fresh"), std::string::npos);
    EXPECT_EQ(fs::file_size(fs::path(m_file.string() + ".1")), 2001u);
}

TEST_F(LogTest, AnUnopenableFileIsSaidAndStderrGoesOn) {
    fs::create_directories(m_file);  // a folder where the file would be
    EXPECT_FALSE(engine::log::OpenFile(m_file));
    engine::log::Error("still heard");
    const std::string err = takeStderr();
    EXPECT_NE(err.find("cannot open the log file"), std::string::npos) << err;
    EXPECT_NE(err.find("turbolanes: error: still heard\n"), std::string::npos) << err;
}

TEST_F(LogTest, LinesFromManyThreadsArriveWholeThroughRotations) {
    ASSERT_TRUE(engine::log::OpenFile(m_file, 16 * 1024));
    constexpr int kThreads = 6, kLines = 300;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < kLines; ++i) engine::log::Info("thread %d line %03d end", t, i);
        });
    // The level may change while they write.
    engine::log::SetLevel(Level::Debug);
    for (auto& th : threads) th.join();
    engine::log::CloseFile();

    std::set<std::string> seen;
    std::size_t kept = 0;
    for (const fs::path& p : {fs::path(m_file.string() + ".1"), m_file})
        for (const std::string& line : lines(p)) {
            const auto at = line.find(" info: thread ");
            ASSERT_NE(at, std::string::npos) << line;
            EXPECT_EQ(line.substr(line.size() - 4), " end") << line;
            seen.insert(line.substr(at));
            ++kept;
        }
    EXPECT_LE(fs::file_size(m_file), 16u * 1024);
    // The files keep the last lines; every one they keep is whole and appears once.
    EXPECT_GT(kept, 0u);
    EXPECT_EQ(seen.size(), kept);
    const std::string err = takeStderr();
    std::istringstream all(err);
    int whole = 0;
    for (std::string line; std::getline(all, line);)
        if (line.rfind("turbolanes: info: thread ", 0) == 0 && line.size() >= 4 && line.substr(line.size() - 4) == " end")
            ++whole;
    EXPECT_EQ(whole, kThreads * kLines) << "stderr has every line, none torn";
}
