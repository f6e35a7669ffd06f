#pragma once
// The lines of a psychrometric chart in data coordinates (x: dry bulb °C, y: humidity ratio kg/kg),
// each traced through the engine at one pressure and cut to the chart's region: within the axes'
// ranges and at or below saturation.
#include <QPointF>
#include <array>
#include <vector>

#include "chart/chartunits.h"
#include "core/statemode.h"
#include "engine/zervo43.h"

// What a line keeps constant. DewPoint and VapPressure lines are horizontal and SatPressure lines
// vertical; the engine still traces them from their own property.
enum class TIsoKind {
    Saturation, DryBulb, Humidity, RelHumidity, WetBulb, Enthalpy, Volume, Density, DewPoint,
    VapPressure, SatPressure
};

// The region the axes span, base units.
struct TChartRange {
    double dbMinC = -10.0;
    double dbMaxC = 50.0;
    double wMaxKgKg = 0.030;
    bool operator==(const TChartRange&) const = default;
};

struct TIsoline {
    TIsoKind kind = TIsoKind::Saturation;
    double value = 0.0;          // base unit of the property kept constant; 1 for Saturation
    double displayValue = 0.0;   // the same in the chart's unit, as its label writes it
    std::vector<std::vector<QPointF>> parts;   // (db, W) pieces inside the region, in order
};

// One line through the engine; empty parts when it does not cross the region.
TIsoline traceIsoline(TIsoKind kind, double value, double paKpa, const TChartRange& range);

// Every line the chart draws at this pressure, range and choice of units: saturation, the dry bulb
// and humidity grid, relative humidity 10...90 %, wet bulb, enthalpy and specific volume.
std::vector<TIsoline> chartIsolines(double paKpa, const TChartUnits& units, const TChartRange& range);

// The two lines of a mode's known pair, in the mode's order; every one of the 26 modes.
std::array<TIsoKind, 2> pairIsolines(TStateMode mode);

// The value a line of this kind through State keeps (db, wb, ha, wa, rh, v, ro, td, pv or ps).
double isolineValue(TIsoKind kind, const TMoistAirRecord& state);

// The state at (Db, W): the engine in mode 2; false when it finds none.
bool stateAt(double paKpa, double dbC, double wKgKg, TMoistAirRecord& out);
