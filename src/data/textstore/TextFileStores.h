#pragma once
// Three interchangeable one-value-per-file stores: plain text, text inside the
// password-protected save container, and whole objects of our serializer.

#include <optional>
#include <string>

#include "data/env/DataEnv.h"
#include "data/serial/ObjectSerializer.h"
#include "data/storage/FileUtil.h"

class StringFileSave {
  public:
    virtual ~StringFileSave() = default;
    // "<private data path>/<name>.bytes"
    virtual std::string GetPath(const std::string& _name);
    // Nothing for no text; otherwise the whole text in UTF-8. File errors throw.
    virtual void Save(const std::string& _path, const std::optional<std::string>& _data);
    // The file's text (a byte-order mark picks UTF-8 or UTF-16), nothing for a missing file.
    virtual std::optional<std::string> Load(const std::string& _path);
    // The text of the resource at `_path`, or nothing.
    virtual std::optional<std::string> LoadRes(const std::string& _path);
};

class StringEasyFileSave : public StringFileSave {
  public:
    // "<private data path>/<name>.bytes?encrypt=true&password=<text store password>":
    // for the save container only, not a plain file name.
    std::string GetPath(const std::string& _name) override;
    // Never throws: a failed save is silent.
    void Save(const std::string& _path, const std::optional<std::string>& _data) override;
    // Nothing for a missing file or any failure; a damaged file falls back to
    // the copy of the last good one.
    std::optional<std::string> Load(const std::string& _path) override;
};

template <class T>
class ClassFileSave {
  public:
    virtual ~ClassFileSave() = default;

    // False for no object or when it does not serialize; a file that cannot be
    // created throws.
    virtual bool Save(const std::string& _path, const std::optional<T>& _data) {
        if (!_data) return false;
        std::string bytes;
        try {
            bytes = tldata::ObjectToBytes(*_data);
        } catch (const std::exception& e) {
            tldata::DataEnv::log(tldata::LogLevel::Warning, "not saved, it does not serialize: " + std::string(e.what()));
            return false;
        }
        FileUtil::WriteWholeFile(_path, bytes);
        return true;
    }

    // Nothing for a missing file or one that does not hold a T; a file that
    // exists but cannot be read throws.
    virtual std::optional<T> Load(const std::string& _path) {
        const auto bytes = FileUtil::ReadWholeFile(_path);
        if (!bytes) return std::nullopt;
        return fromBytes(*bytes);
    }

    virtual std::optional<T> LoadRes(const std::string& _path) {
        const auto bytes = tldata::DataEnv::loadResource(_path);
        if (!bytes) return std::nullopt;
        return fromBytes(*bytes);
    }

    // "<data folder>/Resources/<path>.bytes"
    std::string GetResPath(const std::string& _path) { return FileUtil::GetResPath(_path, "bytes"); }

  private:
    static std::optional<T> fromBytes(const std::string& bytes) {
        try {
            return tldata::ObjectFromBytes<T>(bytes);
        } catch (const std::exception& e) {
            tldata::DataEnv::log(tldata::LogLevel::Warning, "a stored object does not read back: " + std::string(e.what()));
            return std::nullopt;
        }
    }
};
