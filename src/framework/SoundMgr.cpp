#include "framework/SoundMgr.h"

#include "engine/app/Preferences.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hash.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "engine/input/InputBindings.h"

std::int32_t SoundMgr::PathKey(std::string_view path) {
    // A stable hash, unlike std::hash, so pool order (and with it the order StopSound walks
    // players) never depends on the library.
    return static_cast<std::int32_t>(engine::Fnv1a32(path));
}

void SoundMgr::Awake() {
    PersistentManager<SoundMgr>::Awake();
    m_volume_bgm = engine::Preferences::GetFloat(kPrefBgm, default_bgm);
    m_volume_effect = engine::Preferences::GetFloat(kPrefSound, default_effect);
    m_soundList.clear();
    // Indexing creates an empty channel. Later lookups use find and add none, so a type not listed
    // here is silently ignored.
    m_soundList[eTYPE::BGM];
    m_soundList[eTYPE::EFFECT_SOUND];
}

void SoundMgr::Update() {
    if (engine::Input::GetKeyDown(engine::ActionKey(engine::Action::Mute))) ToggleMute();
}

void SoundMgr::ToggleMute() {
    const bool muted = isMuted();
    if (!muted) {
        m_unmuted_bgm = m_volume_bgm;
        m_unmuted_effect = m_volume_effect;
    } else if (m_unmuted_bgm <= 0.0f && m_unmuted_effect <= 0.0f) {
        m_unmuted_bgm = default_bgm;
        m_unmuted_effect = default_effect;
    }
    SetVolume_bgm(muted ? m_unmuted_bgm : 0.0f, true);
    SetVolume_effect(muted ? m_unmuted_effect : 0.0f, true);
}

engine::Ref<Sound> SoundMgr::PlaySound(eTYPE _type, std::string_view _strPath, float _volume, bool _isloop,
                                       bool _isSameOver) {
    if (_strPath.empty()) return nullptr;
    const auto channel = m_soundList.find(_type);
    if (channel == m_soundList.end()) return nullptr;
    Pool& pool = channel->second[PathKey(_strPath)];

    Sound* player = nullptr;
    for (const engine::Ref<Sound>& candidate : pool) {
        Sound* s = candidate.get();
        if (!s) continue;  // only a world reset removes players; skip what it left behind
        // With _isSameOver the first live player is restarted even in mid-play; otherwise one that
        // has been switched off is needed, so overlapping plays of a path each get their own
        // player. The returned reference may therefore serve a later play as well.
        if (_isSameOver || !s->gameObject()->activeSelf()) {
            player = s;
            break;
        }
    }
    if (!player) player = AddPlayer(_type, _strPath, pool);
    player->Play(_isloop, _volume);
    return player;
}

Sound* SoundMgr::AddPlayer(eTYPE _type, std::string_view _strPath, Pool& pool) {
    engine::GameObject* go = engine::GameObject::Create("", transform());
    engine::Transform* t = go->transform();
    t->SetLocalPosition(engine::Vector3::zero());
    t->SetLocalRotation(engine::Quaternion::identity());
    t->SetLocalScale(engine::Vector3::one());
    Sound* player = go->AddComponent<Sound>();
    // Init creates the audio source, without which Play does nothing, so it has to come before the
    // player is handed out.
    player->Init(_type, std::string(_strPath));
    pool.push_back(player);
    return player;
}

void SoundMgr::Reserve(eTYPE _type, std::string_view _strPath, std::size_t _count) {
    if (_strPath.empty()) return;
    const auto channel = m_soundList.find(_type);
    if (channel == m_soundList.end()) return;
    Pool& pool = channel->second[PathKey(_strPath)];
    // Dead references go first so that size() counts usable players. With one alive and a count of
    // 3, two are added and switched off, ready for PlaySound to pick; a larger pool is not
    // trimmed.
    std::erase_if(pool, [](const engine::Ref<Sound>& s) { return !s; });
    while (pool.size() < _count) AddPlayer(_type, _strPath, pool)->gameObject()->SetActive(false);
}

// Starts even at volume zero, so the track is already running when SetVolume_bgm raises the level.
// Asking for the same path again restarts its player instead of layering a second.
void SoundMgr::PlayBGM(const std::string& _strPath) { PlaySound(eTYPE::BGM, _strPath, m_volume_bgm, true, true); }

void SoundMgr::StopBGM() { StopSound(eTYPE::BGM); }

void SoundMgr::StopSound(eTYPE _type) {
    const auto channel = m_soundList.find(_type);
    if (channel == m_soundList.end()) return;
    for (auto& [key, pool] : channel->second) {
        for (const engine::Ref<Sound>& s : pool) {
            if (s) s->Stop();
        }
    }
}

void SoundMgr::PlayBtnSound() {
    if (m_volume_effect > 0.0f) PlaySound(eTYPE::EFFECT_SOUND, m_buttonSoundPath, m_volume_effect, false, true);
}

void SoundMgr::PlaySoundKey() {
    if (m_volume_effect > 0.0f) PlaySound(eTYPE::EFFECT_SOUND, m_keySoundPath, m_volume_effect, false, true);
}

engine::Ref<Sound> SoundMgr::PlayEffectSound(std::string_view _path) {
    if (m_volume_effect <= 0.0f) return nullptr;
    return PlaySound(eTYPE::EFFECT_SOUND, _path, m_volume_effect, false, false);
}

engine::Ref<Sound> SoundMgr::PlayEffectSound(std::string_view _path, float _volume) {
    // The effect setting acts only as a switch here: the caller's volume is used as given, not
    // scaled by it.
    if (_volume <= 0.0f || m_volume_effect <= 0.0f) return nullptr;
    return PlaySound(eTYPE::EFFECT_SOUND, _path, _volume, false, false);
}

void SoundMgr::SetVolume_bgm(float _volume, bool _isSave) {
    m_volume_bgm = _volume;
    SetSoundVolume(eTYPE::BGM, _volume);
    if (_isSave) {
        engine::Preferences::SetFloat(kPrefBgm, _volume);
        engine::Preferences::Save();
    }
}

void SoundMgr::SetVolume_effect(float fVolume, bool _isSave) {
    // Read by later effect plays; unlike the music setter, this leaves players already sounding at
    // their volume.
    m_volume_effect = fVolume;
    if (_isSave) {
        engine::Preferences::SetFloat(kPrefSound, fVolume);
        engine::Preferences::Save();
    }
}

void SoundMgr::SetSoundVolume(eTYPE _type, float _volume) {
    const auto channel = m_soundList.find(_type);
    if (channel == m_soundList.end()) return;
    for (auto& [key, pool] : channel->second) {
        for (const engine::Ref<Sound>& s : pool) {
            if (s) s->SetVolume(_volume);
        }
    }
}

engine::AudioSource* Sound::getAudio() const { return sound_audio.get(); }

void Sound::Init(SoundMgr::eTYPE _type, const std::string& _path) {
    // A second call changes nothing, so a player keeps its first path and never gains another
    // audio source.
    if (sound_audio) return;
    m_type = _type;
    engine::AudioSource* audio = gameObject()->AddComponent<engine::AudioSource>();
    sound_audio = audio;
    if (auto clip = engine::Resources::Load<engine::AudioClip>(_path)) audio->SetClip(std::move(clip));
}

void Sound::Play(bool _isloop, float _volume) {
    engine::AudioSource* audio = sound_audio.get();
    if (!audio) return;
    // A reused player was switched off by Update or Reserve, so its object is activated before the
    // source is started.
    gameObject()->SetActive(true);
    audio->SetSpatialBlend(0.0f);
    audio->SetLoop(_isloop);
    audio->SetVolume(_volume);
    audio->Play();
}

void Sound::Stop() {
    if (engine::AudioSource* audio = sound_audio.get()) audio->Stop();
}

void Sound::SetVolume(float _volume) {
    if (engine::AudioSource* audio = sound_audio.get()) audio->SetVolume(_volume);
}

void Sound::Update() {
    engine::AudioSource* audio = sound_audio.get();
    // Hands the player back to its pool. After Stop the object stays active until this runs, so
    // PlaySound does not see it as free before then.
    if (audio && !audio->isPlaying()) gameObject()->SetActive(false);
}
