#pragma once
// Which save container to open and with what: the file and its password, as typed values.
// The game hands these around as they are; the text form
//   "<file>?encrypt=true&password=<password>"
// is only for what a person types (the save tool) and older callers. In that text the
// password is everything after "password=" (it may itself hold "&"), so it must be the last
// option.

#include <filesystem>
#include <string>

#include "data/storage/SaveError.h"

namespace tldata {

struct ContainerPath {
    std::filesystem::path file;
    std::string password;
    // Containers are always encrypted; a reader or writer refuses false.
    bool encrypt = true;

    // The text form above. Throws SaveError for a text without "encrypt=true" and "password=".
    static ContainerPath Parse(const std::string& containerPath);
    std::filesystem::path backup() const;  // <file>.bak
    std::filesystem::path bad() const;     // <file>.bad
    std::filesystem::path temp() const;    // <file>.tmp, in the same folder
};

// Where one session's records live and the password that opens them: "<folder>/<name>.bytes".
struct SaveBinding {
    std::filesystem::path folder;
    std::string password;

    ContainerPath containerFor(const std::string& name) const;
};

// Throws SaveError unless `path` names an encrypted container with a file.
void CheckContainer(const ContainerPath& path);

}  // namespace tldata
