#include "data/progress/SaveTransfer.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "data/env/DataEnv.h"
#include "data/progress/GameInfoMgr.h"
#include "data/storage/AtomicFile.h"
#include "data/storage/DamageReport.h"

namespace save_transfer {

std::filesystem::path FilePath() {
    const std::filesystem::path data = tldata::DataEnv::privateDataPath().lexically_normal();
    const std::filesystem::path folder = data.has_filename() ? data : data.parent_path();
    return folder.parent_path() / "turbolanes-save.txt";
}

Result Export(GameInfoMgr& info) {
    Result r;
    r.path = FilePath();
    try {
        std::filesystem::path temp = r.path;
        temp += ".tmp";
        tldata::savefile::WriteAtomically(r.path, temp, info.GetData() + "\n");
    } catch (const std::exception& e) {
        r.outcome = Outcome::WriteFailed;
        r.detail = e.what();
        tldata::damage::Say("exporting the save to " + r.path.string() + " failed: " + r.detail);
    }
    return r;
}

Result Import(GameInfoMgr& info) {
    Result r;
    r.path = FilePath();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(r.path, ec)) {
        r.outcome = Outcome::NoFile;
        return r;
    }
    if (std::filesystem::file_size(r.path, ec) > GameInfoMgr::kMaxExportSize) {
        r.outcome = Outcome::NotAnExport;
        r.detail = "the file is too large for an export";
        return r;
    }
    std::ifstream in(r.path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Tried on a copy first: the record in play changes only when the whole export is good.
    const GameDataManagement before = info.gameData;
    try {
        info.SetData(text.str());
    } catch (const GameInfoMgr::ExportError& e) {
        info.gameData = before;
        r.outcome = Outcome::NotAnExport;
        r.detail = e.what();
        tldata::damage::Say("importing " + r.path.string() + " refused: " + r.detail);
        return r;
    }
    info.gameData.Save();
    return r;
}

}  // namespace save_transfer
