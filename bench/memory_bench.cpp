// Peak memory of the batch paths on 2,000,000 states: vaporix-solve with one thread and with
// --threads 1024 (which asks for far more threads than cores), and the Python module's states()
// on arrays of 2,000,000 elements, beside the bytes of NumPy's own arrays. Each runs as a child
// process whose peak resident set the kernel reports; a plain main.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr long kRows = 2'000'000;
// Debian's interpreter, whose python3-numpy the module is tested with.
constexpr const char* kPython = "/usr/bin/python3";

void writeInput(const std::filesystem::path& file)
{
    std::FILE* out = std::fopen(file.c_str(), "w");
    std::fputs("db,rh\n", out);
    for (long i = 0; i < kRows; ++i)
        std::fprintf(out, "%.2f,%.3f\n", -20.0 + static_cast<double>(i % 6001) * 0.01,
                     0.05 + static_cast<double>(i % 901) * 0.001);
    std::fclose(out);
}

// Runs Command through the shell and returns the peak resident set of its largest process, MB.
double peakMb(const std::string& command)
{
    const pid_t child = ::fork();
    if (child == 0) {
        ::execl("/bin/sh", "sh", "-c", ("exec " + command).c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) > 1)
        std::fprintf(stderr, "memory_bench: '%s' failed\n", command.c_str());
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

}  // namespace

int main()
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("vaporix-memory-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::filesystem::path input = dir / "in.csv";
    writeInput(input);
    const std::string solve = std::string("'") + VAPORIX_SOLVE_FILE + "' --pair db,rh -o '" + (dir / "out.csv").string() + "' '"
                              + input.string() + "'";
    std::printf("Peak memory on %ld states\n", kRows);
    std::printf("vaporix-solve, --threads 1                      %8.1f MB\n", peakMb(solve + " --threads 1"));
    std::printf("vaporix-solve, --threads 1024                   %8.1f MB\n", peakMb(solve + " --threads 1024"));
    const std::string python = std::string("env PYTHONDONTWRITEBYTECODE=1 PYTHONPATH='") + VAPORIX_PYTHON_DIR + "' ZERVO43_LIBRARY='"
                               + ZERVO43_LIBRARY_FILE + "' " + kPython + " -c \"import numpy as np, zervo43; n = " + std::to_string(kRows)
                               + "; db = np.linspace(-20, 40, n); rh = np.full(n, 0.5); s = zervo43.states(101.325, db=db, rh=rh)\"";
    const double numpyOnly = peakMb(std::string(kPython) + " -c \"import numpy as np; n = " + std::to_string(kRows)
                                    + "; db = np.linspace(-20, 40, n); rh = np.full(n, 0.5)\"");
    const double withStates = peakMb(python);
    std::printf("Python, the input arrays alone                  %8.1f MB\n", numpyOnly);
    std::printf("Python, states() over them                      %8.1f MB  (%.0f B per element above the inputs)\n",
                withStates, (withStates - numpyOnly) * 1024.0 * 1024.0 / kRows);
    std::filesystem::remove_all(dir);
    return 0;
}
