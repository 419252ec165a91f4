#pragma once
// The files a session carries: the data and config folders' own files as a run finds them
// (the save, its backup, the preferences, the bindings, the cloud store), restored into a
// fresh folder for a replay. The log, screenshots and earlier crash reports are not the
// game's state and stay out.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/SessionFile.h"

namespace replay::files {

std::vector<engine::SessionFile::File> Snapshot();
// Writes the files into `folder`, which must be empty or absent (a replay never overwrites
// a player's save). False and why when it cannot.
bool Restore(const std::string& folder, const std::vector<engine::SessionFile::File>& files, std::string& error);
// A new folder under the system's temporary one; empty and why when none could be made.
std::string MakeTempFolder(std::string& error);

struct Hashed {
    std::string folder, name;
    std::uint64_t hash = 0;
};
// The files a run's end is compared by: the save and the settings the game wrote (the
// cloud store carries wall-clock stamps, the window's size file the desktop's choice).
std::vector<Hashed> Hashes();

// Lines for people reading a session: the access settings and the key bindings it starts with.
std::vector<std::pair<std::string, std::string>> Notes(const std::vector<engine::SessionFile::File>& files);

}  // namespace replay::files
