#pragma once
// For the tests of the program's file writers: a writer killed at any moment (kill -9, a power
// cut's nearest relative) must leave the file as it was or wholly new, never a mix or a cut one;
// and a write that fails (a full disk: here the file-size limit) must leave it as it was.
#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <functional>
#include <random>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

inline QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Files beside Path whose names begin with its own: temporaries a write left behind.
inline QStringList leftoversOf(const QString& path)
{
    const QFileInfo info(path);
    QStringList names = info.dir().entryList({info.fileName() + "*"}, QDir::Files | QDir::Hidden);
    names.removeAll(info.fileName());
    return names;
}

struct TKillResult {
    int kills = 0;
    int bad = 0;          // kills after which Path held neither a whole file nor the old one
    int interrupted = 0;  // kills that fell within a write, not between two
};

// Writes Path once, then Kills times forks a child that writes it over and over and kills it at a
// random moment within about one write's time after its first write began; after each kill Path
// must satisfy Whole. Temporaries a killed write left beside Path are removed after each kill.
inline TKillResult killWhileWriting(const QString& path, const std::function<void()>& write,
                                    const std::function<bool(const QByteArray&)>& whole, int kills)
{
    QElapsedTimer clock;
    clock.start();
    write();
    const qint64 oneWriteUs = std::max<qint64>(clock.nsecsElapsed() / 1000, 100);
    std::mt19937 random(12345);
    std::uniform_int_distribution<qint64> moment(0, oneWriteUs + oneWriteUs / 4);
    TKillResult result;
    for (int i = 0; i < kills; ++i) {
        int marks[2];
        if (::pipe(marks) != 0)
            break;
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(marks[0]);
            for (;;) {   // 'b' as a write begins, 'e' as it ends
                [[maybe_unused]] const auto began = ::write(marks[1], "b", 1);
                write();
                [[maybe_unused]] const auto ended = ::write(marks[1], "e", 1);
            }
        }
        ::close(marks[1]);
        char first = 0;
        [[maybe_unused]] const auto got = ::read(marks[0], &first, 1);
        ::usleep(static_cast<useconds_t>(moment(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        char last = first, buffer[256];
        for (ssize_t n; (n = ::read(marks[0], buffer, sizeof buffer)) > 0;)
            last = buffer[n - 1];
        ::close(marks[0]);
        ++result.kills;
        result.interrupted += last == 'b';
        if (!whole(fileBytes(path)))
            ++result.bad;
        for (const QString& name : leftoversOf(path))
            QFile::remove(QFileInfo(path).dir().filePath(name));
    }
    return result;
}

// Runs Write with the file-size limit at Bytes, as a full disk would stop it, and SIGXFSZ
// ignored so that the write fails instead of ending the process.
inline void withFileSizeLimit(rlim_t bytes, const std::function<void()>& write)
{
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = bytes;
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &small);
    try {
        write();
    } catch (...) {
        ::setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
        throw;
    }
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
}
