#include "data/storage/DataSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../DataTestEnv.h"

namespace {

constexpr const char* kGood =
    R"("savePassword":"abc","textStorePassword":"t","exportKey":"0123456789abcdef","kdfIterations":700000)";

// The good values of kGood, to check that a refused key leaves the others alone.
void expectGoodExcept(const tldata::DataSettings& s, const std::string& refused) {
    const tldata::DataSettings defaults;
    EXPECT_EQ(s.savePassword, refused == "savePassword" ? defaults.savePassword : "abc");
    EXPECT_EQ(s.textStorePassword, refused == "textStorePassword" ? defaults.textStorePassword : "t");
    EXPECT_EQ(s.exportKey, refused == "exportKey" ? defaults.exportKey : "0123456789abcdef");
    EXPECT_EQ(s.kdfIterations, refused == "kdfIterations" ? defaults.kdfIterations : 700000u);
}

}  // namespace

TEST(DataSettingsFile, ABadValueKeepsItsDefaultAndNamesItsKeyWhileTheOthersStand) {
    struct Case {
        const char* key;
        const char* badMember;
    };
    const std::vector<Case> cases = {
        {"exportKey", R"("exportKey":"short")"},
        {"exportKey", R"("exportKey":12)"},
        {"kdfIterations", R"("kdfIterations":0)"},
        {"kdfIterations", R"("kdfIterations":"9")"},
        {"kdfIterations", R"("kdfIterations":100000001)"},
        {"kdfIterations", R"("kdfIterations":-5)"},
    };
    for (const Case& c : cases) {
        // The bad member comes last, so it overrides the good one of the same key.
        const std::string text = std::string("{") + kGood + "," + c.badMember + "}";
        std::vector<std::string> problems;
        std::string error;
        const auto s = tldata::DataSettings::Parse(text, &error, &problems);
        ASSERT_TRUE(s) << text << ": " << error;
        expectGoodExcept(*s, c.key);
        ASSERT_EQ(problems.size(), 1u) << text;
        EXPECT_NE(problems[0].find(c.key), std::string::npos) << problems[0];
        // The reason names the setting, never a value it held.
        EXPECT_EQ(problems[0].find("short"), std::string::npos) << problems[0];
    }
}

TEST(DataSettingsFile, UnknownKeysAreLeftAloneAndMissingKeysKeepTheirDefaults) {
    std::vector<std::string> problems;
    const auto s = tldata::DataSettings::Parse(R"({"savePassword":"p","adAppId":"x","futureKey":[1]})", nullptr,
                                               &problems);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->savePassword, "p");
    EXPECT_EQ(s->textStorePassword, tldata::DataSettings{}.textStorePassword);
    EXPECT_EQ(s->kdfIterations, tldata::DataSettings::kDefaultKdfIterations);
    EXPECT_TRUE(problems.empty());
}

TEST(DataSettingsFile, TextsThatCannotBeUsedAtAllAreRefusedWithAReason) {
    // A password of the wrong kind cannot fall back to the default: that would not open the save.
    for (const char* bad : {"", "[]", "{\"savePassword\":\"abc\"", R"({"savePassword":5})",
                            R"({"textStorePassword":null})", "\x01\x02garbage"}) {
        std::string error;
        EXPECT_FALSE(tldata::DataSettings::Parse(bad, &error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

class DataSettingsFileOnDisk : public DataDirTest {};

TEST_F(DataSettingsFileOnDisk, AFileThatIsThereButUnusableIsAProblemAndAMissingOneIsNot) {
    const auto path = file("data-settings.json");
    ::setenv("TL_DATA_SETTINGS", path.c_str(), 1);
    EXPECT_FALSE(tldata::DataSettings::FileProblem()) << "no file: the defaults stand";

    spit(path, std::string("{") + kGood + "}");
    EXPECT_FALSE(tldata::DataSettings::FileProblem());
    spit(path, std::string("{") + kGood + R"(,"exportKey":"short"})");
    EXPECT_FALSE(tldata::DataSettings::FileProblem()) << "one bad key is that key's problem alone";

    for (const std::string& damaged : {std::string(), std::string("{") + kGood}) {
        spit(path, damaged);
        EXPECT_TRUE(tldata::DataSettings::FileProblem()) << "'" << damaged << "'";
    }
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    const auto problem = tldata::DataSettings::FileProblem();
    ASSERT_TRUE(problem);
    EXPECT_NE(problem->find("not a file"), std::string::npos);
    ::unsetenv("TL_DATA_SETTINGS");
}
