// The exported calls: each body is one guard, so nothing is raised across the C boundary and
// the caller's floating-point environment (trap masks and flags) is what it was before the call.
#include "engine/zervo43.h"

#include <cmath>
#include <limits>

#include "engine/callguard.h"
#include "engine/statesolver.h"

using zervo::callStatus;
using zervo::FloatingPointGuard;

extern "C" {

ZERVO43_API void SetState(TMoistAirRecord* Out, double Pressure, double Value1, double Value2,
                          int32_t Mode)
{
    FloatingPointGuard guard;
    try {
        if (Out == nullptr) {
            callStatus() = PSY_NULL_RECORD;
            return;
        }
        // Place the two values in the fields of Mode's pair; an unknown mode fails in the solver.
        TMoistAirRecord in{};
        in.pa = Pressure;
        zervo::placePair(in, Mode, Value1, Value2);
        callStatus() = zervo::solveState(in, Mode, *Out);
    } catch (...) {
        callStatus() = PSY_INTERNAL;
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
            callStatus() = PSY_NULL_RECORD;
            return;
        }
        const TMoistAirRecord in = *In;   // Out may be In
        callStatus() = zervo::solveState(in, Mode, *Out);
    } catch (...) {
        callStatus() = PSY_INTERNAL;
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
        callStatus() = zervo::solveWetBulb(Pressure, DryBulb, Value, Mode, wb);
        return callStatus() >= PSY_NO_STATE ? std::numeric_limits<double>::quiet_NaN() : wb;
    } catch (...) {
        callStatus() = PSY_INTERNAL;
        return std::numeric_limits<double>::quiet_NaN();
    }
}

ZERVO43_API int32_t PsyStatus(void)
{
    return callStatus();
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
