/*
 * Runs three file stores through save and load in a per-test data directory, with raw bytes
 * written in between to check decoding. The plain store takes its path from GetPath, the encrypted
 * one also carries options after a question mark in the path, and the object store reports a save
 * as a bool. A missing file loads as nullopt.
 */
#include "data/textstore/TextFileStores.h"

#include <gtest/gtest.h>

#include "data/DataTestEnv.h"

namespace {

class TextStores : public DataDirTest {};

struct Obj {
    static constexpr std::string_view kTypeName = "Obj";
    int32_t n = 0;
    template <class V>
    void reflect(V& v) {
        v.field("n", n);
    }
};

}  // namespace

TEST_F(TextStores, PlainProtectedAndObjectFiles) {
    StringFileSave plain;
    const std::string path = plain.GetPath("note");
    EXPECT_EQ(path, (dir / "note.bytes").string());
    EXPECT_EQ(plain.Load(path), std::nullopt);
    plain.Save(path, std::string("line one\r\nline two\n"));
    plain.Save(path, std::nullopt);  // leaves the file alone
    EXPECT_EQ(plain.Load(path), "line one\r\nline two\n");
    spit(path, "\xEF\xBB\xBFhi");
    EXPECT_EQ(plain.Load(path), "hi");
    // The explicit length 6 keeps the bytes after the first NUL, where a plain C string would end.
    // Read low byte first, 00 AC is U+AC00, which is EA B0 80 in UTF-8.
    spit(path, std::string("\xFF\xFEh\0\x00\xAC", 6));
    EXPECT_EQ(plain.Load(path), "h\xEA\xB0\x80");  // UTF-16LE "h가"

    StringEasyFileSave secret;
    const std::string spath = secret.GetPath("secret");
    EXPECT_EQ(spath, (dir / "secret.bytes").string() + "?encrypt=true&password=%v!n&o");
    EXPECT_EQ(secret.Load(spath), std::nullopt);
    secret.Save(spath, std::string("hidden"));
    EXPECT_EQ(secret.Load(spath), "hidden");
    EXPECT_EQ(slurp(file("secret.bytes")).find("hidden"), std::string::npos);
    EXPECT_EQ(secret.Load((dir / "secret.bytes").string() + "?encrypt=true&password=other"), std::nullopt);
    secret.Save("no-options-here", std::string("x"));  // silent

    ClassFileSave<Obj> objects;
    const std::string opath = (dir / "obj.bytes").string();
    EXPECT_FALSE(objects.Save(opath, std::nullopt));
    EXPECT_EQ(objects.Load(opath), std::nullopt);
    EXPECT_TRUE(objects.Save(opath, Obj{12}));
    ASSERT_TRUE(objects.Load(opath));
    EXPECT_EQ(objects.Load(opath)->n, 12);
    spit(opath, "garbage");
    EXPECT_EQ(objects.Load(opath), std::nullopt);
    EXPECT_THROW(objects.Save((dir / "missing" / "obj.bytes").string(), Obj{1}), std::runtime_error);
}
