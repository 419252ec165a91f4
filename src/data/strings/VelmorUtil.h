#pragma once
// Reading and writing record files through caller-supplied callbacks.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "data/strings/RecordIO.h"

class VelmorUtil {
  public:
    using ReadDataDelegate = std::function<void(tldata::RecordReader&)>;
    using WriteDataDelegate = std::function<void(tldata::RecordWriter&)>;

    // The resource `_filename` (raw bytes). False for an empty name or a
    // missing resource. A failure inside `_readData` is absorbed: the rows
    // read before it stay, and the result is still true.
    static bool ReadResFile(const std::string& _filename, const ReadDataDelegate& _readData);
    // "{dataFolder}/Resources/{name}.bytes" with the writer's whole buffer.
    static bool WriteResFile(const std::string& _filename, const WriteDataDelegate& _writeData);
    // "{privateDataPath}/{name}.bytes": one text holding the buffer in Base64.
    // Errors (a damaged file included) go on to the caller as exceptions.
    static bool ReadFile(const std::string& _filename, const ReadDataDelegate& _readData);
    static bool WriteFile(const std::string& _filename, const WriteDataDelegate& _writeData);

    // The plain forms the above are built on, over bytes and explicit paths.
    static void ReadBytes(std::string_view bytes,
                          const ReadDataDelegate& _readData);  // absorbs reader failures
    static std::string WriteBytes(const WriteDataDelegate& _writeData);
    // Runs the callback to completion before the file is created or replaced.
    static void WriteToPath(const std::filesystem::path& path, const WriteDataDelegate& _writeData);
};
