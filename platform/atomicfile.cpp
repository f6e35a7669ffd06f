#include "platform/atomicfile.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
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

constexpr std::string_view kTempInfix = ".tmp-";
constexpr std::size_t kTempRandomChars = 6;   // mkstemp's XXXXXX

// While it lives, a write beyond the file-size limit fails with EFBIG, reported as any write
// error, instead of ending the process (SIGXFSZ) with the settings unsaved and no word.
class TNoFileSizeSignal {
public:
    TNoFileSizeSignal()
    {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        ::sigaction(SIGXFSZ, &ignore, &m_old);
    }
    ~TNoFileSizeSignal() { ::sigaction(SIGXFSZ, &m_old, nullptr); }
    TNoFileSizeSignal(const TNoFileSizeSignal&) = delete;
    TNoFileSizeSignal& operator=(const TNoFileSizeSignal&) = delete;

private:
    struct sigaction m_old {};
};

bool isTemporaryOf(std::string_view name, std::string_view target)
{
    if (name.size() != target.size() + kTempInfix.size() + kTempRandomChars ||
        !name.starts_with(target) || name.substr(target.size(), kTempInfix.size()) != kTempInfix)
        return false;
    const std::string_view random = name.substr(target.size() + kTempInfix.size());
    return std::all_of(random.begin(), random.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    });
}

// Removes the temporaries of Path left by saves that were killed. A writer holds a lock on its
// temporary until the rename, so one whose lock can be taken has no writer any more; files of
// other users and of other names are never touched.
void removeStaleTemporaries(const fs::path& folder, const std::string& path)
{
    const std::string target = fs::path(path).filename().string();
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!isTemporaryOf(it->path().filename().string(), target))
            continue;
        const int fd = ::open(it->path().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(it->path().c_str());
        ::close(fd);
    }
}

} // namespace

TAtomicFile::~TAtomicFile()
{
    abandon();
}

bool TAtomicFile::open(const std::string& pathGiven, std::string& why, unsigned mode, TMissingFolder missingFolder)
{
    abandon();
    m_given = pathGiven;
    // Through a link, the file it points at is replaced and the link stays.
    std::error_code ec;
    m_path = pathGiven;
    if (fs::is_symlink(m_path, ec)) {
        const fs::path target = fs::weakly_canonical(m_path, ec);
        if (!ec)
            m_path = target.string();
    }
    const fs::path folder = fs::path(m_path).parent_path().empty() ? fs::path(".") : fs::path(m_path).parent_path();
    m_folder = folder.string();
    if (missingFolder == TMissingFolder::Refuse && !fs::is_directory(folder, ec)) {
        why = "Cannot write file '" + pathGiven + "': " + std::make_error_code(std::errc::no_such_file_or_directory).message();
        return false;
    }
    fs::create_directories(folder, ec);
    if (ec) {
        why = "Cannot create folder '" + folder.string() + "': " + ec.message();
        return false;
    }
    // The rename would replace a file whatever its own permissions say, so a document the user
    // has write-protected, or one of another user in a shared folder, is refused here as an
    // ordinary write into it would be.
    if (::access(m_path.c_str(), W_OK) != 0 && errno != ENOENT) {
        why = errnoText("Cannot write file", pathGiven, errno);
        return false;
    }
    m_temp = m_path + std::string(kTempInfix) + std::string(kTempRandomChars, 'X');
    m_fd = ::mkstemp(m_temp.data());
    if (m_fd < 0) {
        why = errnoText("Cannot create a temporary file for", pathGiven, errno);
        m_temp.clear();
        return false;
    }
    // The lock marks the temporary as being written until it is renamed; a copy of the
    // descriptor keeps it past the close, whose error is the write's last word.
    m_lock = ::dup(m_fd);
    if (m_lock >= 0)
        ::flock(m_lock, LOCK_EX | LOCK_NB);
    keepOwner(m_fd, m_path);
    if (::fchmod(m_fd, permissionsFor(m_path, mode)) != 0) {
        why = errnoText("Cannot write file", pathGiven, errno);
        abandon();
        return false;
    }
    m_error = 0;
    return true;
}

bool TAtomicFile::write(std::string_view data)
{
    if (m_fd < 0)
        return false;
    if (m_error != 0)
        return false;
    const TNoFileSizeSignal noSignal;
    if (!writeAll(m_fd, data))
        m_error = errno;
    return m_error == 0;
}

bool TAtomicFile::commit(std::string& why)
{
    if (m_fd < 0) {
        why = "Cannot write file '" + m_given + "': it was not opened";
        return false;
    }
    int err = m_error;
    if (err == 0 && ::fsync(m_fd) != 0)
        err = errno;
    if (::close(m_fd) != 0 && err == 0)
        err = errno;
    m_fd = -1;
    if (err == 0 && ::rename(m_temp.c_str(), m_path.c_str()) != 0)
        err = errno;
    if (err != 0)
        ::unlink(m_temp.c_str());
    m_temp.clear();
    if (m_lock >= 0)
        ::close(m_lock);
    m_lock = -1;
    if (err != 0) {
        why = errnoText("Cannot write file", m_given, err);
        return false;
    }
    removeStaleTemporaries(m_folder, m_path);
    const int dir = ::open(m_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

void TAtomicFile::abandon()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (!m_temp.empty())
        ::unlink(m_temp.c_str());
    m_temp.clear();
    if (m_lock >= 0)
        ::close(m_lock);
    m_lock = -1;
}

bool replaceFileAtomically(const std::string& path, std::string_view data, std::string& why, unsigned mode,
                           TMissingFolder missingFolder)
{
    TAtomicFile file;
    if (!file.open(path, why, mode, missingFolder))
        return false;
    file.write(data);
    return file.commit(why);
}
