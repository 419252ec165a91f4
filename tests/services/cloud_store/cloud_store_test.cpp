// The local game-services store's rules, held by both of its builds: SQLite on the desktop and
// the browser's JSON document (tests/cloud_store_json.cmake runs this file against that one).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "services/cloud/CloudDatabase.h"

namespace {

class CloudStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_dir = std::filesystem::temp_directory_path() /
               ("cloud-store-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        m_file = m_dir / "cloud.db";
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }
    std::filesystem::path m_dir, m_file;
};

}  // namespace

TEST_F(CloudStoreTest, ScoresKeepEachPlayersBestRankedHighFirstAndSurviveAReopen) {
    {
        auto db = CloudDatabase::Open(m_file);
        ASSERT_TRUE(db);
        EXPECT_EQ(db->EnsurePlayer("Racer"), "Racer");
        EXPECT_EQ(db->EnsurePlayer("Someone else"), "Racer");  // created once
        EXPECT_TRUE(db->AddScore("best", "a", 300, 10));
        EXPECT_TRUE(db->AddScore("best", "b", 500, 11));
        EXPECT_TRUE(db->AddScore("best", "a", 200, 12));  // lower: the best stays, with its date
        EXPECT_TRUE(db->AddScore("best", "c", 300, 9));   // a tie ranks the earlier report first
        EXPECT_TRUE(db->AddScore("other", "a", 1, 1));
    }
    auto db = CloudDatabase::Open(m_file);
    ASSERT_TRUE(db);
    EXPECT_EQ(db->schemaVersion(), CloudDatabase::kSchemaVersion);
    const auto top = db->TopScores("best", 10);
    ASSERT_EQ(top.size(), 3u);
    EXPECT_EQ(top[0].player, "b");
    EXPECT_EQ(top[1].player, "c");
    EXPECT_EQ(top[2].player, "a");
    EXPECT_EQ(top[2].score, 300);
    EXPECT_EQ(top[2].date, 10);
    EXPECT_EQ(top[2].rank, 3);
    EXPECT_EQ(db->TopScores("best", 1).size(), 1u);
    EXPECT_TRUE(db->TopScores("none", 5).empty());
    EXPECT_EQ(db->EnsurePlayer("x"), "Racer");
}

TEST_F(CloudStoreTest, AchievementsRiseNeverFallAndUnlockOnce) {
    auto db = CloudDatabase::Open(m_file);
    ASSERT_TRUE(db);
    ASSERT_TRUE(db->DefineAchievement("dist", false, 0));
    ASSERT_TRUE(db->DefineAchievement("bombs", true, 5));
    ASSERT_TRUE(db->DefineAchievement("dist", true, 99));  // defined once: the first stays

    EXPECT_TRUE(db->SetProgress("dist", 40, 1));
    EXPECT_TRUE(db->SetProgress("dist", 20, 2));  // never lowered
    EXPECT_FLOAT_EQ(*db->Progress("dist"), 40);
    EXPECT_TRUE(db->SetProgress("dist", 150, 3));  // clamped, unlocked at 3
    EXPECT_TRUE(db->SetProgress("dist", 100, 4));
    EXPECT_FALSE(db->SetProgress("bombs", 50, 4));  // steps, not percent
    EXPECT_FALSE(db->SetProgress("nothing", 50, 4));

    EXPECT_FALSE(db->AddSteps("bombs", 0, 5));
    EXPECT_TRUE(db->AddSteps("bombs", 2, 5));
    EXPECT_FLOAT_EQ(*db->Progress("bombs"), 40);
    EXPECT_TRUE(db->AddSteps("bombs", 9, 6));  // capped at the total, unlocked at 6
    EXPECT_FALSE(db->AddSteps("dist", 1, 7));
    EXPECT_FALSE(db->Progress("nothing").has_value());

    const auto all = db->Achievements();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].id, "dist");
    EXPECT_FALSE(all[0].incremental);
    EXPECT_FLOAT_EQ(all[0].percent, 100);
    EXPECT_EQ(all[0].unlockedDate, 3);
    EXPECT_EQ(all[1].id, "bombs");
    EXPECT_EQ(all[1].steps, 5);
    EXPECT_EQ(all[1].totalSteps, 5);
    EXPECT_EQ(all[1].unlockedDate, 6);
}

TEST_F(CloudStoreTest, AFileThatIsNotAStoreIsRefusedAndLeftAsItWas) {
    {
        std::ofstream(m_file) << "not a store at all, just words";
    }
    CloudDatabase::OpenFailure why = CloudDatabase::OpenFailure::None;
    EXPECT_EQ(CloudDatabase::Open(m_file, &why), nullptr);
    EXPECT_EQ(why, CloudDatabase::OpenFailure::Damaged) << "the caller sets a damaged store aside";
    std::ifstream in(m_file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "not a store at all, just words");
    EXPECT_EQ(CloudDatabase::Open(m_dir / "missing-folder" / "cloud.db"), nullptr);
}
