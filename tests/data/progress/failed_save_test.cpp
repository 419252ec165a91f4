// A save that cannot be written is never silent: the player gets a notice, the log gets the
// reason, and the record, still whole in memory, is written by the next save that can.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include "data/DataTestEnv.h"
#include "data/progress/GameDataManagement.h"
#include "data/storage/DamageReport.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace {

class FailedSave : public DataDirTest {
  protected:
    void SetUp() override {
        DataDirTest::SetUp();
        m_log = fs::temp_directory_path() / ("tl_failed_save_" + std::to_string(::getpid()) + ".log");
        fs::remove(m_log);
        ASSERT_TRUE(engine::log::OpenFile(m_log));
        tldata::damage::TakePlayerNotice();
        testing::internal::CaptureStderr();
    }
    void TearDown() override {
        testing::internal::GetCapturedStderr();
        engine::log::CloseFile();
        fs::remove(m_log);
        tldata::damage::TakePlayerNotice();
        std::error_code ec;
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
        DataDirTest::TearDown();
    }
    std::string logText() const { return slurp(m_log); }
    fs::path m_log;
};

struct Blocker {
    const char* name;
    std::function<void(const fs::path& dir)> block;
    std::function<void(const fs::path& dir)> free;
};

}  // namespace

TEST_F(FailedSave, IsToldAndLoggedThenTheNextSaveWritesTheRecord) {
    const Blocker blockers[] = {
        {"a file where the data folder was",
         [](const fs::path& d) {
             fs::remove_all(d);
             std::ofstream(d) << "in the way";
         },
         [](const fs::path& d) {
             fs::remove(d);
             fs::create_directories(d);
         }},
        {"a folder where the save goes",
         [](const fs::path& d) {
             fs::remove_all(d);
             fs::create_directories(d / "gamedata.bytes" / "inside");
         },
         [](const fs::path& d) { fs::remove_all(d / "gamedata.bytes"); }},
        {"a read-only data folder",
         [](const fs::path& d) {
             fs::remove_all(d);
             fs::create_directories(d);
             fs::permissions(d, fs::perms::owner_read | fs::perms::owner_exec);
         },
         [](const fs::path& d) { fs::permissions(d, fs::perms::owner_all); }},
    };
    for (const Blocker& b : blockers) {
        SCOPED_TRACE(b.name);
        // Root writes into a read-only folder anyway; that case cannot fail for it.
        if (std::string(b.name) == "a read-only data folder" && ::geteuid() == 0) continue;
        b.block(dir);
        GameDataManagement record;
        record.SetGold(777);
        const auto logBefore = logText().size();
        record.Save();
        EXPECT_TRUE(record.saveFailing());
        EXPECT_TRUE(tldata::damage::TakePlayerNotice(tldata::damage::SaveNotice::SaveFailed));
        const std::string said = logText().substr(logBefore);
        EXPECT_NE(said.find("error: saving gamedata failed: "), std::string::npos) << said;
        EXPECT_EQ(said.find("password"), std::string::npos) << "the line names no secret: " << said;

        // Still blocked: said again, since the player may have tried to mend it meanwhile.
        record.Save();
        EXPECT_TRUE(tldata::damage::TakePlayerNotice(tldata::damage::SaveNotice::SaveFailed));

        b.free(dir);
        record.Save();
        EXPECT_FALSE(record.saveFailing());
        EXPECT_FALSE(tldata::damage::PlayerNoticeWaiting());
        EXPECT_NE(logText().find("info: saving gamedata works again"), std::string::npos);
        GameDataManagement reread;
        reread.Load();
        EXPECT_EQ(reread.getGold(), 777) << "the retry wrote the record kept in memory";
        EXPECT_EQ(reread.lastLoadSource(), InfoManagement::LoadSource::File);
    }
}

TEST_F(FailedSave, TheNoticeOfAFailedSaveIsLeftForTheMenuWhenAnotherWaits) {
    tldata::damage::NoticeForPlayer(tldata::damage::SaveNotice::StartedAfresh);
    EXPECT_FALSE(tldata::damage::TakePlayerNotice(tldata::damage::SaveNotice::SaveFailed))
        << "the play screen takes only its own notice";
    EXPECT_EQ(tldata::damage::TakePlayerNotice(), tldata::damage::SaveNotice::StartedAfresh);
}
