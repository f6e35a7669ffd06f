#include "engine/acceptance.h"

#include <iterator>

#include "engine/callguard.h"
#include "engine/constants.h"
#include "engine/moistair.h"

namespace zervo {

namespace {

// A saturated wet bulb shown and typed back rounded may lie just above the dry bulb. The
// difference of two decimals carries round-off (25.1 - 25 is 0.1000000000000014), so a wet bulb
// typed exactly 0.1 above passes: 1e-12 is far below any difference shown. A wet bulb within the
// slack above a dry bulb still means fog, which the saturation check refuses.
constexpr double kWetAboveDrySlackK = 0.1 + 1e-12;

// Relative humidity a little below 0 keeps its old rounding slack of 1 %: for a computed state rh < 0
// goes with W < 0, which the humidity check after it names more exactly ("Absolute Humidity < 0").
constexpr double kRhLowSlack = 0.01;

// Whether W lies beyond saturation at (pa, db), pa and db within the limits: above the engine's
// own Ws by more than round-off. At and above the boiling point there is no saturated air, and
// every W with pv < pa is an unsaturated (superheated) mixture.
bool beyondSaturation(double paKpa, double dbC, double w)
{
    const PressureContext ctx = pressureContext(paKpa);
    const SatInAir sat = satInAir(ctx, dbC, stablePhase(ctx, dbC), virialAt(dbC));
    if (!(sat.pwsKpa < paKpa))
        return false;
    return w > satHumidityRatio(sat.pwsKpa, paKpa) * (1.0 + kWsSlack);
}

}  // namespace

std::int32_t acceptanceCode(const TMoistAirRecord& s, std::int32_t status)
{
    // The pressure first: every later check, Ws above all, is a statement at that pressure.
    if (!(s.pa >= PSY_LIMIT_PA_LO && s.pa <= PSY_LIMIT_PA_HI))
        return PSY_CHECK_PRESSURE;
    if (s.db > PSY_LIMIT_T_HI)
        return PSY_CHECK_DRY_BULB_HIGH;
    if (s.wb > PSY_LIMIT_T_HI)
        return PSY_CHECK_WET_BULB_HIGH;
    if (!(s.db >= PSY_LIMIT_T_LO))
        return PSY_CHECK_DRY_BULB_LOW;
    if (!(s.wb >= PSY_LIMIT_T_LO))
        return PSY_CHECK_WET_BULB_LOW;
    if (!(s.wb - s.db <= kWetAboveDrySlackK))
        return PSY_CHECK_WET_ABOVE_DRY;
    if (s.rh < -kRhLowSlack)
        return PSY_CHECK_RH_LOW;
    // rh alone would let fog pass near boiling: rh = x_w/x_ws, so where x_ws nears 1 an excess of
    // rh of 1 % is W many times Ws.
    if (!(s.rh <= 1.0 + kRhSlack) || beyondSaturation(s.pa, s.db, s.wa))
        return PSY_CHECK_RH_HIGH;
    if (!(s.wa >= -kWSlack))
        return PSY_CHECK_W_NEGATIVE;
    if (status != PSY_OK)
        return PSY_CHECK_BAD_DATA;
    return PSY_CHECK_OK;
}

const char* acceptanceMessage(std::int32_t code)
{
    static const char* const kMessages[] = {
        "",
        "Pressure outside 60 to 130 kPa...",
        "Dry bulb too high...",
        "Wet bulb too high...",
        "Dry bulb too low...",
        "Wet bulb too low...",
        "Wet Bulb > Dry Bulb °C...",
        "Low Relative Humidity...",
        "High Relative Humidity...",
        "Absolute Humidity < 0 g/kg...",
        "Bad data...",
    };
    static_assert(std::size(kMessages) == PSY_CHECK_BAD_DATA + 1, "one message per check code");
    if (code < 0 || code > PSY_CHECK_BAD_DATA)
        return nullptr;
    return kMessages[code];
}

}  // namespace zervo

extern "C" {

ZERVO43_API int32_t PsyCheckState(const TMoistAirRecord* State, int32_t Status)
{
    // The status of the last computation stays what it was: the caller may still read it.
    zervo::FloatingPointGuard guard;
    try {
        return State == nullptr ? PSY_CHECK_BAD_DATA : zervo::acceptanceCode(*State, Status);
    } catch (...) {
        return PSY_CHECK_BAD_DATA;
    }
}

ZERVO43_API const char* PsyCheckMessage(int32_t Code)
{
    return zervo::acceptanceMessage(Code);
}

}  // extern "C"
