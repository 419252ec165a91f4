/*
 * Checks when a sound attached to a game object counts as playing, and how clips are found by
 * path. The fixture resets the shared world and opens the silent device, so playback is measured
 * by ticking frames instead of by listening. One test swaps in the SDL mixer on its dummy driver,
 * and the last one loads clips from a temporary asset folder.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <unistd.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"

#include <filesystem>
#include <fstream>

using namespace engine;

namespace {

// Makes a mono 16-bit sine clip. The sample count is cut to a whole number: 0.25 s gives 5512
// samples, not 5512.5, so lengths are compared with a small tolerance.
std::shared_ptr<AudioClip> tone(float seconds) {
    std::vector<std::int16_t> s(static_cast<std::size_t>(seconds * 22050));
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<std::int16_t>(6000 * std::sin(i * 0.07));
    return AudioClip::FromPcm16("tone", s, 1, 22050);
}

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Get().Reset();
        Audio::Open(Audio::Backend::Null);
    }
    void TearDown() override {
        // The world is reset while the device is still open, so the sources go before the device
        // they play on.
        World::Get().Reset();
        Audio::Close();
    }
    // Each tick stands for 1/60 s, so 24 frames are 0.4 s.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) World::Get().Tick();
    }
};

}  // namespace

TEST_F(AudioSourceTest, HeadlessSoundLastsItsLengthInGameTime) {
    auto* src = GameObject::Create("sfx")->AddComponent<AudioSource>();
    EXPECT_FALSE(src->isPlaying());
    src->Play();  // no clip: nothing, no crash
    EXPECT_FALSE(src->isPlaying());
    src->SetClip(tone(0.5f));
    src->Play();
    EXPECT_TRUE(src->isPlaying());
    Frames(24);  // 0.4 s
    EXPECT_TRUE(src->isPlaying());
    // Playing again restarts from the beginning: a full 0.5 s from now.
    src->Play();
    Frames(24);
    EXPECT_TRUE(src->isPlaying());
    // 32 frames since the restart are about 0.53 s, just past the clip's 0.5 s.
    Frames(8);
    EXPECT_FALSE(src->isPlaying());

    // Slowed game time does not stretch sound.
    Time::SetTimeScale(0.1f);
    src->Play();
    // 31 frames are about 0.52 s of real time but only 0.05 s of scaled time, so the sound ends
    // only if its length ignores the time scale.
    Frames(31);
    EXPECT_FALSE(src->isPlaying());
    Time::SetTimeScale(1.0f);

    src->SetLoop(true);
    src->Play();
    // Two seconds, four times the clip's length, so only looping can keep it going.
    Frames(120);
    EXPECT_TRUE(src->isPlaying());
    src->Stop();
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioSourceTest, HidingTheObjectStopsItsSound) {
    auto* go = GameObject::Create("music");
    auto* src = go->AddComponent<AudioSource>();
    src->SetClip(tone(2.0f));
    src->SetLoop(true);
    src->Play();
    go->SetActive(false);
    EXPECT_FALSE(src->isPlaying());
    go->SetActive(true);
    EXPECT_FALSE(src->isPlaying()) << "showing it again does not resume by itself";
    // The original must be playing when it is cloned, or a silent clone would prove nothing.
    src->Play();
    // A clone has the settings but not the playing sound.
    GameObject* copy = Instantiate(go);
    auto* copied = copy->GetComponent<AudioSource>();
    EXPECT_TRUE(copied->loop());
    EXPECT_EQ(copied->clip(), src->clip());
    EXPECT_FALSE(copied->isPlaying());
    EXPECT_TRUE(src->isPlaying());
    // Reopening the device ends every sound of the old one.
    Audio::Open(Audio::Backend::Null);
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioSourceTest, MixerWithTheDummyDriverPlaysASource) {
    // SDL reads this variable when audio is initialised, so it must be set before Open. The dummy
    // driver needs no sound hardware.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(Audio::Open(Audio::Backend::Sdl));
    auto* src = GameObject::Create("sfx")->AddComponent<AudioSource>();
    src->SetClip(tone(3.0f));
    src->SetVolume(0.5f);
    src->Play();
    EXPECT_TRUE(src->isPlaying());
    src->SetVolume(2.0f);
    // Volume is clamped to 1.
    EXPECT_EQ(src->volume(), 1.0f);
    src->Stop();
    EXPECT_FALSE(src->isPlaying());
    src->Play();
    // TearDown closes once more, so Close has to accept a second call.
    Audio::Close();
    EXPECT_FALSE(src->isPlaying());
}

TEST(AudioResources, UpperAndLowerCaseFoldersAreDistinctPaths) {
    // The process id keeps test runs going on at the same time out of each other's folders.
    const auto root = std::filesystem::temp_directory_path() / ("tl_audio_res_" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    // The two folders differ only in case, so the test needs a case-sensitive file system.
    std::filesystem::create_directories(root / "Sound");
    std::filesystem::create_directories(root / "sound");
    auto write = [](const std::filesystem::path& p, const std::shared_ptr<AudioClip>& clip) {
        // The clip's bytes are written out unchanged as a .wav file, so they must include the
        // header and not just the samples.
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(clip->bytes().data()),
                                                 static_cast<std::streamsize>(clip->bytes().size()));
    };
    write(root / "Sound" / "Coin.wav", tone(0.25f));
    write(root / "sound" / "button.wav", tone(0.5f));
    // Both folders hold a Coin.wav, and the lengths of 0.25 s and 1 s tell which one was loaded.
    write(root / "sound" / "Coin.wav", tone(1.0f));
    Resources::SetAssetRoot(root);
    const auto upper = Resources::Load<AudioClip>("Sound/Coin");
    const auto lower = Resources::Load<AudioClip>("sound/Coin");
    ASSERT_TRUE(upper && lower);
    EXPECT_NEAR(upper->length(), 0.25f, 1e-3f);
    EXPECT_NEAR(lower->length(), 1.0f, 1e-3f);
    EXPECT_EQ(Resources::Load<AudioClip>("Sound/Coin"), upper) << "cached";
    EXPECT_TRUE(Resources::Load<AudioClip>("sound/button"));
    // Only the lower-case folder has this file, so a lookup that ignored case would wrongly
    // succeed.
    EXPECT_FALSE(Resources::Load<AudioClip>("Sound/button"));
    EXPECT_FALSE(Resources::Load<AudioClip>("../tl_audio_res/Sound/Coin"));
    Resources::SetAssetRoot({});
    std::filesystem::remove_all(root);
    // The shipped button sound sits in the lower-case folder.
    EXPECT_TRUE(Resources::Load<AudioClip>("sound/button"));
    EXPECT_TRUE(Resources::Load<AudioClip>("Sound/bgm_play"));
}
