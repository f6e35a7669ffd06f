// The batch solver end to end: a generated file of 5,000,000 rows of dry bulb and relative
// humidity solved into all eleven properties, beside `cat` of the same file as the floor. Prints
// the best of three runs of each, wall time and CPU time (user + system of the program): on a
// machine others load, the CPU time says what the program costs; a plain main.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/resource.h>

namespace {

constexpr long kRows = 5'000'000;

void writeInput(const std::filesystem::path& file)
{
    std::FILE* out = std::fopen(file.c_str(), "w");
    std::fputs("T_out,RH_out\n", out);
    // A year of minutes does not repeat a state: dry bulb -20...40 °C, rh 5...95 %.
    for (long i = 0; i < kRows; ++i)
        std::fprintf(out, "%.2f,%.3f\n", -20.0 + static_cast<double>(i % 6001) * 0.01,
                     0.05 + static_cast<double>(i % 901) * 0.001);
    std::fclose(out);
}

struct TTimes {
    double wall = 1e9;   // seconds
    double cpu = 1e9;    // seconds of user and system time of the command's processes
};

double childCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The best of three runs of Command: the shortest wall time and the least CPU time.
TTimes bestOfThree(const std::string& command)
{
    TTimes best;
    for (int run = 0; run < 3; ++run) {
        const double cpuBefore = childCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        if (std::system(command.c_str()) > 256)   // exit code 1 (some rows unsolved) still times
            std::fprintf(stderr, "failed: %s\n", command.c_str());
        best.wall = std::min(best.wall, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        best.cpu = std::min(best.cpu, childCpuSeconds() - cpuBefore);
    }
    return best;
}

void printTimes(const char* what, const TTimes& t)
{
    const double rows = static_cast<double>(kRows);
    std::printf("%-27s %8.3f s %12.0f rows/s   CPU %8.3f s %12.0f rows per CPU second\n", what, t.wall,
                rows / t.wall, t.cpu, rows / t.cpu);
}

}  // namespace

int main()
{
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "vaporix-solve-bench.csv";
    writeInput(file);
    const double size = static_cast<double>(std::filesystem::file_size(file));
    const TTimes cat = bestOfThree("cat '" + file.string() + "' > /dev/null");
    const TTimes solve = bestOfThree("'" VAPORIX_SOLVE_FILE "' --pair db,rh --columns T_out,RH_out "
                                     "--out db,wb,ha,wa,rh,td,pv,ps,ro,cp,v '" + file.string() + "' > /dev/null");
    std::filesystem::remove(file);
    std::printf("input: %ld rows, %.0f MB; best of 3 runs each\n", kRows, size / 1e6);
    printTimes("cat to /dev/null", cat);
    printTimes("vaporix-solve db,rh -> 11", solve);
    return 0;
}
