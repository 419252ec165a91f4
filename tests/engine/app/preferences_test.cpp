#include "engine/app/Application.h"
#include "engine/app/Preferences.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

using engine::Application;
using engine::Preferences;
namespace fs = std::filesystem;

namespace {

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::path(TL_BINARY_DIR) / "test-scratch" /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(m_dir);
        Application::SetConfigDir(m_dir);
        Preferences::Reload();
    }
    void TearDown() override {
        Application::SetConfigDir({});
        Preferences::Reload();
    }
    void writeFile(const std::string& text) {
        fs::create_directories(m_dir);
        std::ofstream(m_dir / "preferences.json", std::ios::binary) << text;
    }
    fs::path m_dir;
};

}  // namespace

TEST_F(PreferencesTest, ValuesSurviveRestart) {
    Preferences::SetInt("tutorial", 1);
    Preferences::SetFloat("bgm", 0.35f);
    Preferences::SetFloat("sound", 0.1f);
    Preferences::SetString("name", "플레이어 \"one\"\n");
    Preferences::SetInt("HighScore", -2147483647 - 1);
    ASSERT_TRUE(Preferences::Save());
    EXPECT_EQ(Preferences::filePath(), m_dir / "preferences.json");

    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("tutorial"), 1);
    EXPECT_EQ(Preferences::GetFloat("bgm"), 0.35f);  // bit-exact, not approximately
    EXPECT_EQ(Preferences::GetFloat("sound"), 0.1f);
    EXPECT_EQ(Preferences::GetString("name"), "플레이어 \"one\"\n");
    EXPECT_EQ(Preferences::GetInt("HighScore"), -2147483647 - 1);
    // No temp files left beside it.
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(m_dir)) ++entries;
    EXPECT_EQ(entries, 1);
}

TEST_F(PreferencesTest, UnsavedChangesAreLostAndDeletesPersist) {
    Preferences::SetInt("a", 1);
    Preferences::SetInt("b", 2);
    ASSERT_TRUE(Preferences::Save());
    Preferences::SetInt("a", 5);
    Preferences::DeleteKey("b");
    // Back to the saved state: a is 1 again, not 5, and b returns because its deletion was not
    // saved.
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("a"), 1);
    EXPECT_TRUE(Preferences::HasKey("b"));

    Preferences::DeleteKey("b");
    ASSERT_TRUE(Preferences::Save());
    Preferences::Reload();
    EXPECT_FALSE(Preferences::HasKey("b"));
    EXPECT_EQ(Preferences::GetInt("b", 7), 7);
}

TEST_F(PreferencesTest, DefaultsAndTypeMismatch) {
    EXPECT_EQ(Preferences::GetInt("missing", 42), 42);
    EXPECT_EQ(Preferences::GetFloat("missing", 1.5f), 1.5f);
    EXPECT_EQ(Preferences::GetString("missing", "x"), "x");
    Preferences::SetFloat("vol", 0.5f);
    // The default comes back, not 0.5 cut down to 0.
    EXPECT_EQ(Preferences::GetInt("vol", -1), -1);  // a key holds one type
    Preferences::SetInt("vol", 3);                  // setting another type replaces it
    EXPECT_EQ(Preferences::GetInt("vol"), 3);
    EXPECT_EQ(Preferences::GetFloat("vol", 9.0f), 9.0f);
}

TEST_F(PreferencesTest, CorruptOrOddFilesReadAsEmpty) {
    const char* cases[] = {
        "",
        "{\"tutorial\": 1",           // cut short mid-write by someone else
        "\x00\xff\xfe garbage",
        "[1, 2, 3]",                  // valid JSON, wrong shape
        "\"just a string\"",
        "null",
    };
    for (const char* text : cases) {
        writeFile(text);
        Preferences::Reload();
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(Preferences::HasKey("tutorial")) << text;
        EXPECT_EQ(Preferences::GetInt("tutorial", 0), 0);
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("damaged"), std::string::npos) << text;
        // Kept for a look, and out of the way of the next save.
        EXPECT_TRUE(fs::exists(m_dir / "preferences.json.bad")) << text;
        EXPECT_FALSE(fs::exists(m_dir / "preferences.json")) << text;
    }
    // A corrupt file is replaced by the next save.
    Preferences::SetInt("tutorial", 1);
    ASSERT_TRUE(Preferences::Save());
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("tutorial"), 1);
}

TEST_F(PreferencesTest, AWriteCutShortByACrashLeavesNothingBehindAtTheNextStart) {
    writeFile("{\"tutorial\": 1}");
    std::ofstream(m_dir / "preferences.json.tmp-a1B2c3") << "{\"tutor";
    std::ofstream(m_dir / "preferences.json.tmp-notours") << "kept";
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("tutorial"), 1);
    EXPECT_FALSE(fs::exists(m_dir / "preferences.json.tmp-a1B2c3"));
    EXPECT_TRUE(fs::exists(m_dir / "preferences.json.tmp-notours")) << "only what our writer makes is removed";
}

TEST_F(PreferencesTest, UnknownEntriesAreSkippedNotFatal) {
    // No reload follows: SetUp did one, and the file is read only when a value is first asked for.
    // The number in huge is above the int limit of 2147483647, so its entry is dropped, not
    // wrapped or clamped.
    writeFile(R"({"tutorial": 1, "bgm": 0.5, "weird": [1], "obj": {}, "flag": true,
                 "huge": 99999999999, "name": "x"})");
    EXPECT_EQ(Preferences::GetInt("tutorial"), 1);
    EXPECT_EQ(Preferences::GetFloat("bgm"), 0.5f);
    EXPECT_EQ(Preferences::GetString("name"), "x");
    EXPECT_FALSE(Preferences::HasKey("weird"));
    EXPECT_FALSE(Preferences::HasKey("flag"));
    EXPECT_FALSE(Preferences::HasKey("huge"));
}

TEST_F(PreferencesTest, SaveFailsSoftlyWhenFolderIsUnwritable) {
    // The config folder path is taken by a plain file: nothing can be created there.
    fs::create_directories(m_dir.parent_path());
    std::ofstream(m_dir) << "not a folder";
    Preferences::SetInt("a", 1);
    EXPECT_FALSE(Preferences::Save());
    EXPECT_EQ(Preferences::GetInt("a"), 1);  // still there for this run
    fs::remove(m_dir);
}

TEST_F(PreferencesTest, NonFiniteFloatsDoNotBreakTheFile) {
    // JSON has no notation for NaN, so this entry is lost on the round trip while its neighbours
    // must survive.
    Preferences::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    Preferences::SetFloat("ok", 2.0f);
    // 0xC3 opens a two-byte UTF-8 sequence that 0x28 cannot continue. Only the key is checked
    // afterwards, so the stored text may differ.
    Preferences::SetString("bad-utf8", "\xc3\x28");
    ASSERT_TRUE(Preferences::Save());
    Preferences::Reload();
    EXPECT_FALSE(Preferences::HasKey("nan"));
    EXPECT_EQ(Preferences::GetFloat("ok"), 2.0f);
    EXPECT_TRUE(Preferences::HasKey("bad-utf8"));
}
