#include <gtest/gtest.h>

#include "data/DataTestEnv.h"
#include "data/progress/GameDataManagement.h"
#include "data/progress/GameInfoMgr.h"
#include "data/storage/DamageReport.h"
#include "data/storage/KeptCopies.h"
#include "data/storage/SaveFile.h"
#include "engine/core/Assert.h"
#include "data/strings/TableMgr.h"
#include "engine/app/Application.h"

namespace {

// Values are stored as texts, while version is a JSON number. An empty list leaves just its count,
// so c_c and u_c are "0" with no c_0 or u_0 beside them.
constexpr const char* kFreshText =
    R"({"version":1,"gold":"0","cash":"0","score":"0","carIndex":"0","userIndex":"0",)"
    R"("kill_monster":"0","collect_gold":"0","c_c":"0","u_c":"0"})";

// The values are picked to expose a narrow or careless store: gold and collect_gold do not fit 32
// bits, kill_monster and userIndex are negative, and the last car is the largest int32.
void fill(GameDataManagement& r) {
    r.SetGold(1234567890123LL);
    r.SetCash(42);
    r.SetScore(98765);
    r.carIndex = 9;
    r.userIndex = -2;  // indexes are taken as they are
    r.kill_monster = -7;
    r.collect_gold = 1LL << 40;
    r.carList = {3, 1, 3, 2147483647};  // duplicates stay when a file holds them
    r.userList = {2};
    r.kill_car = 5;
}

// Leaves out kill_car, which a save does not carry. The lists compare item by item, so order and
// duplicates count too.
void expectStoredEqual(const GameDataManagement& a, const GameDataManagement& b) {
    EXPECT_EQ(a.m_gold, b.m_gold);
    EXPECT_EQ(a.m_cash, b.m_cash);
    EXPECT_EQ(a.m_score, b.m_score);
    EXPECT_EQ(a.carIndex, b.carIndex);
    EXPECT_EQ(a.userIndex, b.userIndex);
    EXPECT_EQ(a.kill_monster, b.kill_monster);
    EXPECT_EQ(a.collect_gold, b.collect_gold);
    EXPECT_EQ(a.carList, b.carList);
    EXPECT_EQ(a.userList, b.userList);
}

class ProgressRecord : public DataDirTest {
  protected:
    // Writes `dataText` under "data" with the save password, as an old or a
    // hand-edited save would hold it.
    void writeRecordText(const std::string& dataText) {
        // Going through SaveWriter keeps the container valid, so a load that fails afterwards
        // fails on the text and not on decryption.
        tldata::SaveWriter w(containerPath("gamedata.bytes"));
        w.Write("data", dataText);
        w.Commit();
    }
    // A result of 77 means Load left gold alone, and 0 means it was reset or read as 0. A fresh
    // object would show 0 either way.
    GameDataManagement loaded() {
        GameDataManagement r;
        r.SetGold(77);  // a stale value that every failure must clear
        r.Load();
        return r;
    }
};

}  // namespace

TEST_F(ProgressRecord, FreshRecordAndDefaults) {
    GameDataManagement r;
    EXPECT_EQ(tldata::DumpJson(r.GetData()), kFreshText);
    EXPECT_EQ(r.getPath().file, dir / "gamedata.bytes");
    EXPECT_EQ(r.getPath().password, "vno");
    r.Load();  // no file yet
    EXPECT_EQ(r.lastLoadSource(), InfoManagement::LoadSource::Defaults);
    for (int car = 0; car < 12; ++car) EXPECT_EQ(r.IsHaveCar(car), car == 0 || car == 6 || car == 9) << car;
    EXPECT_TRUE(r.IsHaveUser(0));
    EXPECT_FALSE(r.IsHaveUser(1));
    EXPECT_EQ(r.GetCarCount(), 1);
    EXPECT_EQ(r.GetUserCount(), 1);
    r.Save();
    tldata::SaveReader reader(r.getPath());
    EXPECT_EQ(reader.Read("data"), kFreshText);
}

TEST_F(ProgressRecord, WalletRulesPricesAndOwnership) {
    GameDataManagement r;
    r.SetGold(300);
    r.AddGold(-500);
    EXPECT_EQ(r.getGold(), 0);
    r.SetScore(-1);
    EXPECT_EQ(r.getScore(), 0);
    r.SetCash(INT64_MAX);
    r.AddCash(10);  // saturates rather than wrapping to a negative wallet
    EXPECT_EQ(r.getCash(), INT64_MAX);
    r.SetHaveCar(3);
    // The second call adds nothing: the list stays {3}, and the count is the list's size plus one,
    // 2.
    r.SetHaveCar(3);
    EXPECT_EQ(r.carList, std::vector<int32_t>{3});
    EXPECT_EQ(r.GetCarCount(), 2);
    EXPECT_EQ(r.GetHaveCar(), 1);
    // The car prices here fit 200 * index - 100, giving 100 for car 1 and 500 for car 3. Index 0
    // gives -100, so the result is not held at 0.
    EXPECT_EQ(GameDataManagement::GetNeedGold_car(1), 100);
    EXPECT_EQ(GameDataManagement::GetNeedGold_car(3), 500);
    EXPECT_EQ(GameDataManagement::GetNeedGold_user(3), 1300);
    EXPECT_EQ(GameDataManagement::GetNeedGold_car(0), -100);
    EXPECT_TRUE(GameDataManagement::IsGold_2(9));
    EXPECT_FALSE(GameDataManagement::IsGold_2(6));
    EXPECT_TRUE(GameDataManagement::IsTurboTimeAdd(6));
    r.kill_car = 4;
    r.Init();
    EXPECT_EQ(r.kill_car, 4);
    EXPECT_TRUE(r.carList.empty());
}

TEST_F(ProgressRecord, AWalletWrittenBelowZeroStopsTheSaveWhereAssertionsAreOn) {
    if (!TL_ASSERTIONS_ON) GTEST_SKIP() << "assertions are compiled out of this build";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    GameDataManagement r;
    r.m_gold = -5;  // past the setters, as a careless caller could
    EXPECT_DEATH(r.Save(), "the wallet or the best score went below zero");
}

TEST_F(ProgressRecord, SaveAndLoadRoundTripEveryStoredField) {
    GameDataManagement a;
    fill(a);
    a.Save();
    GameDataManagement b;
    b.Load();
    EXPECT_EQ(b.lastLoadSource(), InfoManagement::LoadSource::File);
    expectStoredEqual(a, b);
    EXPECT_EQ(b.kill_car, 0);  // process memory only
    // The stored text keeps the layout's key order.
    tldata::SaveReader reader(a.getPath());
    EXPECT_EQ(
        reader.Read("data"),
        R"({"version":1,"gold":"1234567890123","cash":"42","score":"98765","carIndex":"9","userIndex":"-2",)"
        R"("kill_monster":"-7","collect_gold":"1099511627776","c_c":"4","c_0":"3","c_1":"1","c_2":"3",)"
        R"("c_3":"2147483647","u_c":"1","u_0":"2"})");
}

TEST_F(ProgressRecord, StoredValuesAreReadByTheLoadRules) {
    struct Case {
        const char* what;
        std::string data;
        int64_t gold;
        int64_t score;
        int64_t kills;
        std::vector<int32_t> cars;
    };
    const Case cases[] = {
        {"gold as a JSON number refuses the file", R"({"gold":100,"score":"5"})", 0, 0, 0, {}},
        {"gold that is no number reads 0", R"({"gold":"abc","score":"5","kill_monster":"3"})", 0, 5, 3, {}},
        {"missing entries read 0", R"({"c_c":"3","c_0":"2"})", 0, 0, 0, {2, 0, 0}},
        {"negative wallet and score read 0, counters as stored",
         R"({"gold":"-5","score":"-1","kill_monster":"-3"})",
         0,
         0,
         -3,
         {}},
        {"null reads as missing", R"({"gold":null,"score":"8"})", 0, 8, 0, {}},
        {"a count of 0 or less reads no list", R"({"c_c":"-2","c_0":"4"})", 0, 0, 0, {}},
        {"a nested map refuses the file", R"({"score":"5","c_c":"1","c_0":{}})", 0, 0, 0, {}},
        {"a list is not a record", R"([1,2])", 0, 0, 0, {}},
        {"text that is not JSON is damage: the defaults", "gold=5", 0, 0, 0, {}},
        {"a count no file could back refuses it", R"({"score":"5","c_c":"2000000000"})", 0, 0, 0, {}},
        {"a list the record could not be written back with refuses it", R"({"score":"5","c_c":"4087"})", 0, 0, 0,
         {}},
    };
    for (const Case& c : cases) {
        writeRecordText(c.data);
        GameDataManagement r = loaded();
        EXPECT_EQ(r.getGold(), c.gold) << c.what;
        EXPECT_EQ(r.getScore(), c.score) << c.what;
        EXPECT_EQ(r.kill_monster, c.kills) << c.what;
        EXPECT_EQ(r.carList, c.cars) << c.what;
        std::filesystem::remove(file("gamedata.bytes"));
        std::filesystem::remove(file("gamedata.bytes.bak"));
    }
}

TEST_F(ProgressRecord, EveryUnreadableFileLoadsTheDefaults) {
    GameDataManagement good;
    fill(good);
    good.Save();
    const std::string bytes = slurp(file("gamedata.bytes"));
    std::string flipped = bytes;
    flipped[flipped.size() / 2] ^= 0x01;
    std::string version = bytes;
    version[4] = 2;
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"truncated", bytes.substr(0, bytes.size() - 1)},
        {"header only", bytes.substr(0, 20)},
        {"one bit changed", flipped},
        {"unknown version", version},
        {"garbage", std::string(300, 'x')},
        {"plain JSON", kFreshText},
    };
    for (const auto& [what, content] : cases) {
        std::filesystem::remove(file("gamedata.bytes.bak"));
        spit(file("gamedata.bytes"), content);
        GameDataManagement r = loaded();
        EXPECT_EQ(r.getGold(), 0) << what;
        EXPECT_TRUE(r.carList.empty()) << what;
        EXPECT_EQ(r.lastLoadSource(), InfoManagement::LoadSource::Defaults) << what;
    }
    // Another password.
    spit(file("gamedata.bytes"), bytes);
    const ScopedSession other(dir, "not-vno");
    GameDataManagement r = loaded();
    EXPECT_EQ(r.getGold(), 0);
    EXPECT_EQ(r.lastLoadSource(), InfoManagement::LoadSource::Defaults);
}

TEST_F(ProgressRecord, DamagedFileFallsBackToTheLastGoodOneAndIsKeptAside) {
    GameDataManagement r;
    r.SetGold(10);
    r.Save();
    r.SetGold(20);
    r.Save();  // gamedata.bytes.bak now holds the 10
    std::string damaged = slurp(file("gamedata.bytes"));
    damaged[damaged.size() - 3] ^= 0x40;
    spit(file("gamedata.bytes"), damaged);

    GameDataManagement back = loaded();
    EXPECT_EQ(back.getGold(), 10);
    EXPECT_EQ(back.lastLoadSource(), InfoManagement::LoadSource::Backup);

    // The damaged file is kept aside at once, so no save can write over it or the backup.
    const auto kept = tldata::keptcopies::List(file("gamedata.bytes"));
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(slurp(kept[0]), damaged);
    EXPECT_EQ(tldata::damage::TakePlayerNotice(), tldata::damage::SaveNotice::EarlierCopyLoaded);
    back.SetGold(30);
    back.Save();
    EXPECT_EQ(slurp(kept[0]), damaged);
    EXPECT_EQ(loaded().getGold(), 30);
    std::filesystem::remove(file("gamedata.bytes"));
    std::filesystem::copy_file(file("gamedata.bytes.bak"), file("gamedata.bytes"));
    EXPECT_EQ(loaded().getGold(), 10);
}

TEST_F(ProgressRecord, ExportImportRoundTripAndKnownCipherText) {
    GameInfoMgr from;
    fill(from.gameData);
    const std::string exported = from.GetData();
    GameInfoMgr to;
    to.SetData(exported);
    expectStoredEqual(from.gameData, to.gameData);

    // The export format is fixed by exports already made: AES-128-ECB, PKCS#7, Base64.
    GameInfoMgr fresh;
    // ECB uses no IV, so a fixed key and a fresh record give the same text on each run. A change
    // in key order or number format would alter it too.
    fresh.aesKey = "0123456789abcdef";
    EXPECT_EQ(
        fresh.GetData(),
        "kOV+jy3wR45LSzugifa2VGN9ztoIELP1CO++QI+4xgS+hk7vMpr+P71CVTN841D//"
        "v1cs1nCqHwd8HGdBUsBPC3X4sXewEsc4u7wWURD"
        "bb4se/9LH8bo6UC7ZrMh54Mn9qCPpk+rlnbqbsUXFEqxglEnkumNNwxVdFmuRm2IWAvWQszgsVMxb+yGv1ncQBHFISIKmQH/"
        "78IL2QBE"
        "jr6T1A==");
}

TEST_F(ProgressRecord, ImportRefusesWhatIsNotAnExport) {
    GameInfoMgr mgr;
    const auto exportOf = [&](const std::string& text) { return GameInfoMgr::Encrypt(text, mgr.aesKey); };
    const std::pair<const char*, std::string> refused[] = {
        {"not Base64", "%%%"},
        {"not whole blocks", "YWJj"},
        {"another key", GameInfoMgr::Encrypt(R"({"gamedata":{}})", "fedcba9876543210")},
        {"not a map", exportOf("[1]")},
        {"a record that is not a map", exportOf(R"({"gamedata":5})")},
        {"a value that is not a text", exportOf(R"({"gamedata":{"gold":5}})")},
        {"not JSON", exportOf("not json")},
        {"a list no record could be written back with", exportOf(R"({"gamedata":{"c_c":"4087"}})")},
    };
    for (const auto& [what, text] : refused) {
        mgr.gameData.SetGold(3);
        EXPECT_THROW(mgr.SetData(text), GameInfoMgr::ExportError) << what;
        EXPECT_EQ(mgr.gameData.getGold(), 3) << what;
    }
    // Nothing to import: no change, no error.
    for (const char* text : {"null", R"({"other":{"gold":"9"}})", R"({"gamedata":null})"}) {
        EXPECT_NO_THROW(mgr.SetData(exportOf(text))) << text;
        EXPECT_EQ(mgr.gameData.getGold(), 3) << text;
    }
    mgr.SetData(exportOf(R"({"gamedata":{"gold":"9"}})"));
    EXPECT_EQ(mgr.gameData.getGold(), 9);
    // As a pasted or saved export arrives.
    for (const char* around : {"\n", "\r\n", "  \r\n\r\n"}) {
        mgr.SetData(std::string(" \t") + exportOf(R"({"gamedata":{"gold":"11"}})") + around);
        EXPECT_EQ(mgr.gameData.getGold(), 11);
        mgr.gameData.SetGold(3);
    }
}

TEST_F(ProgressRecord, HolderLoadsOnce) {
    GameDataManagement seed;
    seed.SetGold(5);
    seed.Save();
    GameInfoMgr mgr;
    mgr.CheckLoad();
    EXPECT_TRUE(mgr.isLoad);
    EXPECT_EQ(mgr.gameData.getGold(), 5);
    // Memory now holds 6 and the file still 5, so a second read would bring the 5 back.
    mgr.gameData.SetGold(6);
    mgr.CheckLoad();  // already loaded: memory wins
    EXPECT_EQ(mgr.gameData.getGold(), 6);
    mgr.Save();
    mgr.Load();
    EXPECT_EQ(mgr.gameData.getGold(), 6);
}

TEST(GameInfoMgrHolder, TheSessionFixesTheRecordsFolderAndPasswordWhenItIsMade) {
    const auto dir = std::filesystem::temp_directory_path() / ("tl_holder_" + std::to_string(::getpid()));
    engine::Application::SetDataDir(dir);
    const std::filesystem::path folder = engine::Application::persistentDataPath();
    Session session(Session::SaveBindingFromSettings());
    engine::Application::SetDataDir({});  // too late to move it: the session knows its folder
    std::filesystem::remove_all(dir);
    {
        const Session::Scope current(session);
        GameInfoMgr* mgr = GameInfoMgr::Instance();
        EXPECT_EQ(mgr->gameData.getPath().file, folder / "gamedata.bytes");
        EXPECT_EQ(mgr->gameData.getPath().password, "vno");
        EXPECT_EQ(mgr->m_infoList.size(), 1u);
        EXPECT_EQ(mgr->m_infoList[0], &mgr->gameData);
        EXPECT_EQ(GameInfoMgr::Instance(), mgr);
        EXPECT_EQ(TableMgr::Instance(), TableMgr::Instance());
    }
    EXPECT_NE(&Session::Current(), &session) << "the scope ends with the one before it current again";
}
