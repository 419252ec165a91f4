// The export file a player carries between machines: out and back in whole, and junk refused
// without a change to the record or the save.
#include <gtest/gtest.h>

#include "data/DataTestEnv.h"
#include "data/progress/GameInfoMgr.h"
#include "data/progress/SaveTransfer.h"

namespace {

class SaveTransfer : public DataDirTest {
  protected:
    void SetUp() override {
        DataDirTest::SetUp();
        dir = dir / "data";  // the export goes beside the data folder
        std::filesystem::create_directories(dir);
        tldata::DataEnv::Hooks hooks;
        hooks.privateDataPath = [d = dir] { return d; };
        tldata::DataEnv::SetHooks(std::move(hooks));
    }
    void TearDown() override {
        dir = dir.parent_path();
        DataDirTest::TearDown();
    }
};

}  // namespace

TEST_F(SaveTransfer, ARecordGoesOutBesideTheDataFolderAndComesBackWhole) {
    GameInfoMgr from;
    from.gameData.SetGold(4242);
    from.gameData.carList = {3, 5};
    const auto out = save_transfer::Export(from);
    ASSERT_EQ(out.outcome, save_transfer::Outcome::Done);
    EXPECT_EQ(out.path, dir.parent_path() / "turbolanes-save.txt");
    ASSERT_TRUE(std::filesystem::exists(out.path));

    // Pasted through an editor on another machine.
    spit(out.path, slurp(out.path) + "\r\n");
    GameInfoMgr to;
    const auto in = save_transfer::Import(to);
    ASSERT_EQ(in.outcome, save_transfer::Outcome::Done) << in.detail;
    EXPECT_EQ(to.gameData.getGold(), 4242);
    EXPECT_EQ(to.gameData.carList, (std::vector<int32_t>{3, 5}));
    GameDataManagement saved;
    saved.Load();
    EXPECT_EQ(saved.getGold(), 4242) << "an import is saved at once";
}

TEST_F(SaveTransfer, JunkOrNoFileChangesNothing) {
    GameInfoMgr mgr;
    EXPECT_EQ(save_transfer::Import(mgr).outcome, save_transfer::Outcome::NoFile);

    mgr.gameData.SetGold(7);
    mgr.gameData.Save();
    const std::string saveBefore = slurp(dir / "gamedata.bytes");
    std::string junk;
    for (int i = 0; i < 300; ++i) junk.push_back(static_cast<char>((i * 73 + 11) & 0xff));
    for (const std::string& text : {junk, std::string("not an export\n"),
                                    GameInfoMgr::Encrypt(R"({"gamedata":{"gold":5}})", mgr.aesKey)}) {
        spit(save_transfer::FilePath(), text);
        const auto r = save_transfer::Import(mgr);
        EXPECT_EQ(r.outcome, save_transfer::Outcome::NotAnExport);
        EXPECT_FALSE(r.detail.empty());
        EXPECT_EQ(mgr.gameData.getGold(), 7);
        EXPECT_EQ(slurp(dir / "gamedata.bytes"), saveBefore);
    }
}
