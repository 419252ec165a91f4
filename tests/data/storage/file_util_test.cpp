/*
 * Covers the FileUtil getters for table rows and its two ways of storing an object, as JSON and as
 * a binary file. One reflect method on Sample serves both ways.
 */
#include "data/storage/FileUtil.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

TEST(FileUtilGetters, LowerCasedKeysAndLists) {
    const tldata::TextMap row = {{"index", "4"},  {"Index", "9"}, {"ints", "1,2,x,4"},
                                 {"gap", "1,,3"}, {"empty", ""},  {"strs", "a,,b"}};
    // The key is lower-cased before the lookup, so asking for "Index" finds "index" and its 4, not
    // the 9.
    EXPECT_EQ(FileUtil::Get<int32_t>(row, "Index", 0), 4);
    // In a number list a bad item is skipped but an empty one ends the list, so "1,2,x,4" keeps
    // the 4 and "1,,3" stops at 1.
    EXPECT_EQ(FileUtil::GetList<int32_t>(row, "ints"), (std::vector<int32_t>{1, 2, 4}));
    EXPECT_EQ(FileUtil::GetList<int32_t>(row, "gap"), (std::vector<int32_t>{1}));
    EXPECT_TRUE(FileUtil::GetList<int32_t>(row, "empty").empty());
    EXPECT_TRUE(FileUtil::GetList<int32_t>(row, "missing").empty());
    // For strings the empty item is kept and then ends the list, so "b" is lost and an empty text
    // gives one empty string.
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
    // LoadJson returns the first line, so text with a line break in it does not come back whole.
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
    // A damaged object file throws, unlike the missing JSON file above, which gives an empty
    // optional.
    EXPECT_THROW(FileUtil::LoadClass<Sample>(cls), tldata::SerializeError);
    std::filesystem::remove_all(dir);
}
