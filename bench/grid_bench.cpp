// The string grid beside QTableWidget: fill 100,000 rows x 10 columns with text, then page from
// top to bottom painting every page into an image. Each grid runs in a child process of its own,
// so that its heap and peak resident size are its alone. Prints time and memory for both and the
// ratios; also the cost of reading one cell again and again (the sparse array's read cache).
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QTableWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "grid/sparsepointerarray.h"
#include "grid/stringgrid.h"
#include "platform/tstrings.h"

namespace {

constexpr int kRows = 100000;
constexpr int kCols = 10;
constexpr int kRowHeight = 16;
constexpr int kColWidth = 64;
constexpr int kWidth = 800;
constexpr int kHeight = 600;

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Bytes the allocator has handed out, mapped blocks included.
double heapMb()
{
    const struct mallinfo2 m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
}

double rssMb()
{
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double peakRssMb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

std::string cellText(int row, int col)
{
    return "R" + std::to_string(row) + "C" + std::to_string(col);
}

struct Figures {
    double fillMs = 0, paintMs = 0, heapMb = 0, rssMb = 0, peakMb = 0;
    int pages = 0;
};

// The phases both grids go through; only the three steps differ.
template <class Fill, class Scroll>
Figures measure(QWidget& view, Fill fill, Scroll scrollTo, int pageRows)
{
    Figures f;
    view.resize(kWidth, kHeight);
    view.show();
    QApplication::processEvents();
    QImage page(view.size(), QImage::Format_ARGB32_Premultiplied);
    view.render(&page);   // fonts and caches warmed before anything is counted

    const double heap0 = heapMb(), rss0 = rssMb();
    Clock::time_point start = Clock::now();
    fill();
    QApplication::processEvents();
    f.fillMs = msSince(start);
    f.heapMb = heapMb() - heap0;
    f.rssMb = rssMb() - rss0;

    start = Clock::now();
    for (int top = 0; top < kRows; top += pageRows) {
        scrollTo(top);
        view.render(&page);
        ++f.pages;
    }
    f.paintMs = msSince(start);
    f.peakMb = peakRssMb();
    return f;
}

// Cell by cell (each write repaints its cell), or a row at a time through the row's view, the
// way the entry grid fills its rows (one repaint per row).
Figures runStringGrid(bool byRows)
{
    TxStringGrid grid;
    grid.setDefaultRowHeight(kRowHeight);
    grid.setDefaultColWidth(kColWidth);
    const int pageRows = (kHeight - kRowHeight - 20) / kRowHeight;   // header row, scroll bar
    return measure(
        grid,
        [&] {
            grid.setColCount(kCols + 1);   // column 0 and row 0 are the fixed headers
            grid.setRowCount(kRows + 1);
            TStringList line;
            for (int c = 0; c <= kCols; ++c)
                line.add("");
            for (int r = 1; r <= kRows; ++r) {
                if (byRows) {
                    for (int c = 1; c <= kCols; ++c)
                        line.put(c, cellText(r, c));
                    grid.setRows(r, line);
                } else {
                    for (int c = 1; c <= kCols; ++c)
                        grid.setCells(c, r, cellText(r, c));
                }
            }
        },
        [&](int top) { grid.setTopRow(top + 1); }, pageRows);
}

Figures runStringGridByCells()
{
    return runStringGrid(false);
}

Figures runStringGridByRows()
{
    return runStringGrid(true);
}

Figures runTableWidget()
{
    QTableWidget table;
    table.verticalHeader()->setMinimumSectionSize(kRowHeight);
    table.verticalHeader()->setDefaultSectionSize(kRowHeight);
    table.horizontalHeader()->setDefaultSectionSize(kColWidth);
    const int pageRows = (kHeight - kRowHeight - 20) / kRowHeight;
    return measure(
        table,
        [&] {
            table.setColumnCount(kCols);
            table.setRowCount(kRows);
            for (int r = 0; r < kRows; ++r)
                for (int c = 0; c < kCols; ++c)
                    table.setItem(r, c, new QTableWidgetItem(QString::fromStdString(cellText(r + 1, c + 1))));
        },
        [&](int top) { table.verticalScrollBar()->setValue(top); }, pageRows);
}

// Runs one grid in a child process and reads its figures back through a pipe.
bool runChild(Figures (*run)(), int argc, char** argv, Figures& out)
{
    int fds[2];
    if (pipe(fds) != 0)
        return false;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        QApplication app(argc, argv);
        const Figures f = run();
        const ssize_t written = write(fds[1], &f, sizeof f);
        _exit(written == static_cast<ssize_t>(sizeof f) ? 0 : 1);
    }
    close(fds[1]);
    const bool ok = pid > 0 && read(fds[0], &out, sizeof out) == static_cast<ssize_t>(sizeof out);
    close(fds[0]);
    int status = 0;
    if (pid > 0)
        waitpid(pid, &status, 0);
    return ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The machine is shared and its timings wander: each grid runs Repeats times, and the fastest
// fill and paint count (memory is the same every time).
bool runBest(Figures (*run)(), int repeats, int argc, char** argv, Figures& best)
{
    for (int i = 0; i < repeats; ++i) {
        Figures f;
        if (!runChild(run, argc, argv, f))
            return false;
        if (i == 0) {
            best = f;
        } else {
            best.fillMs = std::min(best.fillMs, f.fillMs);
            best.paintMs = std::min(best.paintMs, f.paintMs);
        }
    }
    return true;
}

// Nanoseconds per read of one index again and again, and of two indices in turn.
void cellReadFigures()
{
    TSparsePointerArray a(TSPAQuantum::Small);
    static int dummy[2];
    a.put(500, &dummy[0]);
    a.put(501, &dummy[1]);
    constexpr int kReads = 50'000'000;
    volatile int index = 500;   // read from memory each time: the loop is not folded away
    void* volatile sink = nullptr;
    Clock::time_point start = Clock::now();
    for (int i = 0; i < kReads; ++i)
        sink = a.get(index);
    const double same = msSince(start) * 1e6 / kReads;
    start = Clock::now();
    for (int i = 0; i < kReads; ++i)
        sink = a.get(500 + (i & 1));
    const double alternating = msSince(start) * 1e6 / kReads;
    (void)sink;
    std::printf("cell read, same index again: %.2f ns; two indices in turn (cache misses): %.2f ns\n",
                same, alternating);
}

}   // namespace

int main(int argc, char** argv)
{
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // grid_bench [repeats]: how often each grid runs; 3 unless given.
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    Figures grid, gridByRows, table;
    if (!runBest(runStringGridByCells, repeats, argc, argv, grid)
        || !runBest(runStringGridByRows, repeats, argc, argv, gridByRows)
        || !runBest(runTableWidget, repeats, argc, argv, table)) {
        std::fprintf(stderr, "grid_bench: a child run failed\n");
        return 1;
    }
    std::printf("grid_bench: %d rows x %d columns of text, %dx%d view, %d px rows, platform %s, "
                "best of %d runs\n",
                kRows, kCols, kWidth, kHeight, kRowHeight, std::getenv("QT_QPA_PLATFORM"), repeats);
    std::printf("%-18s %10s %10s %6s %10s %10s %12s %12s\n", "", "fill ms", "paint ms", "pages",
                "ms/page", "heap MB", "RSS grow MB", "peak RSS MB");
    const auto line = [](const char* name, const Figures& f) {
        std::printf("%-18s %10.0f %10.0f %6d %10.3f %10.1f %12.1f %12.1f\n", name, f.fillMs, f.paintMs,
                    f.pages, f.paintMs / f.pages, f.heapMb, f.rssMb, f.peakMb);
    };
    line("TxStringGrid cells", grid);
    line("TxStringGrid rows", gridByRows);
    line("QTableWidget", table);
    const auto ratio = [&](const char* name, const Figures& f) {
        std::printf("%-18s %10.2f %10.2f %6s %10.2f %10.2f %12.2f %12.2f\n", name, f.fillMs / table.fillMs,
                    f.paintMs / table.paintMs, "", (f.paintMs / f.pages) / (table.paintMs / table.pages),
                    f.heapMb / table.heapMb, f.rssMb / table.rssMb, f.peakMb / table.peakMb);
    };
    ratio("cells / table", grid);
    ratio("rows / table", gridByRows);
    cellReadFigures();
    return 0;
}
