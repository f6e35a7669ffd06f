#include "cli/progressbar.h"

#include <algorithm>

namespace {

constexpr double kMiB = 1024.0 * 1024.0;

}  // namespace

TProgressBar::TProgressBar(std::FILE* out, std::uint64_t totalBytes, bool enabled)
    : m_out(out), m_totalBytes(totalBytes), m_enabled(enabled && totalBytes > 0)
{
}

void TProgressBar::update(std::uint64_t bytesDone, std::uint64_t rowsDone)
{
    const TClock::time_point now = TClock::now();
    if (!m_enabled || now - m_lastDraw < std::chrono::milliseconds(250))
        return;
    m_lastDraw = now;
    const double seconds = std::chrono::duration<double>(now - m_start).count();
    const double share = std::min(1.0, static_cast<double>(bytesDone) / static_cast<double>(m_totalBytes));
    const double left = share > 0 ? seconds * (1 - share) / share : 0;
    constexpr int kWidth = 30;
    const int filled = static_cast<int>(share * kWidth);
    std::fprintf(m_out, "\r[%.*s%*s] %3.0f%%  %.0f/%.0f MiB  %.0f rows/s  %d:%02d left ", filled,
                 "==============================", kWidth - filled, "", share * 100,
                 static_cast<double>(bytesDone) / kMiB, static_cast<double>(m_totalBytes) / kMiB,
                 seconds > 0 ? static_cast<double>(rowsDone) / seconds : 0.0, static_cast<int>(left) / 60,
                 static_cast<int>(left) % 60);
    std::fflush(m_out);
    m_drawn = true;
}

void TProgressBar::finish()
{
    if (m_drawn)
        std::fprintf(m_out, "\r%80s\r", "");
    m_drawn = false;
}
