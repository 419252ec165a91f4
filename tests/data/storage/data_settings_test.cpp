/*
 * Checks that a settings text changes just what it names and is refused, with a reason, when a
 * value has the wrong kind or range.
 */
#include "data/storage/DataSettings.h"

#include <gtest/gtest.h>

#include <string>

TEST(DataSettingsFile, OverridesWhatItNamesAndRefusesWrongKinds) {
    const auto s = tldata::DataSettings::Parse(R"({"savePassword":"p","kdfIterations":700000})");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->savePassword, "p");
    EXPECT_EQ(s->kdfIterations, 700000u);
    EXPECT_EQ(s->textStorePassword, "%v!n&o");
    EXPECT_EQ(tldata::DataSettings{}.kdfIterations, tldata::DataSettings::kDefaultKdfIterations);
    std::string error;
    // Zero rounds is the right kind but out of range, while "9" is a text where a number belongs.
    for (const char* bad : {"[]", R"({"savePassword":5})", R"({"kdfIterations":0})",
                            R"({"kdfIterations":"9"})", R"({"exportKey":"short"})"}) {
        EXPECT_FALSE(tldata::DataSettings::Parse(bad, &error)) << bad;
        EXPECT_FALSE(error.empty());
        // The reason names the setting, never a value it held.
        EXPECT_EQ(error.find("short"), std::string::npos);
    }
}
