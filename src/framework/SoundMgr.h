#pragma once
// Music and sound effects for the whole game, played by resource path.
//
//   SoundMgr::Instance()->PlayBGM("Sound/bgm_play");           // after StopSound(BGM)
//   SoundMgr::Instance()->PlayEffectSound("Sound/Coin");
//   engine::Ref<Sound> s = SoundMgr::Instance()->PlayEffectSound("Sound/Turbo", 0.5f);
//   if (s) s->Stop();
//
// Every path keeps a small pool of players (`Sound`, one audio source each) under the
// manager's own object, so a busy run stops creating objects once each effect has as
// many players as it ever overlaps. Same-over sounds (music, button, lane key) have
// exactly one player and restart it; ordinary effects overlap and reuse finished
// players. The manager lives for the process and survives scene loads.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "framework/PersistentManager.h"

namespace engine {
class AudioSource;
}

class Sound;

class SoundMgr : public PersistentManager<SoundMgr> {
public:
    enum class eTYPE : std::int32_t { BGM = 0, EFFECT_SOUND = 1 };
    static constexpr eTYPE BGM = eTYPE::BGM;
    static constexpr eTYPE EFFECT_SOUND = eTYPE::EFFECT_SOUND;

    // Instance(): created on first use, an object named "SoundMgr" that survives scene loads.
    static constexpr const char* kObjectName = "SoundMgr";

    // None for an empty path. A clip that cannot be loaded still gets a (silent)
    // pooled player, so a missing file costs one object, not one per play.
    engine::Ref<Sound> PlaySound(eTYPE _type, std::string_view _strPath, float _volume, bool _isloop,
                                 bool _isSameOver);
    // Makes idle players of `_strPath` until `_count` exist, so that many can sound at once
    // without a player being made in play.
    void Reserve(eTYPE _type, std::string_view _strPath, std::size_t _count);
    // Looped, same-over, at the music volume; starts even at volume 0 so raising the
    // volume later makes it audible at once. Does not stop other music.
    void PlayBGM(const std::string& _strPath);
    void StopBGM();
    void StopSound(eTYPE _type);
    // Nothing while effects are muted (effect volume 0 or less).
    void PlayBtnSound();
    void PlaySoundKey();
    engine::Ref<Sound> PlayEffectSound(std::string_view _path);
    // `_volume` is used as given, not scaled by the effect volume; muted effects still win.
    engine::Ref<Sound> PlayEffectSound(std::string_view _path, float _volume);

    // Music already playing follows at once; effects keep their level until their next play.
    void SetVolume_bgm(float _volume, bool _isSave);
    void SetVolume_effect(float fVolume, bool _isSave);
    void SetSoundVolume(eTYPE _type, float _volume);
    // The mute key: both volumes to 0 and saved, or back to the levels they had before (full
    // ones when the game started silent).
    void ToggleMute();
    float getVolume_bgm() const { return m_volume_bgm; }
    float getVolume_effect() const { return m_volume_effect; }
    // Silent through and through, as the mute key leaves it: music and effects both at 0.
    bool isMuted() const { return m_volume_bgm <= 0.0f && m_volume_effect <= 0.0f; }

    // The pools: per channel, per path key, the players in creation order.
    using Pool = std::vector<engine::Ref<Sound>>;
    using SoundList = std::map<eTYPE, std::map<std::int32_t, Pool>>;
    const SoundList& getSoundList() const { return m_soundList; }
    // The pool key of a path: a 32-bit hash, the same in every run.
    static std::int32_t PathKey(std::string_view path);

    static constexpr float default_bgm = 1.0f;
    static constexpr float default_effect = 1.0f;
    static constexpr const char* kPrefBgm = "bgm";
    static constexpr const char* kPrefSound = "sound";

    void Awake() override;
    void Update() override;

private:
    std::string m_buttonSoundPath = "sound/button";
    std::string m_keySoundPath = "sound/key";
    float m_volume_bgm = default_bgm;
    float m_volume_effect = default_effect;
    float m_unmuted_bgm = default_bgm, m_unmuted_effect = default_effect;
    SoundList m_soundList;
    Sound* AddPlayer(eTYPE _type, std::string_view _strPath, Pool& pool);
};

// One pooled player. Free while its object is inactive: it hides itself the first
// frame its audio is no longer playing, and Play shows it again.
class Sound : public engine::Behaviour {
public:
    // Only the first call does anything: a player keeps its channel and clip for life.
    void Init(SoundMgr::eTYPE _type, const std::string& _path);
    // Non-positional; restarts the clip from the beginning when it is already playing.
    void Play(bool _isloop, float _volume);
    void Stop();
    void SetVolume(float _volume);
    void Update() override;

    engine::AudioSource* getAudio() const;
    SoundMgr::eTYPE getType() const { return m_type; }

private:
    engine::Ref<engine::AudioSource> sound_audio;
    SoundMgr::eTYPE m_type = SoundMgr::eTYPE::BGM;
};
