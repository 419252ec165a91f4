// A player's record outlives damaged files and settings typos: the best copy there is loads,
// and nothing the game writes afterwards replaces a copy that was the player's.
#include <gtest/gtest.h>

#include <cstdlib>

#include "data/DataTestEnv.h"
#include "data/progress/GameDataManagement.h"
#include "data/storage/DamageReport.h"
#include "data/storage/KeptCopies.h"

namespace {

class SaveRecovery : public DataDirTest {
  protected:
    void TearDown() override {
        ::unsetenv("TL_DATA_SETTINGS");
        tldata::damage::TakePlayerNotice();
        DataDirTest::TearDown();
    }
    // One start of the game: load, then the saves a short session makes.
    static int64_t start(int saves = 2) {
        const Session game(Session::SaveBindingFromSettings());
        GameDataManagement r(game.save());
        r.Load();
        const int64_t gold = r.getGold();
        for (int i = 0; i < saves; ++i) r.Save();
        return gold;
    }
    void useSettingsFile(const std::string& text) {
        const auto path = file("data-settings.json");
        spit(path, text);
        ::setenv("TL_DATA_SETTINGS", path.c_str(), 1);
        tldata::DataSettings::Reset();
    }
    void damageMain() {
        std::string bytes = slurp(file("gamedata.bytes"));
        bytes[bytes.size() / 2] ^= 0x10;
        spit(file("gamedata.bytes"), bytes);
    }
    std::vector<std::filesystem::path> kept() const { return tldata::keptcopies::List(file("gamedata.bytes")); }
};

}  // namespace

TEST_F(SaveRecovery, ASettingsTypoBesideThePasswordLosesNoGold) {
    useSettingsFile(R"({"savePassword":"abc","kdfIterations":1000})");
    const Session first(Session::SaveBindingFromSettings());
    GameDataManagement r(first.save());
    r.SetGold(4242);
    r.Save();
    useSettingsFile(R"({"savePassword":"abc","kdfIterations":1000,"exportKey":"short"})");
    EXPECT_EQ(start(), 4242);
    EXPECT_EQ(start(), 4242);
    useSettingsFile(R"({"savePassword":"abc","kdfIterations":1000})");
    EXPECT_EQ(start(), 4242);
}

TEST_F(SaveRecovery, AStartWithTheWrongPasswordKeepsThePlayersFilesForTheRightOne) {
    useSettingsFile(R"({"savePassword":"abc","kdfIterations":1000})");
    const Session first(Session::SaveBindingFromSettings());
    GameDataManagement r(first.save());
    r.SetGold(4242);
    r.Save();
    r.Save();  // a backup too
    useSettingsFile(R"({"savePassword":"other","kdfIterations":1000})");
    EXPECT_EQ(start(), 0);
    EXPECT_EQ(tldata::damage::TakePlayerNotice(), tldata::damage::SaveNotice::StartedAfresh);
    EXPECT_EQ(start(), 0);
    useSettingsFile(R"({"savePassword":"abc","kdfIterations":1000})");
    EXPECT_EQ(start(), 4242) << "a kept copy opens with the right password";
    EXPECT_EQ(tldata::damage::TakePlayerNotice(), tldata::damage::SaveNotice::EarlierCopyLoaded);
    EXPECT_EQ(start(), 4242);
}

TEST_F(SaveRecovery, NoSaveBesideAGoodBackupLoadsTheBackupForGood) {
    GameDataManagement r;
    r.SetGold(300);
    r.Save();
    r.Save();
    std::filesystem::remove(file("gamedata.bytes"));
    EXPECT_EQ(start(), 300);
    EXPECT_EQ(start(), 300);
    EXPECT_EQ(start(), 300);
}

TEST_F(SaveRecovery, EveryDamagedSaveIsKeptUnderItsOwnNameUpToTheCap) {
    GameDataManagement r;
    r.SetGold(5);
    r.Save();
    for (size_t round = 1; round <= tldata::keptcopies::kMaxCopies + 2; ++round) {
        damageMain();
        const std::string damaged = slurp(file("gamedata.bytes"));
        start();
        const auto copies = kept();
        ASSERT_EQ(copies.size(), std::min(round, tldata::keptcopies::kMaxCopies)) << "round " << round;
        EXPECT_EQ(slurp(copies.front()), damaged) << "the newest copy comes first";
    }
}

TEST_F(SaveRecovery, AFolderInPlaceOfTheSaveIsKeptAsideAndTheGameStillSaves) {
    std::filesystem::create_directory(file("gamedata.bytes"));
    EXPECT_EQ(start(), 0);
    EXPECT_TRUE(std::filesystem::is_regular_file(file("gamedata.bytes")));
    ASSERT_EQ(kept().size(), 1u);
    EXPECT_TRUE(std::filesystem::is_directory(kept()[0]));
}
