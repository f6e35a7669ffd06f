#include "platform/atomicfile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/fileio.h"

namespace fs = std::filesystem;

namespace {

bool writeAll(int fd, std::string_view data)
{
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// The permissions the file at Path should have: those it has, or Mode less the umask for a new
// file. mkstemp creates its file for its owner only, which would shut others out of a document.
mode_t permissionsFor(const std::string& path, unsigned mode)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0)
        return st.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<mode_t>(mode) & ~mask & 07777;
}

// Gives the temporary file the owner and group of the file it replaces, as far as the process
// may: root keeps another user's file theirs, a user may at least keep a shared group. Before the
// permissions are set, since a change of owner clears the set-id bits.
void keepOwner(int fd, const std::string& path)
{
    struct stat old {};
    struct stat temp {};
    if (::stat(path.c_str(), &old) != 0 || ::fstat(fd, &temp) != 0)
        return;
    if (old.st_uid == temp.st_uid && old.st_gid == temp.st_gid)
        return;
    if (::fchown(fd, old.st_uid, old.st_gid) == 0 || old.st_gid == temp.st_gid)
        return;
    if (::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0)
        return;   // not a member of that group: the file becomes the user's, as a copy would
}

} // namespace

bool replaceFileAtomically(const std::string& pathGiven, std::string_view data, std::string& why,
                           unsigned mode)
{
    // Through a link, the file it points at is replaced and the link stays.
    std::error_code ec;
    std::string path = pathGiven;
    if (fs::is_symlink(path, ec)) {
        const fs::path target = fs::weakly_canonical(path, ec);
        if (!ec)
            path = target.string();
    }
    const fs::path folder = fs::path(path).parent_path().empty() ? fs::path(".")
                                                                  : fs::path(path).parent_path();
    fs::create_directories(folder, ec);
    if (ec) {
        why = "Cannot create folder '" + folder.string() + "': " + ec.message();
        return false;
    }
    // The rename would replace a file whatever its own permissions say, so a document the user
    // has write-protected, or one of another user in a shared folder, is refused here as an
    // ordinary write into it would be.
    if (::access(path.c_str(), W_OK) != 0 && errno != ENOENT) {
        why = errnoText("Cannot write file", pathGiven, errno);
        return false;
    }
    std::string temp = path + ".tmp-XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        why = errnoText("Cannot create a temporary file for", pathGiven, errno);
        return false;
    }
    keepOwner(fd, path);
    int err = 0;
    if (::fchmod(fd, permissionsFor(path, mode)) != 0 || !writeAll(fd, data) || ::fsync(fd) != 0)
        err = errno;
    if (::close(fd) != 0 && err == 0)
        err = errno;
    if (err == 0 && ::rename(temp.c_str(), path.c_str()) != 0)
        err = errno;
    if (err != 0) {
        why = errnoText("Cannot write file", pathGiven, err);
        ::unlink(temp.c_str());
        return false;
    }
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}
