#pragma once
// Export and import of the progress record where a player can reach them: the game's export
// text in a file beside the data folder, so it can be carried to another machine or handed to
// support, and read back from the same place.
#include <filesystem>
#include <string>

class GameInfoMgr;

namespace save_transfer {

// "<data folder>/../turbolanes-save.txt": beside the data folder, not inside the files the
// game manages.
std::filesystem::path FilePath();

enum class Outcome { Done, NoFile, NotAnExport, WriteFailed };

struct Result {
    Outcome outcome = Outcome::Done;
    std::filesystem::path path;
    std::string detail;  // why, for the log; never a secret
};

// Writes the export text of the record in memory.
Result Export(GameInfoMgr& info);
// Reads the export file, checks the whole record before anything changes, then takes it and
// saves; the save it replaces stays as the backup. Junk changes nothing.
Result Import(GameInfoMgr& info);

}  // namespace save_transfer
