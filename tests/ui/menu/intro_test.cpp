/*
 * Plays the intro scene frame by frame, once with a sign-in that succeeds and once with one that
 * fails, until the main scene is active. The first frame must leave the text table, the record and
 * the cloud backend ready. The rest checks timing: the frames until the scene changes and the
 * intro's own clock when its fade-out begins.
 */
#include "MenuFixture.h"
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

        // Counts the frame already run above. The cap of 600 ends a run that never reaches the
        // menu, which then fails the upper bound.
        int frames = 1;
        float waitedAtFadeOut = -1;
        while (engine::SceneManager::activeSceneName() != GameBaseMgr::kMainScene && frames < 600) {
            // The -1 means no fade-out seen yet, so only the first reading is kept.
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

}  // namespace
