#include "framework/SoundMgr.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/app/Application.h"
#include "engine/app/Preferences.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

using engine::Preferences;
namespace fs = std::filesystem;

namespace {

class SoundMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::World::Get().Reset();
        m_dir = fs::path(TL_BINARY_DIR) / "test-scratch" / "sound" /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(m_dir);
        engine::Application::SetConfigDir(m_dir);
        Preferences::Reload();
        engine::Audio::Close();
        engine::Audio::SetClock([this] { return m_clock; });
    }
    void TearDown() override {
        engine::World::Get().Reset();
        engine::Audio::Close();
        engine::Audio::SetClock({});
        engine::Application::SetConfigDir({});
        Preferences::Reload();
    }
    // One frame after `seconds` of audio time have passed.
    void frame(double seconds = 1.0 / 60.0) {
        m_clock += seconds;
        engine::World::Get().Tick();
    }
    static const SoundMgr::Pool& pool(SoundMgr::eTYPE type, const std::string& path) {
        static const SoundMgr::Pool empty;
        const auto& channel = SoundMgr::Instance()->getSoundList().at(type);
        const auto it = channel.find(SoundMgr::PathKey(path));
        return it == channel.end() ? empty : it->second;
    }
    static bool playing(const engine::Ref<Sound>& s) { return s && s->getAudio() && s->getAudio()->isPlaying(); }
    static bool active(const engine::Ref<Sound>& s) { return s && s->gameObject()->activeSelf(); }

    fs::path m_dir;
    double m_clock = 100.0;
};

}  // namespace

TEST_F(SoundMgrTest, CreatesItselfOnceAndSurvivesSceneLoadsWithItsPlayers) {
    SoundMgr* mgr = SoundMgr::Instance();
    EXPECT_EQ(SoundMgr::Instance(), mgr);
    EXPECT_EQ(mgr->gameObject()->name(), "SoundMgr");
    EXPECT_EQ(mgr->getSoundList().size(), 2u);
    const auto coin = mgr->PlayEffectSound("Sound/Coin");
    ASSERT_TRUE(coin);
    EXPECT_EQ(coin->transform()->parent(), mgr->transform());

    // A handle, not an address: a new manager may well be built where the old one stood.
    const engine::Ref<SoundMgr> kept(mgr);
    engine::World::Get().DestroySceneObjects();
    frame();
    ASSERT_TRUE(kept) << "the manager outlives the scene";
    EXPECT_EQ(SoundMgr::Instance(), kept.get());
    EXPECT_TRUE(coin);
}

// Button, lane key and music: one player per path, played again = restarted.
TEST_F(SoundMgrTest, SameOverSoundsKeepOnePlayerAndRestartIt) {
    struct Case {
        const char* path;
        SoundMgr::eTYPE type;
        std::function<void()> play;
        double clipSeconds;
    };
    const Case cases[] = {
        {"sound/button", SoundMgr::EFFECT_SOUND, [] { SoundMgr::Instance()->PlayBtnSound(); }, 0.09},
        {"sound/key", SoundMgr::EFFECT_SOUND, [] { SoundMgr::Instance()->PlaySoundKey(); }, 0.13},
        {"Sound/bgm_main", SoundMgr::BGM, [] { SoundMgr::Instance()->PlayBGM("Sound/bgm_main"); }, 15.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        c.play();
        c.play();  // twice within one frame
        ASSERT_EQ(pool(c.type, c.path).size(), 1u);
        const engine::Ref<Sound> player = pool(c.type, c.path).front();
        ASSERT_TRUE(player->getAudio()->clip()) << "clip not found under its own folder";
        // For the 0.09 s button: 0.054 s pass, it is played again, and another 0.054 s pass. That
        // is 0.108 s after the first start but 0.054 s after the second, so a player still
        // sounding must have been restarted.
        frame(c.clipSeconds * 0.6);
        c.play();
        frame(c.clipSeconds * 0.6);  // past the first start's end, inside the restart's
        EXPECT_TRUE(playing(player));
        EXPECT_EQ(pool(c.type, c.path).size(), 1u);
    }
    // Music loops: long after its length it still plays.
    frame(60.0);
    EXPECT_TRUE(playing(pool(SoundMgr::BGM, "Sound/bgm_main").front()));
    // The button does not loop, so its 0.09 s ran out within those 60 s and its player was hidden.
    EXPECT_FALSE(active(pool(SoundMgr::EFFECT_SOUND, "sound/button").front()));
}

TEST_F(SoundMgrTest, EffectsOverlapThenReuseTheFirstFinishedPlayer) {
    SoundMgr* mgr = SoundMgr::Instance();
    const auto first = mgr->PlayEffectSound("Sound/Coin");
    const auto second = mgr->PlayEffectSound("Sound/Coin");
    ASSERT_TRUE(first && second);
    EXPECT_FALSE(first == second);
    EXPECT_TRUE(playing(first) && playing(second));

    frame(1.0);  // the 0.49 s coin has ended for both; they hide themselves
    EXPECT_FALSE(active(first));
    EXPECT_FALSE(active(second));
    // A run's worth of coins, one at a time, never grows the pool.
    for (int i = 0; i < 20; ++i) {
        // Both players are idle here and the first one is handed out each time; 1.0 s outlasts the
        // 0.49 s clip, so it is idle again for the next round.
        EXPECT_TRUE(mgr->PlayEffectSound("Sound/Coin") == first);
        frame(1.0);
    }
    EXPECT_EQ(pool(SoundMgr::EFFECT_SOUND, "Sound/Coin").size(), 2u);
    // Stopped by hand frees the player the next frame too.
    const auto again = mgr->PlayEffectSound("Sound/Coin");
    again->Stop();
    frame();
    EXPECT_FALSE(active(again));
}

// Resource paths are case-sensitive: "Sound/" and "sound/" are different folders.
TEST_F(SoundMgrTest, UnloadableClipGetsOneSilentPlayerAndBadPathsGetNone) {
    SoundMgr* mgr = SoundMgr::Instance();
    for (const char* path : {"Sound/no_such_clip", "Sound/button", "sound/Coin"}) {
        SCOPED_TRACE(path);
        const auto s = mgr->PlayEffectSound(path);
        ASSERT_TRUE(s);
        EXPECT_FALSE(s->getAudio()->clip());
        EXPECT_FALSE(playing(s));
        frame();
        EXPECT_FALSE(active(s));
        // Asking again returns the same silent player, so a missing clip played repeatedly does
        // not pile up objects.
        EXPECT_TRUE(mgr->PlayEffectSound(path) == s);
        EXPECT_EQ(pool(SoundMgr::EFFECT_SOUND, path).size(), 1u);
    }
    // Players are children of the manager, so an unchanged child count shows the refused calls
    // created nothing.
    const std::size_t players = mgr->transform()->children().size();
    EXPECT_FALSE(mgr->PlayEffectSound(""));
    EXPECT_FALSE(mgr->PlaySound(SoundMgr::BGM, "", 1.0f, true, true));
    EXPECT_FALSE(mgr->PlaySound(static_cast<SoundMgr::eTYPE>(7), "Sound/Coin", 1.0f, false, false));
    EXPECT_EQ(mgr->transform()->children().size(), players);
}

TEST_F(SoundMgrTest, MutedEffectsPlayNothingWhileMusicStartsSilently) {
    SoundMgr* mgr = SoundMgr::Instance();
    mgr->SetVolume_effect(0.0f, false);
    mgr->SetVolume_bgm(0.0f, false);
    mgr->PlayBtnSound();
    mgr->PlaySoundKey();
    EXPECT_FALSE(mgr->PlayEffectSound("Sound/Coin"));
    EXPECT_FALSE(mgr->PlayEffectSound("Sound/Turbo", 0.5f));
    EXPECT_TRUE(mgr->getSoundList().at(SoundMgr::EFFECT_SOUND).empty());

    // Music differs from effects: at level zero it still gets a player and runs, so raising the
    // level later is heard without another PlayBGM.
    mgr->PlayBGM("Sound/bgm_play");
    const auto music = pool(SoundMgr::BGM, "Sound/bgm_play").front();
    EXPECT_TRUE(playing(music));
    EXPECT_FLOAT_EQ(music->getAudio()->volume(), 0.0f);
    mgr->SetVolume_bgm(0.7f, false);  // playing music follows at once
    EXPECT_FLOAT_EQ(music->getAudio()->volume(), 0.7f);

    // An explicit effect volume is used as given, not scaled by the effect level.
    mgr->SetVolume_effect(0.4f, false);
    const auto turbo = mgr->PlayEffectSound("Sound/Turbo", 0.5f);
    ASSERT_TRUE(turbo);
    // Scaling by the level would give 0.5 * 0.4 = 0.2 here.
    EXPECT_FLOAT_EQ(turbo->getAudio()->volume(), 0.5f);
    EXPECT_FALSE(mgr->PlayEffectSound("Sound/Turbo", 0.0f));
    EXPECT_FLOAT_EQ(mgr->PlayEffectSound("Sound/jump")->getAudio()->volume(), 0.4f);
    // Effects already made keep their level until their next play.
    mgr->SetVolume_effect(0.9f, false);
    EXPECT_FLOAT_EQ(turbo->getAudio()->volume(), 0.5f);
}

TEST_F(SoundMgrTest, StopSoundStopsOnlyItsChannel) {
    SoundMgr* mgr = SoundMgr::Instance();
    mgr->PlayBGM("Sound/bgm_play");
    const auto turbo = mgr->PlayEffectSound("Sound/Turbo", 0.5f);
    const auto music = pool(SoundMgr::BGM, "Sound/bgm_play").front();
    mgr->StopSound(SoundMgr::BGM);
    EXPECT_FALSE(playing(music));
    EXPECT_TRUE(playing(turbo));
    frame();
    EXPECT_FALSE(active(music));
    mgr->StopBGM();  // stopping stopped music is harmless
    mgr->PlayBGM("Sound/bgm_play");
    // The reference taken before the stop plays again, so the hidden player was woken and not
    // replaced by a new one.
    EXPECT_TRUE(playing(music));
}

TEST_F(SoundMgrTest, SavedVolumesAreReadByTheNextManager) {
    EXPECT_FLOAT_EQ(SoundMgr::Instance()->getVolume_bgm(), 1.0f);
    EXPECT_FLOAT_EQ(SoundMgr::Instance()->getVolume_effect(), 1.0f);
    SoundMgr::Instance()->SetVolume_bgm(0.25f, true);
    SoundMgr::Instance()->SetVolume_effect(0.0f, true);
    SoundMgr::Instance()->SetVolume_bgm(0.5f, false);  // not saved: this run only

    // Resetting the World destroys the manager, so the next Instance() builds another one that has
    // to take its volumes from Preferences.
    engine::World::Get().Reset();
    Preferences::Reload();  // as after a restart: read back from the file
    // The fallback of -1 cannot be mistaken for a stored volume, and 0.25 instead of 0.5 shows the
    // unsaved change never reached the file.
    EXPECT_FLOAT_EQ(Preferences::GetFloat("bgm", -1.0f), 0.25f);
    EXPECT_FLOAT_EQ(SoundMgr::Instance()->getVolume_bgm(), 0.25f);
    EXPECT_FLOAT_EQ(SoundMgr::Instance()->getVolume_effect(), 0.0f);
}

// With SDL's dummy driver the real mixer opens, so the clips decode and the
// channels really play; elsewhere the test says why it cannot run.
TEST_F(SoundMgrTest, MixerBackendPlaysBothChannels) {
    // The fixture left the device closed, so it is opened here before the manager is first used.
    if (!engine::Audio::Open(engine::Audio::Backend::Sdl)) GTEST_SKIP() << "no SDL audio driver";
    SoundMgr* mgr = SoundMgr::Instance();
    mgr->PlayBGM("Sound/bgm_play");
    const auto music = pool(SoundMgr::BGM, "Sound/bgm_play").front();
    const auto blast = mgr->PlayEffectSound("Sound/missile_bomb");
    EXPECT_TRUE(playing(music));
    EXPECT_TRUE(playing(blast));
    mgr->StopBGM();
    EXPECT_FALSE(playing(music));
    EXPECT_TRUE(playing(blast));
}
