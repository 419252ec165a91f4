#pragma once
// Path builders, lower-cased and list getters over text rows, one-line JSON
// text files and object files.

#include <optional>
#include <string>
#include <vector>

#include "data/env/DataEnv.h"
#include "data/serial/Converter.h"
#include "data/serial/ObjectSerializer.h"

class FileUtil {
  public:
    // The row getter with `_key` lower-cased first: rows must store lower-case keys.
    template <class T>
    static T Get(const tldata::TextMap& _data, const std::string& _key, T def) {
        return Converter::Get<T>(_data, ToLower(_key), std::move(def));
    }

    // Comma-separated items. An empty item ends the list (strings keep that
    // empty item); items that do not parse are skipped.
    template <class T>
    static std::vector<T> GetList(const tldata::TextMap& _data, const std::string& _key) {
        std::vector<T> list;
        const auto it = _data.find(ToLower(_key));
        if (it == _data.end()) return list;
        const std::string& text = it->second;
        size_t start = 0;
        while (true) {
            const size_t comma = text.find(',', start);
            const std::string_view item = std::string_view(text).substr(
                start, comma == std::string::npos ? std::string::npos : comma - start);
            if (item.empty()) {
                if constexpr (std::is_same_v<T, std::string>) list.emplace_back();
                break;
            }
            if (auto value = tldata::ParseAs<T>(item)) list.push_back(std::move(*value));
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
        return list;
    }

    // "{dataFolder}/Resources/{name}.{ext}": where resource files are authored.
    static std::string GetResPath(const std::string& _filename, const std::string& _ext);
    // "{privateDataPath}/{name}.{ext}".
    static std::string GetFilePath(const std::string& _filename, const std::string& _ext);

    // Writes `_data` and one line break; false on any failure.
    static bool SaveJson(const std::string& _path, const std::string& _data);
    // The first line of the file (a text with a line break keeps only its
    // first line); nothing when the file is missing or unreadable.
    static std::optional<std::string> LoadJson(const std::string& _path);

    template <class T>
    static bool SaveJson(const T& t, const std::string& _path) {
        try {
            return SaveJson(_path, tldata::ObjectToJson(t));
        } catch (const std::exception& e) {
            tldata::DataEnv::log(tldata::LogLevel::Warning, _path + " not saved: " + e.what());
            return false;
        }
    }

    template <class T>
    static std::optional<T> LoadJson(const std::string& _path) {
        auto text = LoadJson(_path);
        if (!text) return std::nullopt;
        return tldata::ObjectFromJson<T>(*text);
    }

    // Object files. Save throws on failure (after closing the file).
    template <class T>
    static void SaveClass(const std::string& _path, const T& _obj) {
        WriteWholeFile(_path, tldata::ObjectToBytes(_obj));
    }

    // Nothing when the file is missing; throws SerializeError when it does not hold a T.
    template <class T>
    static std::optional<T> LoadClass(const std::string& _path) {
        auto bytes = ReadWholeFile(_path);
        if (!bytes) return std::nullopt;
        return tldata::ObjectFromBytes<T>(*bytes);
    }

    // From a resource's raw bytes; nothing without the resource; throws when it is no T.
    template <class T>
    static std::optional<T> LoadClassRes(const std::string& _path) {
        auto bytes = tldata::DataEnv::loadResource(_path);
        if (!bytes) return std::nullopt;
        return tldata::ObjectFromBytes<T>(*bytes);
    }

    static std::string ToLower(std::string text);
    // Nothing when the file does not exist; throws std::runtime_error when it cannot be read.
    static std::optional<std::string> ReadWholeFile(const std::string& path);
    // Creates or replaces the file; throws std::runtime_error on failure.
    static void WriteWholeFile(const std::string& path, std::string_view bytes);
};
