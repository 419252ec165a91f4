#include <gtest/gtest.h>

#include <set>

#include "data/DataTestEnv.h"
#include "data/storage/ContainerPath.h"
#include "data/storage/KeyCache.h"
#include "data/storage/SaveContainer.h"
#include "data/storage/SaveFile.h"

using tldata::SaveContainer;
using tldata::SaveError;

namespace {

class SaveContainerTest : public DataDirTest {};

const std::string kSalt(16, 's');

}  // namespace

TEST_F(SaveContainerTest, PathOptions) {
    const auto p = tldata::ContainerPath::Parse("/d/x.bytes?encrypt=true&password=%v!n&o");
    EXPECT_EQ(p.file, "/d/x.bytes");
    EXPECT_EQ(p.password, "%v!n&o");  // everything after password=, "&" included
    for (const char* bad : {"/d/x.bytes", "/d/x.bytes?encrypt=false&password=a", "/d/x.bytes?encrypt=true",
                            "?encrypt=true&password=a"})
        EXPECT_THROW(tldata::ContainerPath::Parse(bad), SaveError) << bad;
}

TEST_F(SaveContainerTest, TheTypedContainerAndItsTextFormOpenEachOthersFiles) {
    const tldata::ContainerPath typed = tldata::SaveBinding{dir, "%v!n&o"}.containerFor("g");
    EXPECT_EQ(typed.file, file("g.bytes"));
    {
        tldata::SaveWriter w(typed);
        w.Write("data", "typed");
        w.Commit();
    }
    EXPECT_EQ(tldata::SaveReader(containerPath("g.bytes", "%v!n&o")).Read("data"), "typed");
    {
        tldata::SaveWriter w(containerPath("g.bytes", "%v!n&o"));
        w.Write("data", "text");
        w.Commit();
    }
    EXPECT_EQ(tldata::SaveReader(typed).Read("data"), "text");
    tldata::ContainerPath plain = typed;
    plain.encrypt = false;
    EXPECT_THROW(tldata::SaveWriter{plain}, SaveError);
    EXPECT_THROW(tldata::SaveReader{plain}, SaveError);
    EXPECT_THROW(tldata::SaveWriter(tldata::ContainerPath{{}, "pw"}), SaveError) << "no file";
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

// threads: DeriveAhead runs the derivation on a worker thread.
// Start-up derives the key on a worker; the read that follows takes it from there instead of
// deriving it again, and whatever the worker meets, the read reports as before.
TEST_F(SaveContainerTest, AKeyDerivedAheadServesTheNextRead) {
    {
        tldata::SaveWriter w(containerPath("g.bytes"));
        w.Write("data", "ahead");
        w.Commit();
    }
    tldata::savefile::ClearKeyCache();
    const int before = SaveContainer::kdfCount();
    tldata::PrepareSaveKey(containerPath("g.bytes"));
    tldata::PrepareSaveKey(containerPath("g.bytes"));  // already on its way: no second worker
    tldata::SaveReader r(containerPath("g.bytes"));    // waits for the worker if it still runs
    EXPECT_EQ(r.Read("data"), "ahead");
    EXPECT_FALSE(tldata::keycache::Deriving());
    EXPECT_EQ(SaveContainer::kdfCount() - before, 1);

    // Damaged and wrong-password files: nothing starts, nothing throws, the read fails.
    tldata::savefile::ClearKeyCache();
    spit(file("bad.bytes"), "not a container at all");
    for (const std::string& path : {containerPath("bad.bytes"), std::string("no options at all")})
        EXPECT_NO_THROW(tldata::PrepareSaveKey(path)) << path;
    EXPECT_FALSE(tldata::keycache::Deriving());
    EXPECT_THROW(tldata::SaveReader(containerPath("bad.bytes")), SaveError);
    const std::string wrong = file("g.bytes").string() + "?encrypt=true&password=other";
    tldata::PrepareSaveKey(wrong);
    EXPECT_THROW(tldata::SaveReader{wrong}, SaveError);
}

// A first run has no file: the key of its first write is derived ahead too, so that write
// (the result dialog's, mid-game) derives nothing; the file still opens in a new process.
TEST_F(SaveContainerTest, AFirstWriteUsesTheKeyDerivedAhead) {
    const int before = SaveContainer::kdfCount();
    tldata::PrepareSaveKey(containerPath("new.bytes"));
    {
        tldata::SaveWriter w(containerPath("new.bytes"));
        w.Write("data", "first");
        w.Commit();
    }
    EXPECT_EQ(SaveContainer::kdfCount() - before, 1);
    tldata::savefile::ClearKeyCache();
    tldata::SaveReader r(containerPath("new.bytes"));
    EXPECT_EQ(r.Read("data"), "first");
}
