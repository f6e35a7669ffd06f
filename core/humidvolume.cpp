/*
 * Solves a fresh record from pressure, dry bulb and humidity ratio to read its v, turning any
 * engine error into NaN.
 */
#include "core/humidvolume.h"

#include <limits>

#include "core/psyengine.h"

double specificVolumeM3Kg(const TMoistAirRecord& record)
{
    TMoistAirRecord solved{};
    try {
        callSetState(solved, record.pa, record.db, record.wa, TStateMode::DbWa);
    } catch (const EError&) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    return solved.v;
}
