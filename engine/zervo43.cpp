// The exported calls: each body is one guard, so nothing is raised across the C boundary and
// the caller's floating-point environment (trap masks and flags) is what it was before the call.
#include "engine/zervo43.h"

#include <cfenv>
#include <cmath>
#include <limits>
#if defined(__x86_64__)
#include <xmmintrin.h>
#endif

#include "engine/statesolver.h"

namespace {

thread_local int32_t g_status = PSY_OK;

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

}  // namespace

extern "C" {

ZERVO43_API void SetState(TMoistAirRecord* Out, double Pressure, double Value1, double Value2,
                          int32_t Mode)
{
    FloatingPointGuard guard;
    try {
        if (Out == nullptr) {
            g_status = PSY_NULL_RECORD;
            return;
        }
        // Place the two values in the fields of Mode's pair; an unknown mode fails in the solver.
        TMoistAirRecord in{};
        in.pa = Pressure;
        zervo::placePair(in, Mode, Value1, Value2);
        g_status = zervo::solveState(in, Mode, *Out);
    } catch (...) {
        g_status = PSY_INTERNAL;
        if (Out != nullptr) {
            *Out = TMoistAirRecord{};
            Out->pa = Pressure;
            zervo::placePair(*Out, Mode, Value1, Value2);
        }
    }
}

ZERVO43_API void Vaporix(TMoistAirRecord* Out, const TMoistAirRecord* In, int32_t Mode)
{
    FloatingPointGuard guard;
    try {
        if (Out == nullptr || In == nullptr) {
            g_status = PSY_NULL_RECORD;
            return;
        }
        const TMoistAirRecord in = *In;   // Out may be In
        g_status = zervo::solveState(in, Mode, *Out);
    } catch (...) {
        g_status = PSY_INTERNAL;
        if (Out != nullptr && In != nullptr) {
            TMoistAirRecord failed{};
            failed.pa = In->pa;
            zervo::copyPair(failed, *In, Mode);
            *Out = failed;
        }
    }
}

ZERVO43_API double WetBulb(double Pressure, double DryBulb, double Value, int32_t Mode)
{
    FloatingPointGuard guard;
    try {
        double wb = std::numeric_limits<double>::quiet_NaN();
        g_status = zervo::solveWetBulb(Pressure, DryBulb, Value, Mode, wb);
        return g_status >= PSY_NO_STATE ? std::numeric_limits<double>::quiet_NaN() : wb;
    } catch (...) {
        g_status = PSY_INTERNAL;
        return std::numeric_limits<double>::quiet_NaN();
    }
}

ZERVO43_API int32_t PsyStatus(void)
{
    return g_status;
}

ZERVO43_API int32_t PsyModePair(int32_t Index, int32_t* Mode, int32_t* First, int32_t* Second)
{
    // Reads a constant table: no arithmetic to guard, nothing that throws.
    int mode = 0, first = 0, second = 0;
    if (Mode == nullptr || First == nullptr || Second == nullptr || !zervo::modeAt(Index, mode, first, second))
        return 0;
    *Mode = mode;
    *First = first;
    *Second = second;
    return 1;
}

}  // extern "C"
