/*
 * Builds resource and private file paths and moves text and bytes between strings and files. The
 * JSON pair reports failure through its return value, whereas the whole-file pair throws, and the
 * object templates in the header are built on both. Writes go straight to the target path and
 * truncate it first.
 */
#include "data/storage/FileUtil.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

std::string FileUtil::ToLower(std::string text) {
    // Only ASCII letters change, so UTF-8 sequences stay intact and the locale has no effect.
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::string FileUtil::GetResPath(const std::string& _filename, const std::string& _ext) {
    return tldata::DataEnv::dataFolder().string() + "/Resources/" + _filename + "." + _ext;
}

std::string FileUtil::GetFilePath(const std::string& _filename, const std::string& _ext) {
    return tldata::DataEnv::privateDataPath().string() + "/" + _filename + "." + _ext;
}

bool FileUtil::SaveJson(const std::string& _path, const std::string& _data) {
    std::ofstream out(_path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << _data << '\n';
    // Closing flushes the buffer, so the state is tested afterwards to catch a late failure such
    // as a full disk.
    out.close();
    return static_cast<bool>(out);
}

std::optional<std::string> FileUtil::LoadJson(const std::string& _path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(_path, ec)) return std::nullopt;
    std::ifstream in(_path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string line;
    std::getline(in, line);
    if (in.bad()) return std::nullopt;
    // Drops a UTF-8 byte order mark, which would otherwise stand before the JSON.
    if (line.size() >= 3 && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
    // A line ends at \n, \r\n or a lone \r.
    if (const auto cr = line.find('\r'); cr != std::string::npos) line.resize(cr);
    return line;
}

std::optional<std::string> FileUtil::ReadWholeFile(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path);
    std::ostringstream bytes;
    // An empty file sets the fail bit on `bytes`, not on `in`, so it comes back as an empty string
    // and not as an error.
    bytes << in.rdbuf();
    if (in.bad()) throw std::runtime_error("cannot read " + path);
    return std::move(bytes).str();
}

void FileUtil::WriteWholeFile(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot create " + path);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // Tested after the close, so that a failed flush is reported too.
    if (!out) throw std::runtime_error("cannot write " + path);
}
