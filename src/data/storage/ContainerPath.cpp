#include "data/storage/ContainerPath.h"

#include <string_view>

namespace tldata {

ContainerPath ContainerPath::Parse(const std::string& containerPath) {
    const size_t q = containerPath.find("?encrypt=");
    if (q == std::string::npos) throw SaveError("a save container path needs ?encrypt=true&password=");
    const std::string_view options = std::string_view(containerPath).substr(q + 1);
    constexpr std::string_view kPassword = "password=";
    const size_t p = options.find(kPassword);
    // The key must start an option: in "encrypt=true&xpassword=1" the match follows an "x" and is
    // refused.
    if (p == std::string_view::npos || (p != 0 && options[p - 1] != '&'))
        throw SaveError("a save container path needs a password");
    // Every option before the password must be a key=value; only encrypt is known.
    const std::string_view before = options.substr(0, p);
    if (before != "encrypt=true&") throw SaveError("the save container is always encrypted (encrypt=true)");
    ContainerPath out;
    out.file = containerPath.substr(0, q);
    out.password = std::string(options.substr(p + kPassword.size()));
    if (out.file.empty()) throw SaveError("a save container path needs a file");
    return out;
}

ContainerPath SaveBinding::containerFor(const std::string& name) const {
    ContainerPath out;
    out.file = folder / (name + ".bytes");
    out.password = password;
    return out;
}

void CheckContainer(const ContainerPath& path) {
    if (!path.encrypt) throw SaveError("the save container is always encrypted (encrypt=true)");
    if (path.file.empty()) throw SaveError("a save container path needs a file");
}

std::filesystem::path ContainerPath::backup() const {
    // += appends to the whole name where replace_extension would swap the ending: "a.sav" becomes
    // "a.sav.bak".
    auto p = file;
    p += ".bak";
    return p;
}

std::filesystem::path ContainerPath::bad() const {
    auto p = file;
    p += ".bad";
    return p;
}

std::filesystem::path ContainerPath::temp() const {
    auto p = file;
    p += ".tmp";
    return p;
}

}  // namespace tldata
