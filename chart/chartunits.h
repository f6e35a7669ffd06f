#pragma once
// The units a chart is drawn in, taken from the calculator's rows, and the steps of its lines in
// each unit: charts in °F use the steps of IP charts, whatever the rows' other choices.
#include <string>
#include <vector>

#include "core/propertytable.h"
#include "units/unitcatalogue.h"

// Unit indices of the rows the chart follows: Dry Bulb (kind 43, also wet bulb and dew point on
// the chart), Abs Humidity (kind 22), Enthalpy (kind 18) and Pressure (kind 36, in the title).
// Specific volume has no row: it is in ft³/lb on a °F chart and in m³/kg otherwise.
struct TChartUnits {
    int temperature = 0;
    int humidity = 1;
    int enthalpy = 0;
    int pressure = 0;
    bool operator==(const TChartUnits&) const = default;
};

// One quantity as the chart writes it: display value = base value * factor + offset.
struct TChartScale {
    double factor = 1.0;
    double offset = 0.0;
    std::string label;    // unit label, UTF-8
    std::string format;   // the unit's number pattern, for values read off the chart
    double step = 1.0;    // distance between two lines or ticks, display unit

    double toDisplay(double base) const { return base * factor + offset; }
    double toBase(double display) const { return (display - offset) / factor; }
};

// The kinds of the rows the chart follows, and °F, the temperature of the inch-pound set.
constexpr TQuantityKind kTemperatureKind = property(TPropertyId::DryBulb).kind;
constexpr TQuantityKind kEnthalpyKind = property(TPropertyId::Enthalpy).kind;
constexpr TQuantityKind kHumidityKind = property(TPropertyId::AbsHumidity).kind;
constexpr TQuantityKind kVolumeKind = property(TPropertyId::SpecificVolume).kind;
constexpr TQuantityKind kBarometricKind = property(TPropertyId::Pressure).kind;
constexpr int kFahrenheitUnit = property(TPropertyId::DryBulb).ipUnit;

// Dry bulb, wet bulb and dew point: 5 degrees between lines in every temperature unit.
TChartScale temperatureScale(const TChartUnits& units);
// Humidity ratio: a 1-2-5 step giving about fifteen ticks over WMaxKgKg.
TChartScale humidityScale(const TChartUnits& units, double wMaxKgKg);
// Enthalpy: 10 kJ/kg, 5 Btu/lb; another unit gets the 1-2-5 step nearest 10 kJ/kg.
TChartScale enthalpyScale(const TChartUnits& units);
// Specific volume: 0.01 m³/kg, or 0.5 ft³/lb on a °F chart.
TChartScale volumeScale(const TChartUnits& units);
// Barometric pressure, for the chart's title.
TChartScale pressureScale(const TChartUnits& units);

// The 1-2-5 number (…, 0.5, 1, 2, 5, 10, …) nearest above X; X > 0.
double niceStep(double x);

// Multiples of Step within [Lo, Hi], display units, exact to rounding (no drift from adding).
std::vector<double> stepsWithin(double lo, double hi, double step);
