#include "core/standardatmosphere.h"

#include <cmath>

namespace {

constexpr double kSeaLevelKpa = 101.325;   // ch. 1, eq. (3)
constexpr double kLapsePerM = 2.25577e-5;  // ch. 1, eq. (3)
constexpr double kExponent = 5.2559;       // ch. 1, eq. (3)

} // namespace

double standardPressureKpa(double altitudeM)
{
    return kSeaLevelKpa * std::pow(1.0 - kLapsePerM * altitudeM, kExponent);
}

double standardAltitudeM(double pKpa)
{
    return (1.0 - std::pow(pKpa / kSeaLevelKpa, 1.0 / kExponent)) / kLapsePerM;
}
