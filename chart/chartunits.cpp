/*
 * Builds each chart quantity's TChartScale from the unit catalogue and picks the spacing of its
 * lines. niceStep rounds a raw spacing up to a 1-2-5 value, and stepsWithin lists the step's
 * multiples in a range.
 */
#include "chart/chartunits.h"

#include <cmath>
#include <vector>

#include "units/conversion.h"

namespace {

TChartScale scaleOf(TQuantityKind kind, int unit, double step)
{
    const TUnitDef& def = quantityKind(kind).units[static_cast<std::size_t>(clampUnit(kind, unit))];
    return {def.factor, def.offset, def.label, def.format, step};
}

bool fahrenheit(const TChartUnits& units)
{
    return clampUnit(kTemperatureKind, units.temperature) == kFahrenheitUnit;
}

} // namespace

double niceStep(double x)
{
    // For x = 0.37 the decade is 0.1 and 0.5 is returned. The 1e-9 tolerance lets a value a hair
    // above 2 still return 2.
    const double decade = std::pow(10.0, std::floor(std::log10(x)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * decade >= x * (1 - 1e-9))
            return m * decade;
    return 10.0 * decade;
}

std::vector<double> stepsWithin(double lo, double hi, double step)
{
    std::vector<double> values;
    // With lo = 0.1, hi = 0.35 and step = 0.05, i runs from 2 to 7, and each value is i times
    // step.
    const long long first = static_cast<long long>(std::ceil(lo / step - 1e-9));
    const long long last = static_cast<long long>(std::floor(hi / step + 1e-9));
    for (long long i = first; i <= last; ++i)
        values.push_back(static_cast<double>(i) * step);
    return values;
}

TChartScale temperatureScale(const TChartUnits& units)
{
    return scaleOf(kTemperatureKind, units.temperature, 5.0);
}

TChartScale humidityScale(const TChartUnits& units, double wMaxKgKg)
{
    TChartScale scale = scaleOf(kHumidityKind, units.humidity, 1.0);
    // For W max 0.03 with factor 1000 this gives 30 / 15 = 2, a step of 2.
    scale.step = niceStep(wMaxKgKg * scale.factor / 15.0);
    return scale;
}

TChartScale enthalpyScale(const TChartUnits& units)
{
    TChartScale scale = scaleOf(kEnthalpyKind, units.enthalpy, 10.0);
    // IP charts draw 5 Btu/lb; 10 kJ/kg is 4.3 Btu/lb, whose 1-2-5 neighbour above is that 5.
    scale.step = scale.factor == 1.0 ? 10.0 : niceStep(10.0 * scale.factor);
    return scale;
}

TChartScale volumeScale(const TChartUnits& units)
{
    const TPropertyDef& volume = property(TPropertyId::SpecificVolume);
    return fahrenheit(units) ? scaleOf(kVolumeKind, volume.ipUnit, 0.5) : scaleOf(kVolumeKind, volume.siUnit, 0.01);
}

TChartScale pressureScale(const TChartUnits& units)
{
    return scaleOf(kBarometricKind, units.pressure, 1.0);
}
