// The batch calls: loops over SetState and PsyCheckState in C, so that a caller in another language
// (a Python array) pays one crossing of the C boundary for a whole column of rows, not one per row.
// They use only the exported calls, so they hold whatever engine is put behind them.
#include "engine/zervo43.h"

extern "C" {

ZERVO43_API int64_t SetStates(TMoistAirRecord* Out, int32_t* Status, const double* Pressure,
                              const double* Value1, const double* Value2, int64_t Count, int32_t Mode)
{
    if (Out == nullptr || Pressure == nullptr || Value1 == nullptr || Value2 == nullptr) {
        SetState(nullptr, 0, 0, 0, Mode);   // leaves PSY_NULL_RECORD as the status of this call
        return Count > 0 ? Count : 0;
    }
    int64_t noState = 0;
    for (int64_t i = 0; i < Count; ++i) {
        SetState(&Out[i], Pressure[i], Value1[i], Value2[i], Mode);
        const int32_t status = PsyStatus();
        if (Status != nullptr)
            Status[i] = status;
        if (status >= PSY_NO_STATE)
            ++noState;
    }
    return noState;
}

ZERVO43_API int64_t PsyCheckStates(const TMoistAirRecord* States, const int32_t* Status, int32_t* Codes,
                                   int64_t Count)
{
    if (States == nullptr)
        return Count > 0 ? Count : 0;
    int64_t refused = 0;
    for (int64_t i = 0; i < Count; ++i) {
        const int32_t code = PsyCheckState(&States[i], Status != nullptr ? Status[i] : PSY_OK);
        if (Codes != nullptr)
            Codes[i] = code;
        if (code != PSY_CHECK_OK)
            ++refused;
    }
    return refused;
}

}  // extern "C"
