// vaporix-solve: the state of moist air for every row of a CSV file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>

#include "cli/progressbar.h"
#include "cli/solvecsv.h"
#include "cli/solveoptions.h"
#include "platform/atomicfile.h"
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

// An error in the options or the files named: the program stops before reading a row (exit 2).
struct EUsageError : EError {
    using EError::EError;
};

// The output named by -o is written beside its place and renamed over it at the end, so that an
// interrupted or failed run leaves the previous output as it was instead of a cut file that looks
// complete. A signal that ends the run removes the temporary first.
TAtomicFile g_output;
std::atomic<const char*> g_temporary{nullptr};

extern "C" void endOnSignal(int signal)
{
    if (const char* temp = g_temporary.load())
        ::unlink(temp);
    ::_exit(128 + signal);
}

void removeTemporaryOnSignals()
{
    struct sigaction end {};
    end.sa_handler = endOnSignal;
    sigemptyset(&end.sa_mask);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction old {};
        // A signal the caller ignores (nohup, a background job) stays ignored.
        if (::sigaction(signal, nullptr, &old) == 0 && old.sa_handler != SIG_IGN)
            ::sigaction(signal, &end, nullptr);
    }
}

// -o naming the input, by the same name or through a link of either kind, would write the rows
// over the file they are read from: refused before anything is written.
void refuseOutputOverInput(const std::string& input, const std::string& output)
{
    struct stat in {}, out {};
    if (input.empty() || input == "-" || ::stat(input.c_str(), &in) != 0 || ::stat(output.c_str(), &out) != 0)
        return;
    if (in.st_dev == out.st_dev && in.st_ino == out.st_ino)
        throw EUsageError("the output " + output + " is the input " + input + "; name another file");
}

int openOutput(const std::string& name)
{
    if (name.empty() || name == "-")
        return STDOUT_FILENO;
    std::string why;
    if (!g_output.open(name, why))
        throw EUsageError(why);
    g_temporary = g_output.temporaryPath();
    return -1;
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
        const bool toFile = !options.output.empty() && options.output != "-";
        if (toFile)
            refuseOutputOverInput(options.input, options.output);
        const TFileHandle in(openInput(options.input), !options.input.empty() && options.input != "-");
        removeTemporaryOnSignals();
        const int outFd = openOutput(options.output);
        TProgressBar progress(stderr, knownSize(in.fd()), options.progress && ::isatty(STDERR_FILENO));
        const TSolveCount count = solveCsv(
            options, [&](char* data, std::size_t size) { return readSome(in.fd(), data, size); },
            [&](std::string_view text) {
                if (!toFile)
                    writeAll(outFd, text);
                else if (!g_output.write(text))
                    throw EError(systemError("cannot write " + options.output));
            },
            &progress);
        if (toFile) {
            std::string why;
            const bool committed = g_output.commit(why);
            g_temporary = nullptr;
            if (!committed)
                throw EError(why);
        }
        if (count.failed != 0) {
            // Each row's error column names its line, its column, the text found and what was
            // expected; this line names the file they are in.
            const std::string from = options.input.empty() || options.input == "-" ? "standard input" : options.input;
            std::fprintf(stderr, "vaporix-solve: %s: %llu of %llu rows not solved; the error column says why\n", from.c_str(),
                         static_cast<unsigned long long>(count.failed), static_cast<unsigned long long>(count.rows));
        }
        return count.failed == 0 ? 0 : 1;
    } catch (const std::exception& e) {
        g_temporary = nullptr;
        g_output.abandon();
        std::fprintf(stderr, "vaporix-solve: %s\n", e.what());
        return 2;
    }
}
