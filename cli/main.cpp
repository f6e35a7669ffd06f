// vaporix-solve: the state of moist air for every row of a CSV file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>

#include "cli/progressbar.h"
#include "cli/solvecsv.h"
#include "cli/solveoptions.h"
#include "platform/errors.h"

namespace {

// A file descriptor closed when it goes out of scope, for files the program opened itself.
class TFileHandle {
public:
    explicit TFileHandle(int fd, bool owned) : m_fd(fd), m_owned(owned) {}
    ~TFileHandle() { if (m_owned) ::close(m_fd); }
    TFileHandle(const TFileHandle&) = delete;
    TFileHandle& operator=(const TFileHandle&) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
    bool m_owned;
};

std::string systemError(const std::string& what)
{
    return what + ": " + std::strerror(errno);
}

int openInput(const std::string& name)
{
    if (name.empty() || name == "-")
        return STDIN_FILENO;
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw EError(systemError("cannot open " + name));
    return fd;
}

int openOutput(const std::string& name)
{
    if (name.empty() || name == "-")
        return STDOUT_FILENO;
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        throw EError(systemError("cannot create " + name));
    return fd;
}

std::size_t readSome(int fd, char* data, std::size_t size)
{
    while (true) {
        const ssize_t got = ::read(fd, data, size);
        if (got >= 0)
            return static_cast<std::size_t>(got);
        if (errno != EINTR)
            throw EError(systemError("cannot read the input"));
    }
}

void writeAll(int fd, std::string_view text)
{
    while (!text.empty()) {
        const ssize_t put = ::write(fd, text.data(), text.size());
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0)
            throw EError(systemError("cannot write the output"));
        text.remove_prefix(static_cast<std::size_t>(put));
    }
}

// The size of a regular file, 0 for a pipe or a terminal, whose end is not known in advance.
std::uint64_t knownSize(int fd)
{
    struct stat st {};
    return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) ? static_cast<std::uint64_t>(st.st_size) : 0;
}

}  // namespace

int main(int argc, char** argv)
{
    try {
        const TSolveOptions options = parseSolveOptions(std::span<const char* const>(argv + 1, argv + argc));
        if (options.help) {
            std::fputs(solveUsage(), stdout);
            return 0;
        }
        const TFileHandle in(openInput(options.input), !options.input.empty() && options.input != "-");
        const TFileHandle out(openOutput(options.output), !options.output.empty() && options.output != "-");
        TProgressBar progress(stderr, knownSize(in.fd()), options.progress && ::isatty(STDERR_FILENO));
        const TSolveCount count = solveCsv(
            options, [&](char* data, std::size_t size) { return readSome(in.fd(), data, size); },
            [&](std::string_view text) { writeAll(out.fd(), text); }, &progress);
        return count.failed == 0 ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vaporix-solve: %s\n", e.what());
        return 2;
    }
}
