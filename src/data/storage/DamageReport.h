#pragma once
// Whatever the game sets aside or resets because it was damaged is said once: one line on
// stderr when it happens, and, where it touches the player's progress, a notice the menus
// show the player in their language. Lines name files and reasons, never a secret.

#include <optional>
#include <string>

#include "data/env/DataEnv.h"

namespace tldata::damage {

// What a player is told about their save.
enum class SaveNotice {
    EarlierCopyLoaded,  // the save did not open; the backup or a kept copy was loaded
    StartedAfresh,      // nothing opened; the damaged files were kept aside, the game starts anew
    SaveFailed,         // the progress could not be written; the next save tries again
};

// Logs LINE (stderr and the log file), once per distinct line in this process.
void Say(const std::string& line, LogLevel level = LogLevel::Warning);

// Remembers a notice for the player (the later one wins) and says `line`.
void NoticeForPlayer(SaveNotice notice, const std::string& line);
// Remembers a notice without a line of its own (the caller has logged it already).
void NoticeForPlayer(SaveNotice notice);
// The notice not yet shown, which is then forgotten.
std::optional<SaveNotice> TakePlayerNotice();
// Takes the waiting notice only when it is `which`.
bool TakePlayerNotice(SaveNotice which);
// Whether a notice waits, without taking it.
bool PlayerNoticeWaiting();

}  // namespace tldata::damage
