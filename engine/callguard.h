#pragma once
// What every exported call shares: the caller's floating-point environment held and restored
// around the engine's arithmetic, and the status of the last call on this thread.

#include <cstdint>
#if defined(__x86_64__)
#include <xmmintrin.h>
#else
#include <cfenv>
#endif

namespace zervo {

// Holds the caller's floating-point environment and runs the engine with every trap masked: a NaN
// from bad input must become a status, never a SIGFPE. On x86-64 the arithmetic and libm run on
// SSE, so saving MXCSR (masks and flags) and the x87 control word is enough, at a tenth of the
// cost of fegetenv/fesetenv, which alone took longer than a whole state.
class FloatingPointGuard {
public:
#if defined(__x86_64__)
    FloatingPointGuard()
    {
        m_mxcsr = _mm_getcsr();
        _mm_setcsr((m_mxcsr | kMaskAll) & ~kFlags);
        __asm__ volatile("fnstcw %0" : "=m"(m_x87));
        const unsigned short masked = m_x87 | 0x3f;
        __asm__ volatile("fldcw %0" : : "m"(masked));
    }
    ~FloatingPointGuard()
    {
        __asm__ volatile("fldcw %0" : : "m"(m_x87));
        _mm_setcsr(m_mxcsr);
    }
#else
    FloatingPointGuard() { std::feholdexcept(&m_saved); }
    ~FloatingPointGuard() { std::fesetenv(&m_saved); }
#endif
    FloatingPointGuard(const FloatingPointGuard&) = delete;
    FloatingPointGuard& operator=(const FloatingPointGuard&) = delete;

private:
#if defined(__x86_64__)
    static constexpr unsigned kMaskAll = 0x1f80;   // the six exception masks of MXCSR
    static constexpr unsigned kFlags = 0x3f;       // the six sticky exception flags
    unsigned m_mxcsr = 0;
    unsigned short m_x87 = 0;
#else
    std::fenv_t m_saved;
#endif
};

// The status of the last computing call on this thread, as PsyStatus returns it: per thread, so
// that callers on several threads (the batch solver's workers) each read their own.
std::int32_t& callStatus();

}  // namespace zervo
