#include "engine/app/Application.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using engine::Application;
using Lang = engine::Application::SystemLanguage;
namespace fs = std::filesystem;

namespace {

// Restores an environment variable when the test ends.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_old = old;
        if (value) setenv(name, value, 1); else unsetenv(name);
    }
    ~EnvVar() {
        if (m_old) setenv(m_name, m_old->c_str(), 1); else unsetenv(m_name);
    }
private:
    const char* m_name;
    std::optional<std::string> m_old;
};

// Removes what an earlier run left but does not create the folder, so the test can tell that the
// code under test makes it.
fs::path scratch(const std::string& name) {
    fs::path p = fs::path(TL_BINARY_DIR) / "test-scratch" / name;
    fs::remove_all(p);
    return p;
}

}  // namespace

TEST(Application, LanguageFromLocale) {
    struct Case { const char* locale; Lang want; };
    // The language part is compared whole, so "kok" is not taken for "ko". For Chinese a script
    // outranks the region: "zh-Hans-HK" is Simplified although "zh_HK" is Traditional. Case,
    // encoding and modifier do not matter.
    const Case cases[] = {
        {"ko_KR.UTF-8", Lang::Korean},      {"ko", Lang::Korean},
        {"ja_JP.eucJP", Lang::Japanese},    {"JA_jp", Lang::Japanese},
        {"en_US.UTF-8", Lang::English},     {"en_GB@euro", Lang::English},
        {"C", Lang::English},               {"POSIX", Lang::English},
        {"C.UTF-8", Lang::English},         {"", Lang::English},
        {"zh_CN.GB2312", Lang::ChineseSimplified}, {"zh_SG", Lang::ChineseSimplified},
        {"zh", Lang::ChineseSimplified},    {"zh-Hans-HK", Lang::ChineseSimplified},
        {"zh_TW.UTF-8", Lang::ChineseTraditional}, {"zh_HK", Lang::ChineseTraditional},
        {"zh-Hant", Lang::ChineseTraditional},
        {"fr_FR.UTF-8", Lang::Other},       {"kok_IN", Lang::Other},
        {"sr_RS@latin", Lang::Other},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Application::LanguageFromLocale(c.locale), c.want) << '"' << c.locale << '"';
}

TEST(Application, LanguagePrecedenceAndOverride) {
    // LC_ALL is unset explicitly, because a value from the machine running the test would win over
    // the two others. LC_MESSAGES then beats LANG.
    EnvVar all("LC_ALL", nullptr), msg("LC_MESSAGES", "ja_JP.UTF-8"), lang("LANG", "ko_KR.UTF-8");
    Application::SetLanguageOverride(std::nullopt);
    EXPECT_EQ(Application::systemLanguage(), Lang::Japanese);
    {
        EnvVar all2("LC_ALL", "zh_TW.UTF-8");
        EXPECT_EQ(Application::systemLanguage(), Lang::ChineseTraditional);
    }
    Application::SetLanguageOverride(Lang::English);
    EXPECT_EQ(Application::systemLanguage(), Lang::English);
    Application::SetLanguageOverride(std::nullopt);
}

TEST(Application, ParseLanguageCode) {
    EXPECT_EQ(Application::ParseLanguageCode("ko"), Lang::Korean);
    EXPECT_EQ(Application::ParseLanguageCode("ja"), Lang::Japanese);
    EXPECT_EQ(Application::ParseLanguageCode("EN"), Lang::English);
    EXPECT_EQ(Application::ParseLanguageCode("zh"), Lang::ChineseSimplified);
    // Unlike LanguageFromLocale, this accepts just the bare two-letter codes and returns nullopt
    // for the rest, with no fallback to English or Other.
    for (const char* bad : {"", "fr", "kor", "ko_KR", "z"})
        EXPECT_EQ(Application::ParseLanguageCode(bad), std::nullopt) << bad;
}

TEST(Application, PathsFollowOverridesThenXdgThenHome) {
    const fs::path base = scratch("app-paths");
    EnvVar xdgData("XDG_DATA_HOME", (base / "xdg-data").c_str());
    EnvVar xdgConf("XDG_CONFIG_HOME", (base / "xdg-conf").c_str());
    EnvVar home("HOME", (base / "home").c_str());
    // An empty path removes the override, so the environment decides from here on.
    Application::SetDataDir({});
    Application::SetConfigDir({});

    EXPECT_EQ(Application::persistentDataPath(), base / "xdg-data" / "turbolanes");
    EXPECT_EQ(Application::configPath(), base / "xdg-conf" / "turbolanes");
    EXPECT_TRUE(fs::is_directory(base / "xdg-data" / "turbolanes"));
    // The folder that was just created must give its owner full access and group and others none.
    EXPECT_EQ(fs::status(base / "xdg-data" / "turbolanes").permissions() & fs::perms::all,
              fs::perms::owner_all);

    {   // Relative XDG values are ignored, as the base-directory rules require.
        EnvVar rel("XDG_DATA_HOME", "relative/dir");
        EnvVar unset("XDG_CONFIG_HOME", nullptr);
        EXPECT_EQ(Application::persistentDataPath(), base / "home" / ".local/share" / "turbolanes");
        EXPECT_EQ(Application::configPath(), base / "home" / ".config" / "turbolanes");
    }

    Application::SetDataDir(base / "dd");
    EXPECT_EQ(Application::persistentDataPath(), base / "dd");
    EXPECT_EQ(Application::configPath(), base / "dd");  // a sandboxed run keeps to its folder
    Application::SetConfigDir(base / "cd");
    EXPECT_EQ(Application::configPath(), base / "cd");
    Application::SetDataDir({});
    Application::SetConfigDir({});
}

TEST(Application, OpenURLRefusesAnythingButHttp) {
    std::vector<std::string> opened;
    Application::SetURLOpener([&](const std::string& u) { opened.push_back(u); return true; });
    EXPECT_TRUE(Application::OpenURL("https://example.com/page?a=1&b=2"));
    EXPECT_TRUE(Application::OpenURL("HTTP://example.com"));
    // Covers other schemes, a leading dash that a program could read as an option, a missing host,
    // and spaces or control characters inside the URL.
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "-n https://x", "https://",
                            "https://a b", "https://a\nb", "ftp://x", "", "https://x;$(rm -rf ~)\t"})
        EXPECT_FALSE(Application::OpenURL(bad)) << bad;
    // Only the two accepted URLs reached the opener; a refused one must not be passed on at all.
    ASSERT_EQ(opened.size(), 2u);
    // Shell metacharacters are harmless without a shell: passed through as one argument.
    EXPECT_TRUE(Application::OpenURL("https://x/?q=$(id)|`id`"));
    EXPECT_EQ(opened.back(), "https://x/?q=$(id)|`id`");
    Application::SetURLOpener({});
}

TEST(Application, PauseNoticesAreFoldedIntoAlternation) {
    std::vector<bool> seen;
    Application::SetPauseHandler([&](bool p) { seen.push_back(p); });
    Application::NotifyPause(true);
    Application::NotifyPause(true);  // focus loss and minimise both arrive
    EXPECT_TRUE(Application::isPaused());
    Application::NotifyPause(false);
    Application::NotifyPause(false);
    // Four notices give two calls, because one that repeats the current state is dropped. The
    // first true counts only if the application was not paused before.
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    Application::SetPauseHandler({});
}

TEST(Application, FrameRateAndQuit) {
    Application::SetTargetFrameRate(60);
    EXPECT_EQ(Application::targetFrameRate(), 60);
    // Zero is stored as -1, so callers see a single value for a rate that is not set.
    Application::SetTargetFrameRate(0);
    EXPECT_EQ(Application::targetFrameRate(), -1);
    Application::ClearQuitRequest();
    EXPECT_FALSE(Application::IsQuitRequested());
    // Quit only raises a flag and returns. The flag is cleared again at the end so that it does
    // not carry over into other tests.
    Application::Quit();
    EXPECT_TRUE(Application::IsQuitRequested());
    Application::ClearQuitRequest();
}
