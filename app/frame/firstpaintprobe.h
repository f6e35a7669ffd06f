#pragma once
// For the start-up benchmark: once Window has painted for the first time, prints the moment (on
// the monotonic clock, which the benchmark's own process shares) and ends the program. Header
// only, so the benchmark's bare Qt window uses the same probe without linking the calculator.
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <ctime>

class TFirstPaintProbe : public QObject {
public:
    explicit TFirstPaintProbe(QWidget& window) : QObject(&window) { window.installEventFilter(this); }

    // The environment variable that asks the program for this.
    static constexpr const char* kVariable = "VAPORIX_FIRST_PAINT_EXIT";

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            // Runs once the paint event has been handled: the frame is drawn by then.
            QTimer::singleShot(0, [] {
                timespec now{};
                clock_gettime(CLOCK_MONOTONIC, &now);
                std::printf("first-paint-ns %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
                std::fflush(stdout);
                QApplication::exit(0);
            });
        }
        return false;
    }

private:
    bool m_seen = false;
};
