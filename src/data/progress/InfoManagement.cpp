/*
 * Moves one record between memory and its save container as JSON text. Subclasses supply the
 * content through GetData, SetData, Init and IsLoadable, while this base decides which file is
 * used and notes it in lastLoadSource_. Exceptions from reading and writing stop in readFrom and
 * Save.
 */
#include "data/progress/InfoManagement.h"

#include "data/env/DataEnv.h"
#include "data/storage/DataSettings.h"

// The path and its password are fixed here, so hooks and settings must be in place before a record
// is constructed.
InfoManagement::InfoManagement(std::string _filename) : m_filename(std::move(_filename)) {
    m_path = tldata::DataEnv::privateDataPath().string() + "/" + m_filename +
             ".bytes?encrypt=true&password=" + tldata::DataSettings::Current().savePassword;
}

void InfoManagement::Write(tldata::SaveWriter& writer) {
    writer.Write("data", tldata::DumpJson(GetData()));
}

void InfoManagement::Read(const tldata::SaveReader& reader) {
    const auto text = reader.Read("data");
    std::optional<tldata::Json> json;
    // A missing tag or text that is not JSON ends as nullptr, which by SetData's contract changes
    // nothing; the read then still counts as a success.
    if (text) json = tldata::ParseJson(*text);
    if (json && !json->is_object()) throw tldata::SaveError("the record is not a JSON object");
    SetData(json ? &*json : nullptr);
}

void InfoManagement::Save() {
    try {
        tldata::SaveWriter writer(m_path);
        // Mirrors Read: a file without the tag, or whose text is not JSON, loads without an error
        // and so passes. Only JSON that IsLoadable refuses fails the test.
        writer.SetGoodFileTest([this](const tldata::TagValues& values) {
            const auto it = values.find("data");
            if (it == values.end()) return true;
            const auto json = tldata::ParseJson(it->second);
            return !json || IsLoadable(*json);
        });
        Write(writer);
        writer.Commit();
        writer.Close();
    } catch (const std::exception&) {
        // A failed save is silent; the next one tries again.
    }
}

bool InfoManagement::readFrom(bool useBackup) {
    try {
        tldata::SaveReader reader(m_path, useBackup);
        Read(reader);
        reader.Close();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void InfoManagement::PrepareLoad() const { tldata::PrepareSaveKey(m_path); }

void InfoManagement::Load() {
    if (!tldata::SaveContainer::Exists(m_path)) {
        Init();
        lastLoadSource_ = LoadSource::Defaults;
        return;
    }
    if (readFrom(false)) {
        lastLoadSource_ = LoadSource::File;
        return;
    }
    // The main file is damaged: the previous good save beats starting over.
    Init();
    if (readFrom(true)) {
        lastLoadSource_ = LoadSource::Backup;
        return;
    }
    // A subclass may have taken over part of the backup before its read threw, so the defaults are
    // set once more.
    Init();
    lastLoadSource_ = LoadSource::Defaults;
}
