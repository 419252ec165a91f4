#pragma once
// Files the player carries in and out of the game by hand. The desktop's lie in a folder the
// player can reach, so nothing is needed here; a page's lie in the browser's storage, out of
// the player's reach, so its backend hands an exported file to the browser's download and asks
// the browser's file picker for one to import. Without hooks (the desktop) both say no.
#include <cstdint>
#include <functional>
#include <string>

namespace engine::host_files {

struct Hooks {
    // Offers the file at `path` to the player under `name`; true when it was handed over.
    std::function<bool(const std::string& path, const std::string& name)> offer;
    // Asks the player for a file, which arrives at `path` later (then Arrived() is called);
    // true when the question was put.
    std::function<bool(const std::string& path)> pick;
};
void SetHooks(Hooks hooks);
// Whether the files go through the host (a page) rather than a folder the player reaches.
bool present();

bool Offer(const std::string& path, const std::string& name);
bool Pick(const std::string& path);
// The backend's word that a picked file is in place; arrivals() then moves on.
void Arrived();
std::uint32_t arrivals();

}  // namespace engine::host_files
