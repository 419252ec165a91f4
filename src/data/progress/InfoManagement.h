#pragma once
// Base of the persisted records: saves and loads any record by file name, as
// JSON text under the tag "data" of a save container in the private data path.

#include <cstdint>
#include <filesystem>
#include <vector>
#include <optional>
#include <string>

#include "data/serial/Json.h"
#include "data/storage/SaveFile.h"

class InfoManagement {
  public:
    int32_t version = 1;
    tldata::Json m_jsonData = tldata::Json::object();  // filled by GetData, reused on every save
    std::string m_filename;
    tldata::ContainerPath m_path;  // "<save folder>/<name>.bytes" and the save password

    // In the folder, and with the password, of the session it is made in.
    explicit InfoManagement(std::string _filename);
    InfoManagement(std::string _filename, const tldata::SaveBinding& _where);
    virtual ~InfoManagement() = default;

    const std::string& getFileName() const { return m_filename; }
    const tldata::ContainerPath& getPath() const { return m_path; }

    virtual void Init() {}
    // A failure is logged and noticed to the player (DamageReport.h); the record in memory
    // stays as it is, so the next save writes it all again.
    virtual void Save();
    // Whether the last save failed.
    bool saveFailing() const { return m_saveFailing; }
    // Starts deriving the key of this record's file on a worker (see PrepareSaveKey).
    void PrepareLoad() const;
    // From the best copy there is: the file, else the backup of the last good file, else the
    // newest kept copy that still opens, else the defaults. A file or backup that does not
    // open is kept aside (KeptCopies.h), so no later save can write over it, and the damage
    // is said once (DamageReport.h).
    virtual void Load();
    virtual void Write(tldata::SaveWriter& writer);
    // Throws when the file's text is JSON but not an object, or SetData refuses it.
    virtual void Read(const tldata::SaveReader& reader);
    virtual tldata::Json& GetData() { return m_jsonData; }
    // Nothing (or JSON null) changes nothing.
    virtual void SetData(const tldata::Json* _data) { (void)_data; }

    // Whether stored values would load without an error; the save uses it to
    // decide whether the file it replaces is worth keeping as the backup.
    virtual bool IsLoadable(const tldata::Json& _data) const { return _data.is_object(); }

    // Which file the last Load took the record from.
    enum class LoadSource { None, Defaults, File, Backup, KeptCopy };
    LoadSource lastLoadSource() const { return m_lastLoadSource; }

  private:
    bool readFrom(const std::filesystem::path& copy);
    static void removeInterruptedWrites(const tldata::ContainerPath& path);
    static void setAsideUnopened(const tldata::ContainerPath& path, const std::vector<std::filesystem::path>& unopened);
    LoadSource m_lastLoadSource = LoadSource::None;
    bool m_saveFailing = false;
};
