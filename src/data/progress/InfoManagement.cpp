#include "data/progress/InfoManagement.h"

#include <system_error>
#include <vector>

#include "data/env/DataEnv.h"
#include "data/storage/DamageReport.h"
#include "data/storage/KeptCopies.h"
#include "session/Session.h"

InfoManagement::InfoManagement(std::string _filename)
    : InfoManagement(std::move(_filename), Session::Current().save()) {}

InfoManagement::InfoManagement(std::string _filename, const tldata::SaveBinding& _where)
    : m_filename(std::move(_filename)), m_path(_where.containerFor(m_filename)) {}

void InfoManagement::Write(tldata::SaveWriter& writer) {
    writer.Write("data", tldata::DumpJson(GetData()));
}

void InfoManagement::Read(const tldata::SaveReader& reader) {
    const auto text = reader.Read("data");
    std::optional<tldata::Json> json;
    if (text) {
        json = tldata::ParseJson(*text);
        // Over the reader's limits (or cut short) is damage like any other, never the defaults.
        if (!json) throw tldata::SaveError("the record is not JSON within the reader's limits");
    }
    if (json && !json->is_object()) throw tldata::SaveError("the record is not a JSON object");
    SetData(json ? &*json : nullptr);
}

void InfoManagement::Save() {
    try {
        tldata::SaveWriter writer(m_path);
        writer.SetGoodFileTest([this](const tldata::TagValues& values) {
            const auto it = values.find("data");
            if (it == values.end()) return true;
            const auto json = tldata::ParseJson(it->second);
            return !json || IsLoadable(*json);
        });
        Write(writer);
        writer.Commit();
        writer.Close();
    } catch (const std::exception& e) {
        // The record stays in memory and the next save tries again. Every failure is said,
        // not only the first: the player may have mended the folder in between.
        tldata::DataEnv::log(tldata::LogLevel::Error, "saving " + m_filename + " failed: " + e.what());
        tldata::damage::NoticeForPlayer(tldata::damage::SaveNotice::SaveFailed);
        m_saveFailing = true;
        return;
    }
    if (m_saveFailing) tldata::DataEnv::log(tldata::LogLevel::Info, "saving " + m_filename + " works again");
    m_saveFailing = false;
}

bool InfoManagement::readFrom(const std::filesystem::path& copy) {
    try {
        tldata::SaveReader reader(m_path, copy);
        Read(reader);
        reader.Close();
        return true;
    } catch (const std::exception& e) {
        // The load goes on to the next copy and says what it set aside; this is only the why.
        tldata::damage::Say(copy.filename().string() + " does not open: " + e.what());
        return false;
    }
}

void InfoManagement::PrepareLoad() const { tldata::PrepareSaveKey(m_path); }

void InfoManagement::Load() {
    namespace fs = std::filesystem;
    const tldata::ContainerPath& path = m_path;
    removeInterruptedWrites(path);
    struct Candidate {
        fs::path file;
        LoadSource source;
    };
    std::vector<Candidate> candidates = {{path.file, LoadSource::File}, {path.backup(), LoadSource::Backup}};
    for (fs::path& kept : tldata::keptcopies::List(path.file)) candidates.push_back({std::move(kept), LoadSource::KeptCopy});

    std::vector<fs::path> unopened;
    for (const Candidate& c : candidates) {
        std::error_code ec;
        if (!fs::exists(c.file, ec)) continue;
        Init();
        if (readFrom(c.file)) {
            m_lastLoadSource = c.source;
            setAsideUnopened(path, unopened);
            if (!unopened.empty())
                tldata::damage::NoticeForPlayer(tldata::damage::SaveNotice::EarlierCopyLoaded,
                                                unopened.front().filename().string() +
                                                    " could not be read; the record was loaded from " +
                                                    c.file.filename().string());
            return;
        }
        unopened.push_back(c.file);
    }
    Init();
    m_lastLoadSource = LoadSource::Defaults;
    if (unopened.empty()) return;
    // Nothing opened: the game starts anew, and no save of it may ever replace these files.
    setAsideUnopened(path, unopened);
    tldata::damage::NoticeForPlayer(tldata::damage::SaveNotice::StartedAfresh,
                                    path.file.filename().string() +
                                        " and its copies could not be read; they are kept aside and the game "
                                        "starts from the beginning");
}

// A save cut short by a crash leaves its temporary files; the next write would reuse them,
// but until then they are clutter beside the player's files.
void InfoManagement::removeInterruptedWrites(const tldata::ContainerPath& path) {
    std::filesystem::path backupTemp = path.backup();
    backupTemp += ".tmp";
    for (const std::filesystem::path& temp : {path.temp(), backupTemp}) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(temp, ec)) std::filesystem::remove(temp, ec);
    }
}

void InfoManagement::setAsideUnopened(const tldata::ContainerPath& path,
                                      const std::vector<std::filesystem::path>& unopened) {
    for (const std::filesystem::path& file : unopened) {
        // Kept copies are aside already.
        if (file != path.file && file != path.backup()) continue;
        try {
            const auto copy = tldata::keptcopies::MoveAside(path.file, file);
            tldata::damage::Say(file.filename().string() + " could not be read; it is kept as " +
                                copy.filename().string());
        } catch (const std::exception& e) {
            tldata::damage::Say(file.filename().string() + " could not be read nor set aside: " + e.what());
        }
    }
}
