#include "data/serial/Converter.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "data/serial/JsonHelper.h"
#include "data/serial/TextCodec.h"
#include "data/storage/FileUtil.h"

namespace {

enum class Colour { Red, Green = 5 };

}  // namespace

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
    EXPECT_EQ(Converter::Get<int32_t>(row, "b", -1), -1);
    EXPECT_EQ(Converter::Get<int32_t>(row, "c", -1), -1);
    EXPECT_EQ(Converter::Get<int32_t>(row, "d", -1), -1);
    EXPECT_EQ(Converter::Get<int32_t>(row, "missing", -1), -1);
    EXPECT_EQ(Converter::Get<int32_t>(row, "e", -1), 7);
    EXPECT_EQ(Converter::Get<int32_t>(row, "f", -1), -1);
    EXPECT_EQ(Converter::Get<int64_t>(row, "f", -1), 3000000000LL);
    EXPECT_EQ(Converter::Get<int32_t>(row, "l", -1), 4);
    EXPECT_TRUE(Converter::Get<bool>(row, "g", false));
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

TEST(FileUtilGetters, LowerCasedKeysAndLists) {
    const tldata::TextMap row = {{"index", "4"},  {"Index", "9"}, {"ints", "1,2,x,4"},
                                 {"gap", "1,,3"}, {"empty", ""},  {"strs", "a,,b"}};
    EXPECT_EQ(FileUtil::Get<int32_t>(row, "Index", 0), 4);
    EXPECT_EQ(FileUtil::GetList<int32_t>(row, "ints"), (std::vector<int32_t>{1, 2, 4}));
    EXPECT_EQ(FileUtil::GetList<int32_t>(row, "gap"), (std::vector<int32_t>{1}));
    EXPECT_TRUE(FileUtil::GetList<int32_t>(row, "empty").empty());
    EXPECT_TRUE(FileUtil::GetList<int32_t>(row, "missing").empty());
    EXPECT_EQ(FileUtil::GetList<std::string>(row, "strs"), (std::vector<std::string>{"a", ""}));
    EXPECT_EQ(FileUtil::GetList<std::string>(row, "empty"), (std::vector<std::string>{""}));
}

namespace {
struct Sample {
    static constexpr std::string_view kTypeName = "Sample";
    int32_t a = 0;
    std::string name;
    std::vector<int64_t> list;
    template <class V>
    void reflect(V& v) {
        v.field("a", a);
        v.field("name", name);
        v.field("list", list);
    }
};
}  // namespace

TEST(FileUtilFiles, JsonLinesAndObjectFilesRoundTrip) {
    const auto dir = std::filesystem::temp_directory_path() / ("tl_fileutil_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "one.json").string();
    ASSERT_TRUE(FileUtil::SaveJson(path, "{\"a\":1}"));
    EXPECT_EQ(FileUtil::LoadJson(path), "{\"a\":1}");
    ASSERT_TRUE(FileUtil::SaveJson(path, "first\nsecond"));
    EXPECT_EQ(FileUtil::LoadJson(path), "first");
    EXPECT_EQ(FileUtil::LoadJson((dir / "none").string()), std::nullopt);

    const Sample s{-3, "n\xC3\xA9", {1, -2, 1LL << 40}};
    ASSERT_TRUE(FileUtil::SaveJson(s, path));
    const auto back = FileUtil::LoadJson<Sample>(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->name, s.name);
    EXPECT_EQ(back->list, s.list);

    const std::string cls = (dir / "obj.bytes").string();
    FileUtil::SaveClass(cls, s);
    const auto obj = FileUtil::LoadClass<Sample>(cls);
    ASSERT_TRUE(obj);
    EXPECT_EQ(obj->a, -3);
    EXPECT_EQ(obj->list, s.list);
    FileUtil::WriteWholeFile(cls, "garbage");
    EXPECT_THROW(FileUtil::LoadClass<Sample>(cls), tldata::SerializeError);
    std::filesystem::remove_all(dir);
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
