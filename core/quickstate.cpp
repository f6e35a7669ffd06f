#include "core/quickstate.h"

#include <algorithm>

#include "core/psyengine.h"
#include "platform/numtext.h"

namespace {

// The wet bulb at relative humidity Humidity; the dry bulb itself when the air cannot hold that
// much vapour at this pressure (0.999 at 80 kPa and 93.6 °C), which the caller then cuts to the
// highest wet bulb that has a state, as it does a saturated dry bulb/wet bulb pair.
double wetBulbAtHumidity(double pressure, double db, double humidity)
{
    try {
        return callWetBulb(pressure, db, humidity, TStateMode::DbRh);
    } catch (const EAirStateError& e) {
        if (e.status != PSY_VAPOUR_AT_PA)
            throw;
        return db;
    }
}

} // namespace

void quickState(std::string_view text, TMoistAirRecord& out, double pressure, double humidity)
{
    const std::size_t slash = text.find('/');
    double db = strToFloat(text.substr(0, slash));
    const bool wetBulbGiven = slash != std::string_view::npos;
    double wb = wetBulbGiven ? strToFloat(text.substr(slash + 1)) : 0.0;
    // Into the dry bulbs the acceptance rule takes.
    if (!(db >= PSY_LIMIT_T_LO))
        db = PSY_LIMIT_T_LO;
    if (db > PSY_LIMIT_T_HI)
        db = PSY_LIMIT_T_HI;
    if (!wetBulbGiven) {
        wb = wetBulbAtHumidity(pressure, db, humidity);
        // Near boiling the engine's wet bulb at a high humidity can lie above the dry bulb.
        wb = std::min(wb, db);
    } else {
        if (wb > db)
            wb = db;
        // The wet bulb gets no clamp of its own: anything below the one at 1 % relative humidity
        // is taken as that.
        const double lowest = callWetBulb(pressure, db, 0.01, TStateMode::DbRh);
        if (!(wb >= lowest))
            wb = lowest;
    }
    try {
        callSetState(out, pressure, db, wb, TStateMode::DbWb);
    } catch (const EAirStateError& e) {
        if (e.status != PSY_VAPOUR_AT_PA)
            throw;
        // A dry bulb at or above the boiling point at this pressure (85.9 °C at 60 kPa): no air is
        // saturated there, so a wet bulb cut to the dry bulb has no state. The highest wet bulb that
        // has one lies just below boiling, with the vapour pressure just below the barometric.
        TMoistAirRecord dry{};
        callSetState(dry, pressure, db, 0.0, TStateMode::DbWa);
        const double highest = callWetBulb(pressure, db, 0.999 * pressure / dry.ps, TStateMode::DbRh);
        callSetState(out, pressure, db, std::min(wb, highest), TStateMode::DbWb);
    }
}
