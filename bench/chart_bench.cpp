// The psychrometric chart's speed, in one run: a full redraw of the chart widget at 1200 x 800
// beside the painting of an empty widget of the same size, one drag step (a new state at the same
// pressure: its two known-pair lines traced again, then the full redraw), and the computation of
// every line for a new pressure, which is done once and kept. Each figure is the best and the
// median of many rounds; on a shared machine the best is the one to compare with 16 ms.
//
//   chart_bench [rounds]      (default 40; QT_QPA_PLATFORM is offscreen unless set)
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "chart/psychart.h"
#include "core/psyengine.h"

namespace {

struct TFigure {
    double bestMs = 0;
    double medianMs = 0;
};

TFigure measure(int rounds, const std::function<void(int round)>& work)
{
    std::vector<double> ms;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        work(i);
        ms.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return {ms.front(), ms[ms.size() / 2]};
}

void print(const char* what, const TFigure& f)
{
    std::printf("%-52s best %7.2f ms   median %7.2f ms\n", what, f.bestMs, f.medianMs);
}

TChartInput inputAt(double pa, double db, double rh)
{
    TChartInput in;
    callSetState(in.state, pa, db, rh, TStateMode::DbRh);
    in.name = "Moist Air";
    in.knownMode = TStateMode::DbRh;
    return in;
}

} // namespace

int main(int argc, char** argv)
{
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(3, std::atoi(argv[1])) : 40;
    const QSize size(1200, 800);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);

    TPsyChart chart;
    chart.resize(size);
    chart.setInput(inputAt(101.325, 25.0, 0.5));
    QWidget empty;
    empty.resize(size);
    empty.setAutoFillBackground(true);

    std::printf("Chart at %d x %d, %d rounds\n", size.width(), size.height(), rounds);
    print("empty widget, paint", measure(rounds, [&](int) { empty.render(&image); }));
    print("chart, full redraw", measure(rounds, [&](int) { chart.render(&image); }));
    print("chart, drag step (new state + full redraw)", measure(rounds, [&](int i) {
        chart.setInput(inputAt(101.325, 20.0 + (i % 20) * 0.5, 0.3 + (i % 7) * 0.05));
        chart.render(&image);
    }));
    // Each round a pressure not seen before, so the lines are computed afresh.
    print("chart, every line for a new pressure", measure(std::max(3, rounds / 8), [&](int i) {
        chart.setInput(inputAt(95.0 + i * 0.01, 25.0, 0.5));
    }));
    std::printf("laid out at %.0f x %.0f; %zu lines, %zu labels\n", chart.model().size().width(),
                chart.model().size().height(), chart.model().lines().size(), chart.model().labels().size());
    return 0;
}
