/*
 * Writes a whole buffer to a path and reports the first error met, removing a regular file that
 * was left incomplete. Opening truncates, so the old content is gone even when the write then
 * fails.
 */
#include "engine/save/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

bool WriteOutputFile(const std::filesystem::path& path, std::string_view data, std::string& error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot write '" + path.string() + "': " + std::strerror(errno);
        return false;
    }
    int failure = 0;
    for (std::size_t done = 0; done < data.size() && failure == 0;) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A write that returns 0 sets no errno; counting it as a full disk keeps the loop from
        // spinning forever.
        if (n <= 0) failure = n < 0 ? errno : ENOSPC;
        else done += static_cast<std::size_t>(n);
    }
    // A file system may report a full disk only when the data goes out: flushed and closed, it is there.
    struct stat st {};
    // Asked while fd is still open: fsync can fail on devices that do not support it, and the
    // unlink below must spare them.
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (failure == 0 && regular && ::fsync(fd) != 0) failure = errno;
    if (::close(fd) != 0 && failure == 0) failure = errno;
    if (failure == 0) return true;
    error = "cannot write '" + path.string() + "': " + std::strerror(failure);
    if (regular) ::unlink(path.c_str());
    return false;
}

void RemovePartialFile(const std::filesystem::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(path.c_str());
}

}  // namespace engine
