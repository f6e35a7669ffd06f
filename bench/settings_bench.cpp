// The settings store on files of 4 MB, its size limit, in the shapes that once made reading
// quadratic (many keys, many values under one key, a long hex list, a long text): the time to
// open (read and parse) and to save each, best of five runs, as a loaded machine gives noisy
// single runs. A plain main; prints one line per shape.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/settingsstore.h"
#include "tests/platform/settingsshapes.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRuns = 5;
constexpr std::size_t kBytes = 4 * 1024 * 1024 - 1000;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

} // namespace

int main()
{
    char folder[] = "/tmp/settings-bench-XXXXXX";
    if (::mkdtemp(folder) == nullptr)
        return 1;
    const std::string file = std::string(folder) + "/vaporix.reg";
    std::printf("%-20s %10s %12s %12s\n", "shape", "bytes", "open ms", "save ms");
    for (const TSettingsShape& shape : settingsShapes(kBytes)) {
        double openMs = 1e300, saveMs = 1e300;
        for (int run = 0; run < kRuns; ++run) {
            std::ofstream(file, std::ios::binary | std::ios::trunc) << shape.text;
            const auto start = Clock::now();
            TSettingsStore store(file, "Software\\Corvane\\vaporix", TStoreRoot::CurrentUser, false);
            openMs = std::min(openMs, msSince(start));
            if (!store.openProblem().empty()) {
                std::printf("%s: %s\n", shape.name, store.openProblem().c_str());
                return 1;
            }
            store.writeInteger("Settings", "Added", run);
            const auto saveStart = Clock::now();
            if (!store.save()) {
                std::printf("%s: %s\n", shape.name, store.errorText().c_str());
                return 1;
            }
            saveMs = std::min(saveMs, msSince(saveStart));
        }
        std::printf("%-20s %10zu %12.1f %12.1f\n", shape.name, shape.text.size(), openMs, saveMs);
    }
    std::remove(file.c_str());
    ::rmdir(folder);
    return 0;
}
