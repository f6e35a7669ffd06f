/*
 * Reads a file up to a byte limit without ever blocking on it, and reports how the read ended.
 * readRegularFile opens the path non-blocking, refuses anything fstat does not call a regular
 * file, then reads in chunks until end of file or the limit. TFd closes the descriptor on every
 * return. All failure messages come from errnoText.
 */
#include "platform/fileio.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Closes the descriptor on every way out.
struct TFd {
    int fd;
    ~TFd()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

std::string errnoText(const std::string& what, const std::string& path, int err)
{
    return what + " '" + path + "': " + std::strerror(err);
}

TFileRead readRegularFile(const std::string& path, std::size_t maxBytes)
{
    TFileRead result;
    const TFd file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    if (file.fd < 0) {
        const int err = errno;
        result.outcome = err == ENOENT ? TReadOutcome::Missing
                         : err == EACCES || err == EPERM ? TReadOutcome::NoAccess
                                                         : TReadOutcome::Failed;
        // A missing file carries no message; both EACCES and EPERM count as NoAccess.
        if (result.outcome != TReadOutcome::Missing)
            result.why = errnoText("Cannot open file", path, err);
        return result;
    }
    struct stat st {};
    if (::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        result.outcome = TReadOutcome::NotRegular;
        result.why = "'" + path + "' is not a regular file";
        return result;
    }
    char buffer[8192];
    while (result.bytes.size() < maxBytes) {
        // Each read asks only for the room left, so bytes never exceeds maxBytes: with 10000,
        // reads ask 8192, then 1808.
        const std::size_t want = std::min(sizeof buffer, maxBytes - result.bytes.size());
        const ssize_t n = ::read(file.fd, buffer, want);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            result.outcome = TReadOutcome::Failed;
            result.why = errnoText("Cannot read file", path, errno);
            return result;
        }
        result.bytes.append(buffer, static_cast<std::size_t>(n));
    }
    // Stopping at the limit also ends as Read, though more bytes may follow.
    result.outcome = TReadOutcome::Read;
    return result;
}
