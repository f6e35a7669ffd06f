// The batch solver end to end: a generated file of 5,000,000 rows of dry bulb and relative
// humidity solved into all eleven properties, beside `cat` of the same file as the floor. Prints
// the best of three runs of each; a plain main.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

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

// The best of three wall times of Command, in seconds.
double bestOfThree(const std::string& command)
{
    double best = 1e9;
    for (int run = 0; run < 3; ++run) {
        const auto start = std::chrono::steady_clock::now();
        if (std::system(command.c_str()) > 256)   // exit code 1 (some rows unsolved) still times
            std::fprintf(stderr, "failed: %s\n", command.c_str());
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

}  // namespace

int main()
{
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "vaporix-solve-bench.csv";
    writeInput(file);
    const double size = static_cast<double>(std::filesystem::file_size(file));
    const double cat = bestOfThree("cat '" + file.string() + "' > /dev/null");
    const double solve = bestOfThree("'" VAPORIX_SOLVE_FILE "' --pair db,rh --columns T_out,RH_out "
                                     "--out db,wb,ha,wa,rh,td,pv,ps,ro,cp,v '" + file.string() + "' > /dev/null");
    std::filesystem::remove(file);
    std::printf("input: %ld rows, %.0f MB; best of 3 runs each\n", kRows, size / 1e6);
    std::printf("cat to /dev/null          %8.3f s  %12.0f rows/s\n", cat, static_cast<double>(kRows) / cat);
    std::printf("vaporix-solve db,rh -> 11 %8.3f s  %12.0f rows/s\n", solve, static_cast<double>(kRows) / solve);
    return 0;
}
