/*
 * Pins how stored text turns into typed values, and how lists and bytes travel as text.
 * Converter::Get falls back to the caller's default when a text does not parse, but throws when a
 * JSON value is of another kind. The JSON list and Base64 readers report bad input with an empty
 * optional instead.
 */
#include "data/serial/Converter.h"

#include <gtest/gtest.h>

#include "data/serial/JsonHelper.h"
#include "data/serial/TextCodec.h"

namespace {

// Green is 5 and not 1, so a number read as a position in the name table would not find it.
enum class Colour { Red, Green = 5 };

}  // namespace

// Supplies the names Converter matches enum texts against. "green" finds Green, so case does not
// matter, and the number "5" finds it as well.
template <>
struct tldata::EnumNames<Colour> {
    static constexpr std::array<std::pair<std::string_view, Colour>, 2> members = {
        {{"Red", Colour::Red}, {"Green", Colour::Green}}};
};

TEST(ConverterTextMap, ParsesEachKindOrGivesTheDefault) {
    const tldata::TextMap row = {{"a", "12"},    {"b", "12.5"},       {"c", "x"},     {"d", ""},
                                 {"e", " 7 "},   {"f", "3000000000"}, {"g", "TRUE"},  {"h", "1"},
                                 {"i", "green"}, {"j", "5"},          {"k", "-0.25"}, {"l", "+4"}};
    EXPECT_EQ(Converter::Get<int32_t>(row, "a", -1), 12);
    // A fraction is not cut down to 12; the whole text has to be an integer.
    EXPECT_EQ(Converter::Get<int32_t>(row, "b", -1), -1);
    EXPECT_EQ(Converter::Get<int32_t>(row, "c", -1), -1);
    EXPECT_EQ(Converter::Get<int32_t>(row, "d", -1), -1);
    EXPECT_EQ(Converter::Get<int32_t>(row, "missing", -1), -1);
    EXPECT_EQ(Converter::Get<int32_t>(row, "e", -1), 7);
    // 3000000000 is above the int32 limit of 2147483647 and gives the default rather than a
    // wrapped number. The same text reads well as int64.
    EXPECT_EQ(Converter::Get<int32_t>(row, "f", -1), -1);
    EXPECT_EQ(Converter::Get<int64_t>(row, "f", -1), 3000000000LL);
    EXPECT_EQ(Converter::Get<int32_t>(row, "l", -1), 4);
    EXPECT_TRUE(Converter::Get<bool>(row, "g", false));
    // "1" is not a bool text, so each call returns its own default. One call alone could not show
    // that.
    EXPECT_TRUE(Converter::Get<bool>(row, "h", true));
    EXPECT_FALSE(Converter::Get<bool>(row, "h", false));
    EXPECT_EQ(Converter::Get<std::string>(row, "d", "def"), "");
    EXPECT_EQ(Converter::Get<std::string>(row, "missing", "def"), "def");
    EXPECT_EQ(Converter::Get<Colour>(row, "i", Colour::Red), Colour::Green);
    EXPECT_EQ(Converter::Get<Colour>(row, "j", Colour::Red), Colour::Green);
    EXPECT_EQ(Converter::Get<Colour>(row, "c", Colour::Green), Colour::Green);
    EXPECT_FLOAT_EQ(Converter::Get<float>(row, "k", 9.f), -0.25f);
    EXPECT_EQ(Converter::Get<double>(row, "a", 2.0), 2.0);  // not a kind the getters read
}

TEST(ConverterJsonMap, NonTextValuesAreAnError) {
    const auto map = tldata::ParseJson(R"({"t":"12","n":12,"z":null,"b":true,"o":{}})");
    ASSERT_TRUE(map);
    EXPECT_EQ(Converter::Get<int32_t>(*map, "t", 0), 12);
    EXPECT_EQ(Converter::Get<int32_t>(*map, "z", 3), 3);
    EXPECT_EQ(Converter::Get<int32_t>(*map, "none", 3), 3);
    for (const char* key : {"n", "b", "o"})
        EXPECT_THROW(Converter::Get<int32_t>(*map, key, 0), tldata::InvalidCastError) << key;
}

TEST(JsonHelperList, TravelsAsItems) {
    EXPECT_EQ(JsonHelper::GetString(std::vector<int32_t>{1, 2, 3}), R"({"items":[1,2,3]})");
    EXPECT_EQ(JsonHelper::GetList<int32_t>(R"({"items":[4,5]})"), (std::vector<int32_t>{4, 5}));
    EXPECT_EQ(JsonHelper::GetList<int32_t>("not json"), std::nullopt);
}

TEST(TextCodec, Base64IsStrict) {
    EXPECT_EQ(tldata::Base64Encode("ab"), "YWI=");
    EXPECT_EQ(tldata::Base64Decode("YWI="), "ab");
    EXPECT_EQ(tldata::Base64Decode(""), "");
    for (const char* bad : {"YWI", "YW=I", "YWJ=", "Y!I=", "=YWI"})
        EXPECT_EQ(tldata::Base64Decode(bad), std::nullopt) << bad;
}
