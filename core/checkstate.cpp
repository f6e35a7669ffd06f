#include "core/checkstate.h"

#include "core/psyengine.h"

std::string checkState(const TMoistAirRecord& state)
{
    if (state.db > 99.0)
        return "Dry bulb too high...";
    if (state.wb > 99.0)
        return "Wet bulb too high...";
    if (!(state.db >= -60.0))
        return "Dry bulb too low...";
    if (!(state.wb >= -60.0))
        return "Wet bulb too low...";
    // 0.1 °C of slack, since a saturated wet bulb shown and read back rounded may lie just above
    // the dry bulb. The difference of two decimals carries round-off (25.1 - 25 is 0.1000000000000014),
    // so a wet bulb typed exactly 0.1 above passes: 1e-12 is far below any difference shown.
    if (!(state.wb - state.db <= 0.1 + 1e-12))
        return "Wet Bulb > Dry Bulb °C...";
    if (state.rh < -0.01)
        return "Low Relative Humidity...";
    if (!(state.rh <= 1.01))
        return "High Relative Humidity...";
    if (state.wa < -0.00001)
        return "Absolute Humidity < 0 g/kg...";
    if (callPsyStatus() != PSY_OK)
        return "Bad data...";
    return {};
}
