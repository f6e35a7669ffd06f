#pragma once
// TProjectUnits: the units the points, processes and loads are shown in, from the unit catalogue:
// temperatures, humidity and enthalpy as the calculator's rows show them, and the loads in SI or,
// once temperatures are in °F, in IP (Btu/hr and tons, lb/hr, cfm).
#include <QString>

#include "units/unitcatalogue.h"
#include "units/unitdefinitions.h"

// One quantity as shown: display = base · factor + offset, with its label and decimals.
struct TShownUnit {
    double factor = 1.0;
    double offset = 0.0;
    QString label;
    int decimals = 1;

    double toDisplay(double base) const { return base * factor + offset; }
    double toBase(double display) const { return (display - offset) / factor; }
    // The value in this unit, formatted, with its label: "24.0 °C".
    QString text(double base) const;
    // The value in this unit, formatted: "24.0"; never "-0.0" for a value that rounds to zero.
    QString number(double base) const;
};

// A number without a unit (a ratio, tons) with Decimals decimals, written as the units' numbers
// are (no "-0.00"); "—" when it is not finite.
QString plainNumber(double value, int decimals);

// The unit Unit of Kind from the catalogue; decimals from its number pattern unless given.
TShownUnit shownUnit(TQuantityKind kind, int unit, int decimals = -1);

struct TProjectUnits {
    int temperature = 0;   // kind 43
    int humidity = 1;      // kind 22
    int enthalpy = 0;      // kind 18

    bool imperial() const { return temperature == 1; }   // °F
    TShownUnit temperatureUnit() const { return shownUnit(43, temperature); }
    TShownUnit humidityUnit() const { return shownUnit(22, humidity, humidity == 1 ? 2 : -1); }
    TShownUnit enthalpyUnit() const { return shownUnit(18, enthalpy); }
    TShownUnit percentUnit() const { return shownUnit(40, 1); }
    TShownUnit dutyUnit() const { return shownUnit(14, imperial() ? 2 : 0, imperial() ? 0 : 2); }
    TShownUnit waterUnit() const { return shownUnit(29, imperial() ? 5 : 2, 1); }
    TShownUnit massFlowUnit() const { return shownUnit(29, imperial() ? 3 : 0, 3); }
    // The volume flow unit offered first: m³/hr, or cfm.
    int volumeFlowUnitIndex() const { return imperial() ? 4 : 2; }
};

class TCalcModel;
// The units of the calculator's rows as the project shows them.
TProjectUnits projectUnits(const TCalcModel& calc);

// Tons of refrigeration: 12,000 Btu/hr, in kW.
constexpr double kKwPerTon = kRefrigerationTonBtuPerHour * kBtuJ / 3600.0 / 1000.0;
