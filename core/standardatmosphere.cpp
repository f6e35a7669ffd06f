/*
 * Forwards both altitude and pressure conversions to the engine unchanged.
 */
#include "core/standardatmosphere.h"

#include "engine/zervo43.h"

double standardPressureKpa(double altitudeM)
{
    return PsyStandardPressure(altitudeM);
}

double standardAltitudeM(double pKpa)
{
    return PsyStandardAltitude(pKpa);
}
