/*
 * Replaces files so that the target name holds either the old content or the complete new one. New
 * bytes go to a temporary file, are synced and then renamed over the target. Failures surface as
 * SaveError.
 */
#include "data/storage/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "data/storage/SaveError.h"

namespace tldata::savefile {

namespace {

void fsyncPath(const std::filesystem::path& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) throw SaveError("cannot open for syncing");
    const int rc = ::fsync(fd);
    ::close(fd);
    // Some file systems refuse to sync a folder; the rename itself has happened.
    if (rc != 0 && errno != EINVAL && errno != EROFS) throw SaveError("cannot sync");
}

// A bare file name has an empty parent path, which could not be opened.
std::filesystem::path folderOf(const std::filesystem::path& file) {
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

}  // namespace

void WriteAtomically(const std::filesystem::path& target, const std::filesystem::path& temp,
                     std::string_view bytes) {
    // `temp` must be on the target's file system, or the rename fails. O_TRUNC clears leftovers.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) throw SaveError("cannot create the temporary save file");
    size_t done = 0;
    while (done < bytes.size()) {
        // write may take only part of the bytes, hence the loop.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            ::unlink(temp.c_str());
            throw SaveError("cannot write the temporary save file");
        }
        done += static_cast<size_t>(n);
    }
    // Synced before the rename, so the new name cannot reach the disk ahead of its data.
    if (::fsync(fd) != 0) {
        ::close(fd);
        ::unlink(temp.c_str());
        throw SaveError("cannot sync the temporary save file");
    }
    if (::close(fd) != 0 || ::rename(temp.c_str(), target.c_str()) != 0) {
        ::unlink(temp.c_str());
        throw SaveError("cannot put the save file in place");
    }
    // Makes the rename itself durable. If this throws, the target already has the new content.
    fsyncPath(folderOf(target), O_RDONLY | O_DIRECTORY);
}

void ReplaceWithCopyOf(const std::filesystem::path& link, const std::filesystem::path& file,
                       std::string_view bytes) {
    std::filesystem::path temp = link;
    temp += ".tmp";
    ::unlink(temp.c_str());
    // A hard link shares the file's data without copying. WriteAtomically later swaps the name
    // `file` and leaves that data alone, so `link` keeps the old content.
    if (::link(file.c_str(), temp.c_str()) == 0) {
        if (::rename(temp.c_str(), link.c_str()) != 0) {
            ::unlink(temp.c_str());
            throw SaveError("cannot keep the old save file");
        }
        return;
    }
    // Without hard links, `bytes` is written instead, so it must match the content of `file`.
    WriteAtomically(link, temp, bytes);
}

}  // namespace tldata::savefile
