/*
 * Passes calls on to the managers for progress, scenes, sound and strings. The getters do not call
 * CheckLoad themselves; LoadRecord and LoadTable do.
 */
#include "ui/play/PlayLinks.h"

#include "data/strings/TableMgr.h"

#include "data/progress/GameInfoMgr.h"
#include "engine/core/SceneManager.h"
#include "framework/SoundMgr.h"
#include "game/GameBaseMgr.h"

namespace play_links {


// ---- Progress record.
void LoadRecord() { GameInfoMgr::Instance()->CheckLoad(); }
std::int64_t WalletGold() { return GameInfoMgr::Instance()->gameData.getGold(); }
std::int64_t BestScore() { return GameInfoMgr::Instance()->gameData.getScore(); }
std::int32_t CarIndex() { return GameInfoMgr::Instance()->gameData.carIndex; }
std::int32_t UserIndex() { return GameInfoMgr::Instance()->gameData.userIndex; }
bool IsTurboTimeAdd(std::int32_t carIndex) { return GameDataManagement::IsTurboTimeAdd(carIndex); }

bool MainSceneReady() { return engine::SceneManager::IsRegistered(GameBaseMgr::kMainScene); }

// ---- Sound manager.
void StopBgm() { SoundMgr::Instance()->StopSound(SoundMgr::eTYPE::BGM); }
void PlayBgm(const char* path) {
    SoundMgr* s = SoundMgr::Instance();
    // Starts at the manager's current music volume; the two flags are loop and sameOver, in the
    // order used by the effect overload below.
    s->PlaySound(SoundMgr::eTYPE::BGM, path, s->getVolume_bgm(), true, true);
}
float EffectVolume() { return SoundMgr::Instance()->getVolume_effect(); }
void PlayEffectSound(const char* path) { SoundMgr::Instance()->PlayEffectSound(path); }
SoundHandle PlayEffectSound(const char* path, float volume, bool loop, bool sameOver) {
    return SoundMgr::Instance()->PlaySound(SoundMgr::eTYPE::EFFECT_SOUND, path, volume, loop, sameOver);
}
// The handle is emptied even if its sound is already gone, so a second call does nothing.
void StopSound(SoundHandle& handle) {
    if (handle) handle->Stop();
    handle = {};
}
void PlaySoundKey() { SoundMgr::Instance()->PlaySoundKey(); }
void PlayBtnSound() { SoundMgr::Instance()->PlayBtnSound(); }

// ---- String table.
void LoadTable() { TableMgr::Instance()->CheckLoad(); }
std::string GetText(std::int32_t id) { return TableMgr::Instance()->stringTable.GetText(id); }

std::string FormatText(std::string_view format, std::string_view arg0) {
    std::string out;
    FormatText(out, format, arg0);
    return out;
}

// `out` is cleared first, so neither `format` nor `arg0` may be a view into it.
void FormatText(std::string& out, std::string_view format, std::string_view arg0) {
    out.clear();
    out.reserve(format.size() + arg0.size());
    for (std::size_t i = 0; i < format.size();) {
        // Near the end compare sees fewer than three characters and simply does not match.
        // Inserted text is not scanned again, so a "{0}" inside `arg0` stays as it is. "Paddle
        // {0}" with "3" gives "Paddle 3".
        if (format.compare(i, 3, "{0}") == 0) {
            out.append(arg0);
            i += 3;
        } else {
            out.push_back(format[i++]);
        }
    }
}

}  // namespace play_links
