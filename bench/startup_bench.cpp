// Start-up of the calculator beside a bare Qt 6 window, in one run: the time from starting the
// process to its first painted frame, and the process's peak resident memory. Each is started
// the same way (same platform plugin, a fresh empty home), alternately, many times; the first
// start of each is shown apart (libraries not yet in the page cache), then the median of the rest.
// Two bare windows: an empty one, and one showing a line of text. A window without text never
// loads the fonts, which is about half of any Qt program's start-up here; the calculator is
// measured against the window with text, the least a window that shows anything costs.
//
//   startup_bench [runs]      (default 15; QT_QPA_PLATFORM is offscreen unless set)
#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/frame/firstpaintprobe.h"

namespace {

struct TSample {
    double ms = 0;       // process start to first painted frame
    double rssMb = 0;    // peak resident set
};

long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// A bare window: what any Qt Widgets program pays to show one window, with or without a line of
// text in it.
int bareWindow(int argc, char** argv, bool withText)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("Vaporix");
    window.resize(235, 259);
    if (withText)
        (new QVBoxLayout(&window))->addWidget(new QLabel("Moist Air State", &window));
    new TFirstPaintProbe(window);
    window.show();
    return app.exec();
}

// Starts Argv with a home of its own, reads the moment of its first paint, and reaps it.
bool runOnce(const std::vector<std::string>& args, const std::string& home, TSample& sample)
{
    int out[2];
    if (pipe(out) != 0)
        return false;
    const long long start = monotonicNs();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
        setenv(TFirstPaintProbe::kVariable, "1", 1);
        std::vector<char*> argv;
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(out[1]);
    std::string text;
    char buf[256];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;)
        text.append(buf, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const std::size_t at = text.find("first-paint-ns ");
    if (at == std::string::npos || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return false;
    sample.ms = static_cast<double>(std::atoll(text.c_str() + at + 15) - start) / 1e6;
    sample.rssMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return true;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

struct TSeries {
    const char* name;
    std::vector<std::string> args;
    std::vector<TSample> samples;
    double medianMs() const
    {
        std::vector<double> v;
        for (std::size_t i = 1; i < samples.size(); ++i)
            v.push_back(samples[i].ms);
        return median(v);
    }
    double medianRss() const
    {
        std::vector<double> v;
        for (const TSample& s : samples)
            v.push_back(s.rssMb);
        return median(v);
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 2 && std::strcmp(argv[1], "--bare") == 0)
        return bareWindow(argc, argv, false);
    if (argc >= 2 && std::strcmp(argv[1], "--bare-text") == 0)
        return bareWindow(argc, argv, true);
    const int runs = argc >= 2 ? std::max(2, std::atoi(argv[1])) : 15;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);

    char self[4096] = {};
    if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0)
        return 1;
    char homeTemplate[] = "/tmp/vaporix-startup-XXXXXX";
    const std::string home = mkdtemp(homeTemplate);

    TSeries series[] = {{"bare, empty", {self, "--bare"}, {}},
                        {"bare, with text", {self, "--bare-text"}, {}},
                        {"Vaporix", {VAPORIX_PROGRAM_FILE}, {}}};
    for (int i = 0; i < runs; ++i)
        for (TSeries& s : series) {
            TSample sample;
            if (!runOnce(s.args, home, sample)) {
                std::fprintf(stderr, "%s did not paint (run %d)\n", s.name, i);
                return 1;
            }
            s.samples.push_back(sample);
        }
    std::system(("rm -rf '" + home + "'").c_str());

    std::printf("Start-up to first painted frame, platform %s, %d starts each\n",
                std::getenv("QT_QPA_PLATFORM"), runs);
    std::printf("%-16s %14s %16s %14s\n", "", "first start ms", "median later ms", "peak RSS MB");
    for (const TSeries& s : series)
        std::printf("%-16s %14.1f %16.1f %14.1f\n", s.name, s.samples.front().ms, s.medianMs(), s.medianRss());
    const TSeries& calc = series[2];
    for (const TSeries* bare : {&series[1], &series[0]})
        std::printf("ratio Vaporix / %s: time %.2f, peak RSS %.2f\n", bare->name,
                    calc.medianMs() / bare->medianMs(), calc.medianRss() / bare->medianRss());
    return 0;
}
