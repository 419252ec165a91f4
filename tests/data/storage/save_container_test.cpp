#include <gtest/gtest.h>

#include <set>

#include "data/DataTestEnv.h"
#include "data/textstore/TextFileStores.h"

using tldata::SaveContainer;
using tldata::SaveError;

namespace {

class SaveContainerTest : public DataDirTest {};

const std::string kSalt(16, 's');

struct Obj {
    static constexpr std::string_view kTypeName = "Obj";
    int32_t n = 0;
    template <class V>
    void reflect(V& v) {
        v.field("n", n);
    }
};

}  // namespace

TEST_F(SaveContainerTest, PathOptions) {
    const auto p = tldata::ContainerPath::Parse("/d/x.bytes?encrypt=true&password=%v!n&o");
    EXPECT_EQ(p.file, "/d/x.bytes");
    EXPECT_EQ(p.password, "%v!n&o");  // everything after password=, "&" included
    for (const char* bad : {"/d/x.bytes", "/d/x.bytes?encrypt=false&password=a", "/d/x.bytes?encrypt=true",
                            "?encrypt=true&password=a"})
        EXPECT_THROW(tldata::ContainerPath::Parse(bad), SaveError) << bad;
}

TEST_F(SaveContainerTest, EveryChangedByteFailsToOpen) {
    const tldata::TagValues values = {{"data", "{\"gold\":\"1\"}"}, {"other", std::string("\0\xFF", 2)}};
    const std::string bytes = SaveContainer::Encode(values, "pw", 1000, kSalt);
    EXPECT_EQ(SaveContainer::Decode(bytes, "pw"), values);
    EXPECT_THROW(SaveContainer::Decode(bytes, "pW"), SaveError);
    for (size_t i = 0; i < bytes.size(); ++i) {
        std::string changed = bytes;
        changed[i] ^= 0x20;
        EXPECT_THROW(SaveContainer::Decode(changed, "pw"), SaveError) << "byte " << i;
    }
    for (size_t n = 0; n < bytes.size(); ++n)
        EXPECT_THROW(SaveContainer::Decode(bytes.substr(0, n), "pw"), SaveError) << "length " << n;
    EXPECT_THROW(SaveContainer::Decode(bytes + "x", "pw"), SaveError);
}

TEST_F(SaveContainerTest, FreshNonceEveryWriteAndOneKeyDerivationPerFile) {
    const int before = SaveContainer::kdfCount();
    std::set<std::string> nonces;
    for (int i = 0; i < 5; ++i) {
        tldata::SaveWriter w(containerPath("g.bytes"));
        w.Write("data", "same text");
        w.Commit();
        tldata::SaveReader r(containerPath("g.bytes"));
        EXPECT_EQ(r.Read("data"), "same text");
        nonces.insert(slurp(file("g.bytes")).substr(27, 12));  // after magic, version, kdf, cost, salt
    }
    EXPECT_EQ(nonces.size(), 5u);
    EXPECT_EQ(SaveContainer::kdfCount() - before, 1);
    // A new process (here: a cleared cache) reading the file derives its key once more.
    tldata::savefile::ClearKeyCache();
    tldata::SaveReader again(containerPath("g.bytes"));
    EXPECT_EQ(SaveContainer::kdfCount() - before, 2);
}

TEST_F(SaveContainerTest, AFailedCommitLeavesTheOldFile) {
    tldata::SaveWriter w(containerPath("g.bytes"));
    w.Write("data", "old");
    w.Commit();
    const std::string old = slurp(file("g.bytes"));
    // The temporary file cannot be created where a folder stands in its way.
    std::filesystem::create_directory(file("g.bytes.tmp"));
    tldata::SaveWriter w2(containerPath("g.bytes"));
    w2.Write("data", "new");
    EXPECT_THROW(w2.Commit(), SaveError);
    EXPECT_EQ(slurp(file("g.bytes")), old);
}

TEST_F(SaveContainerTest, TextStores) {
    StringFileSave plain;
    const std::string path = plain.GetPath("note");
    EXPECT_EQ(path, (dir / "note.bytes").string());
    EXPECT_EQ(plain.Load(path), std::nullopt);
    plain.Save(path, std::string("line one\r\nline two\n"));
    plain.Save(path, std::nullopt);  // leaves the file alone
    EXPECT_EQ(plain.Load(path), "line one\r\nline two\n");
    spit(path, "\xEF\xBB\xBFhi");
    EXPECT_EQ(plain.Load(path), "hi");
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

TEST(DataSettingsFile, OverridesWhatItNamesAndRefusesWrongKinds) {
    const auto s = tldata::DataSettings::Parse(R"({"savePassword":"p","kdfIterations":700000})");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->savePassword, "p");
    EXPECT_EQ(s->kdfIterations, 700000u);
    EXPECT_EQ(s->textStorePassword, "%v!n&o");
    EXPECT_EQ(tldata::DataSettings{}.kdfIterations, tldata::DataSettings::kDefaultKdfIterations);
    std::string error;
    for (const char* bad : {"[]", R"({"savePassword":5})", R"({"kdfIterations":0})",
                            R"({"kdfIterations":"9"})", R"({"exportKey":"short"})"}) {
        EXPECT_FALSE(tldata::DataSettings::Parse(bad, &error)) << bad;
        EXPECT_FALSE(error.empty());
        // The reason names the setting, never a value it held.
        EXPECT_EQ(error.find("short"), std::string::npos);
    }
}
