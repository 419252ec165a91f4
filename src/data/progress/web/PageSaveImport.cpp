// A save file the player hands the page (web/storage.mjs, importSave) becomes the game's save
// only once it opens as one: its header parses and its authentication tag holds under the
// game's own password, and its record is a record. The save it replaces stays as the backup,
// and the record in play becomes the imported one, so no later save of the running game
// writes the old progress back over it. Anything else changes nothing.
#include <emscripten/em_asm.h>
#include <emscripten/emscripten.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "data/env/DataEnv.h"
#include "data/progress/GameInfoMgr.h"
#include "data/serial/Json.h"
#include "data/storage/AtomicFile.h"
#include "data/storage/ContainerHeader.h"
#include "data/storage/ContainerPath.h"
#include "data/storage/DataSettings.h"
#include "data/storage/FileUtil.h"
#include "data/storage/KeptCopies.h"
#include "data/storage/KeyCache.h"
#include "data/storage/SaveContainer.h"
#include "data/strings/TableMgr.h"

namespace {

// What tl_import_save answers; the page asks again while the file's key is on its way.
enum ImportState { kImported = 0, kKeyOnItsWay = 1, kRefused = 2, kNotStored = 3 };

constexpr int kNotASaveText = 1140;
constexpr int kNotStoredText = 1141;

// The player's words for the outcome, for the page to show (Module.tlImportMessage).
int Answer(ImportState state, int textId) {
    const std::string text = TableMgr::Instance()->stringTable.GetText(textId);
    EM_ASM({ Module.tlImportMessage = UTF8ToString($0); }, text.c_str());
    return state;
}

tldata::ContainerPath SavePath() {
    const InfoManagement& record = GameInfoMgr::Instance()->gameData;
    return tldata::ContainerPath::Parse(tldata::DataEnv::privateDataPath().string() + "/" + record.getFileName() +
                                        ".bytes?encrypt=true&password=" +
                                        tldata::DataSettings::Current().savePassword);
}

bool OpensAsARecord(std::string_view bytes, const std::string& password) {
    try {
        const tldata::TagValues values = tldata::SaveContainer::Decode(bytes, password);
        const auto data = values.find("data");
        if (data == values.end()) return false;
        const auto json = tldata::ParseJson(data->second);
        return json && json->is_object();
    } catch (const std::exception&) {
        return false;
    }
}

// The save in place now: the backup when it opens, a kept copy when it does not.
void KeepTheCurrentSave(const tldata::ContainerPath& path) {
    std::optional<std::string> old;
    try {
        old = FileUtil::ReadWholeFile(path.file.string());
    } catch (const std::exception&) {
        old = std::string();
    }
    if (!old) return;
    if (OpensAsARecord(*old, path.password))
        tldata::savefile::ReplaceWithCopyOf(path.backup(), path.file, *old);
    else
        tldata::keptcopies::CopyAside(path.file, path.file, *old);
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE int tl_import_save(const char* data, int size) {
    if (size <= 0 || static_cast<size_t>(size) > tldata::SaveContainer::kMaxFileSize)
        return Answer(kRefused, kNotASaveText);
    const std::string_view bytes(data, static_cast<size_t>(size));
    const tldata::ContainerPath path = SavePath();
    try {
        const tldata::ContainerHeader header = tldata::ParseContainerHeader(bytes);
        // The key comes from the key worker, never from a wait on this thread.
        tldata::keycache::DeriveAhead(path.password, header.salt, header.iterations);
        if (tldata::keycache::Deriving()) return kKeyOnItsWay;
    } catch (const std::exception&) {
        return Answer(kRefused, kNotASaveText);
    }
    if (!OpensAsARecord(bytes, path.password)) {
        tldata::DataEnv::log(tldata::LogLevel::Warning, "an imported file does not open as a save; nothing changed");
        return Answer(kRefused, kNotASaveText);
    }
    try {
        KeepTheCurrentSave(path);
        tldata::savefile::WriteAtomically(path.file, path.temp(), bytes);
    } catch (const std::exception& e) {
        tldata::DataEnv::log(tldata::LogLevel::Error, std::string("storing an imported save failed: ") + e.what());
        return Answer(kNotStored, kNotStoredText);
    }
    GameInfoMgr::Instance()->Load();
    return kImported;
}
