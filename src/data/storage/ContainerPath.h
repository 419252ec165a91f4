#pragma once
// A save container is named by a path with its options after "?":
//   "<file>?encrypt=true&password=<password>"
// The password is everything after "password=" (it may itself hold "&"), so
// it must be the last option.

#include <filesystem>
#include <string>

#include "data/storage/SaveError.h"

namespace tldata {

// The file and password a container path names. Throws SaveError for a path
// without "encrypt=true" and "password=".
struct ContainerPath {
    std::filesystem::path file;
    std::string password;

    static ContainerPath Parse(const std::string& containerPath);
    std::filesystem::path backup() const;  // <file>.bak
    std::filesystem::path bad() const;     // <file>.bad
    std::filesystem::path temp() const;    // <file>.tmp, in the same folder
};

}  // namespace tldata
