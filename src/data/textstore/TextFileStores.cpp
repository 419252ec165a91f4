#include "data/textstore/TextFileStores.h"

#include <filesystem>

#include "data/serial/TextCodec.h"
#include "data/storage/DataSettings.h"
#include "data/storage/SaveContainer.h"
#include "data/storage/SaveFile.h"

namespace {
// The file's name alone: the container path carries the password.
std::string StoreName(const std::string& containerPath) {
    const auto query = containerPath.find('?');
    return std::filesystem::path(containerPath.substr(0, query)).filename().string();
}
}  // namespace

namespace {

// UTF-16 text with a byte-order mark, as UTF-8 (unpaired halves become U+FFFD).
std::string utf16ToUtf8(std::string_view bytes, bool bigEndian) {
    std::string out;
    const auto unit = [&](size_t i) {
        const auto a = static_cast<uint8_t>(bytes[i]), b = static_cast<uint8_t>(bytes[i + 1]);
        return static_cast<uint32_t>(bigEndian ? (a << 8) | b : (b << 8) | a);
    };
    const auto put = [&out](uint32_t cp) { tldata::AppendUtf8(out, cp); };
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const uint32_t u = unit(i);
        // A high half without a low half after it costs only itself: it becomes U+FFFD and the
        // next unit is decoded on its own.
        if (u >= 0xD800 && u <= 0xDBFF && i + 3 < bytes.size()) {
            const uint32_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // For example D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                put(0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                i += 2;
                continue;
            }
        }
        put(u >= 0xD800 && u <= 0xDFFF ? 0xFFFD : u);
    }
    // The loop takes whole pairs only, so a leftover last byte is shown as one U+FFFD.
    if (bytes.size() % 2 != 0) put(0xFFFD);
    return out;
}

std::string decodeText(std::string_view bytes) {
    // substr shortens its length to fit, so a text shorter than the mark just fails to match and
    // ends up as plain UTF-8.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") return tldata::SanitizeUtf8(bytes.substr(3));
    if (bytes.substr(0, 2) == "\xFF\xFE") return utf16ToUtf8(bytes.substr(2), false);
    if (bytes.substr(0, 2) == "\xFE\xFF") return utf16ToUtf8(bytes.substr(2), true);
    return tldata::SanitizeUtf8(bytes);
}

}  // namespace

std::string StringFileSave::GetPath(const std::string& _name) {
    return tldata::DataEnv::privateDataPath().string() + "/" + _name + ".bytes";
}

void StringFileSave::Save(const std::string& _path, const std::optional<std::string>& _data) {
    // No text leaves an existing file as it is, whereas an empty text is written and replaces it.
    if (!_data) return;
    FileUtil::WriteWholeFile(_path, *_data);
}

std::optional<std::string> StringFileSave::Load(const std::string& _path) {
    const auto bytes = FileUtil::ReadWholeFile(_path);
    if (!bytes) return std::nullopt;
    return decodeText(*bytes);
}

std::optional<std::string> StringFileSave::LoadRes(const std::string& _path) {
    const auto bytes = tldata::DataEnv::loadResource(_path);
    if (!bytes) return std::nullopt;
    return decodeText(*bytes);
}

std::string StringEasyFileSave::GetPath(const std::string& _name) {
    return tldata::DataEnv::privateDataPath().string() + "/" + _name +
           ".bytes?encrypt=true&password=" + tldata::DataSettings::Current().textStorePassword;
}

void StringEasyFileSave::Save(const std::string& _path, const std::optional<std::string>& _data) {
    if (!_data) return;
    try {
        tldata::SaveWriter writer(_path);
        writer.Write("data", *_data);
        writer.Commit();
        writer.Close();
    } catch (const std::exception& e) {
        // The store never troubles its caller, but the log hears of it.
        tldata::DataEnv::log(tldata::LogLevel::Warning,
                             "saving " + StoreName(_path) + " failed: " + std::string(e.what()));
    }
}

std::optional<std::string> StringEasyFileSave::Load(const std::string& _path) {
    if (!tldata::SaveContainer::Exists(_path)) return std::nullopt;
    for (const bool useBackup : {false, true}) {
        try {
            tldata::SaveReader reader(_path, useBackup);
            auto text = reader.Read("data");
            reader.Close();
            return text;
        } catch (const std::exception& e) {
            tldata::DataEnv::log(tldata::LogLevel::Warning, StoreName(_path) + (useBackup ? " (backup)" : "") +
                                                                " cannot be read: " + std::string(e.what()));
        }
    }
    return std::nullopt;
}
