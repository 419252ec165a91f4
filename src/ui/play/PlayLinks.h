#pragma once
// The play screen's and the car's calls into the progress record, the sound manager, the
// string table and the UI toolkit, gathered in one place so the run logic reads as rules
// and a widget that is not authored (an empty reference) is simply skipped.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/math/Color.h"

class Sound;
namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace play_links {

// A sound player started by the sound manager, or none.
using SoundHandle = engine::Ref<Sound>;

// Progress record.
void LoadRecord();
std::int64_t WalletGold();
std::int64_t BestScore();
std::int32_t CarIndex();
std::int32_t UserIndex();
bool IsTurboTimeAdd(std::int32_t carIndex);

// Scenes: the main menu can be left for once a scene of that name is registered.
bool MainSceneReady();

// Sound manager.
void StopBgm();
void PlayBgm(const char* path);
float EffectVolume();
void PlayEffectSound(const char* path);
SoundHandle PlayEffectSound(const char* path, float volume, bool loop, bool sameOver);
void StopSound(SoundHandle& handle);
void PlaySoundKey();
void PlayBtnSound();

// String table.
void LoadTable();
std::string GetText(std::int32_t id);
// Replaces every "{0}" of a table format text.
std::string FormatText(std::string_view format, std::string_view arg0);
// The same into `out`, reusing its room (for texts made during play).
void FormatText(std::string& out, std::string_view format, std::string_view arg0);

// UI toolkit; every call accepts a missing widget.
void SetText(const engine::Ref<engine::Text>& label, const std::string& text);
std::string GetLabelText(const engine::Ref<engine::Text>& label);
void SetFill(const engine::Ref<engine::Image>& image, float fill);
float GetFill(const engine::Ref<engine::Image>& image);
void SetColor(const engine::Ref<engine::Image>& image, engine::Color color);
engine::Color GetColor(const engine::Ref<engine::Image>& image);
void SetInteractable(const engine::Ref<engine::Button>& button, bool interactable);
bool IsInteractable(const engine::Ref<engine::Button>& button);
bool Has(const engine::Ref<engine::Button>& button);
void AddClick(const engine::Ref<engine::Button>& button, std::function<void()> fn);

}  // namespace play_links
