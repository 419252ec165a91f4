#include "data/strings/VelmorUtil.h"

#include <stdexcept>

#include "data/env/DataEnv.h"
#include "data/serial/TextCodec.h"
#include "data/storage/FileUtil.h"

void VelmorUtil::ReadBytes(std::string_view bytes, const ReadDataDelegate& _readData) {
    tldata::RecordReader reader(bytes);
    try {
        _readData(reader);
    } catch (const std::exception& e) {
        // A damaged file keeps the rows read before the damage.
        tldata::DataEnv::log(tldata::LogLevel::Warning,
                             std::string("a record file is damaged; the rows before the damage are kept: ") + e.what());
    }
}

std::string VelmorUtil::WriteBytes(const WriteDataDelegate& _writeData) {
    tldata::RecordWriter writer;
    _writeData(writer);
    return writer.buffer();
}

void VelmorUtil::WriteToPath(const std::filesystem::path& path, const WriteDataDelegate& _writeData) {
    const std::string bytes = WriteBytes(_writeData);
    // A bare file name has an empty parent path, which names no directory to create.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    FileUtil::WriteWholeFile(path.string(), bytes);
}

bool VelmorUtil::ReadResFile(const std::string& _filename, const ReadDataDelegate& _readData) {
    if (_filename.empty()) return false;
    const auto bytes = tldata::DataEnv::loadResource(_filename);
    if (!bytes) return false;
    // The callback is optional: without it the call only tells whether the resource exists.
    if (_readData) ReadBytes(*bytes, _readData);
    return true;
}

bool VelmorUtil::WriteResFile(const std::string& _filename, const WriteDataDelegate& _writeData) {
    if (!_writeData) return false;
    WriteToPath(FileUtil::GetResPath(_filename, "bytes"), _writeData);
    return true;
}

bool VelmorUtil::ReadFile(const std::string& _filename, const ReadDataDelegate& _readData) {
    const auto file = FileUtil::ReadWholeFile(FileUtil::GetFilePath(_filename, "bytes"));
    if (!file) return false;
    tldata::RecordReader outer(*file);
    const auto decoded = tldata::Base64Decode(outer.ReadString());
    // Thrown before the callback has run, so the caller's data is still untouched.
    if (!decoded) throw tldata::RecordError("record file is not Base64");
    tldata::RecordReader reader(*decoded);
    if (_readData) _readData(reader);
    return true;
}

bool VelmorUtil::WriteFile(const std::string& _filename, const WriteDataDelegate& _writeData) {
    if (!_writeData) return false;
    const std::string encoded = tldata::Base64Encode(WriteBytes(_writeData));
    tldata::RecordWriter outer;
    outer.WriteString(encoded);
    // The text itself, without the outer writer's spare bytes.
    FileUtil::WriteWholeFile(FileUtil::GetFilePath(_filename, "bytes"),
                             outer.buffer().substr(0, outer.length()));
    return true;
}
