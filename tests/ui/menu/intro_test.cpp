#include <chrono>

#include "MenuFixture.h"
#include "data/storage/KeyCache.h"
#include "data/strings/TableMgr.h"
#include "services/cloud/CloudMgr.h"
#include "ui/menu/UIIntroDlg.h"
#include "ui/play/UIFade.h"

namespace {

TEST_F(MenuTest, IntroBringsUpTheServicesAndHandsOverToTheMenuAfterAboutFourSeconds) {
    struct Case {
        SignInOutcome signIn;
        bool signedIn;
    } cases[] = {{SignInOutcome::Success, true}, {SignInOutcome::Failed, false}};
    for (const Case& c : cases) {
        engine::World::Get().Reset();
        engine::SceneManager::Reset();
        LocalCloud::SetSignInOutcome(c.signIn);
        const engine::Ref<UIIntroDlg> intro = scene::BuildIntroScene();
        Tick();
        EXPECT_TRUE(TableMgr::Instance()->isLoad);
        EXPECT_TRUE(GameInfoMgr::Instance()->isLoad);
        CloudBase* cloud = CloudMgr::Instance()->getCloudBase();
        ASSERT_TRUE(cloud);
        EXPECT_EQ(cloud->IsLogin(), c.signedIn);  // a failed sign-in does not hold the game up

        int frames = 1;
        float waitedAtFadeOut = -1;
        while (engine::SceneManager::activeSceneName() != GameBaseMgr::kMainScene && frames < 600) {
            if (intro && waitedAtFadeOut < 0 && intro->fade->isClosing()) waitedAtFadeOut = intro->m_time;
            Tick();
            ++frames;
        }
        // A second of fade-in, two of waiting, a second of fade-out.
        EXPECT_GE(frames, 238);
        EXPECT_LE(frames, 244);
        EXPECT_GT(waitedAtFadeOut, UIIntroDlg::kShowSeconds);
        EXPECT_LT(waitedAtFadeOut, UIIntroDlg::kShowSeconds + 0.02f);
        EXPECT_EQ(GameBaseMgr::Instance()->playCount, 0);
    }
}

TEST_F(MenuTest, IntroShowsAtOnceAndReadsTheRecordOnlyOnceItsKeyIsDerived) {
    engine::World::Get().Reset();
    engine::SceneManager::Reset();
    GameInfoMgr::Instance()->isLoad = false;
    // Slow enough to span a few frames, as the real save key does at start-up.
    tldata::keycache::DeriveAhead("intro test", "intro salt", 600'000);
    const engine::Ref<UIIntroDlg> intro = scene::BuildIntroScene();
    int framesWhileDeriving = 0;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < giveUp) {
        Tick();
        // Still deriving after the frame means it was deriving throughout the frame.
        if (!tldata::keycache::Deriving()) break;
        ++framesWhileDeriving;
        ASSERT_FALSE(GameInfoMgr::Instance()->isLoad) << "the record was read while its key was derived";
        ASSERT_EQ(intro->m_time, 0.0f) << "the hand-over counts only once the record is read";
    }
    EXPECT_GT(framesWhileDeriving, 0) << "the intro's frames went on while the key was derived";
    Tick();
    EXPECT_TRUE(GameInfoMgr::Instance()->isLoad);
    EXPECT_TRUE(TableMgr::Instance()->isLoad);
}

}  // namespace
