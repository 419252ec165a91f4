#include "engine/app/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

namespace {

// A single write() may take only part of the data, or be interrupted by a signal, so this loops
// until nothing is left.
bool writeAll(int fd, const std::string& data) {
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& target, const std::string& data) {
    const std::filesystem::path dir = target.parent_path();
    // The temporary file shares the target's folder because rename() cannot cross file systems.
    std::string tmpl = (dir / (target.filename().string() + ".tmp-XXXXXX")).string();
    const int fd = ::mkstemp(tmpl.data());
    if (fd < 0) return false;
    bool ok = writeAll(fd, data) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = ::rename(tmpl.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(tmpl.c_str());
        return false;
    }
    // The rename is only durable once the folder's entry is on disk.
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

void RemoveInterruptedWrites(const std::filesystem::path& target) {
    const std::string prefix = target.filename().string() + ".tmp-";
    std::error_code ec;
    const std::filesystem::path dir = target.has_parent_path() ? target.parent_path() : ".";
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // mkstemp's six characters, nothing else.
        if (name.size() == prefix.size() + 6 && name.rfind(prefix, 0) == 0) {
            std::error_code removeError;
            std::filesystem::remove(it->path(), removeError);
        }
    }
}

void SetDamagedFileAside(const std::filesystem::path& target, const char* what) {
    std::filesystem::path aside = target;
    aside += ".bad";
    std::error_code ec;
    std::filesystem::rename(target, aside, ec);
    if (ec)
        log::Warning("the %s in %s are damaged; using the defaults", what, target.c_str());
    else
        log::Warning("the %s in %s are damaged; using the defaults (the file is kept as %s)", what,
                     target.c_str(), aside.filename().c_str());
}

}  // namespace engine
