#pragma once
// The progress line on a terminal: share of the input done, rows per second, time left.
#include <chrono>
#include <cstdint>
#include <cstdio>

class TProgressBar {
public:
    // Draws on Out, when enabled, for an input of TotalBytes.
    TProgressBar(std::FILE* out, std::uint64_t totalBytes, bool enabled);
    // Redraws at most a few times a second.
    void update(std::uint64_t bytesDone, std::uint64_t rowsDone);
    // Clears the line.
    void finish();

private:
    using TClock = std::chrono::steady_clock;
    std::FILE* m_out;
    std::uint64_t m_totalBytes;
    bool m_enabled;
    TClock::time_point m_start = TClock::now();
    TClock::time_point m_lastDraw = m_start;
    bool m_drawn = false;
};
