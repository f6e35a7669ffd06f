#include "units/unitcatalogue.h"

#include <string>

// Each unit reads: label, factor, offset, format. The factors are the program's own, digit for
// digit, including those that differ from the usual conversion constants ("Atm" 0.00986923,
// "InchHg" 0.295, "lbm/ft·s" 0.0671955, "Btu/ft²°F", and "MBh/ft²" with the factor of
// "Btu/hr·ft²"): a value must show the same figures as it always has, so do not "correct" them.
// Kinds with identical units share one array; the units picker shows a kind's labels in this
// order and takes the chosen line as the unit index, so the order is part of the data.

namespace {

constexpr TUnitDef kAirFlowUnits[] = {   // kinds 1 and 2
    {"m³/s",   1,                  0, "%0.3f"},
    {"m³/min", 60,                 0, "%0.2f"},
    {"m³/hr",  3600,               0, "%0.0f"},
    {"l/s",    1000,               0, "%0.0f"},
    {"cfm",    2118.8800032893155, 0, "%0.2f"},
};
constexpr TUnitDef kAirFlowSmallUnits[] = {
    {"l/s",    1,                  0, "%0.1f"},
    {"m³/min", 0.06,               0, "%0.2f"},
    {"cfm",    2.1188800032893154, 0, "%0.3f"},
};
constexpr TUnitDef kAirFlowRateUnits[] = {
    {"m³/s/m²",   1,                 0, "%0.3f"},
    {"m³/min/m²", 60,                0, "%0.2f"},
    {"m³/hr/m²",  3600,              0, "%0.0f"},
    {"l/s/m²",    1000,              0, "%0.0f"},
    {"cfm/ft²",   196.8503937007874, 0, "%0.2f"},
};
constexpr TUnitDef kPressureUnits[] = {   // kinds 5, 35, 37 and 53
    {"kPa",    1,                   0, "%0.3f"},
    {"Pa",     1000,                0, "%0.0f"},
    {"Psi",    0.1450376807894691,  0, "%0.4f"},
    {"Bar",    0.01,                0, "%0.5f"},
    {"Atm",    0.00986923,          0, "%0.5f"},
    {"InchWg", 4.014630759755623,   0, "%0.4f"},
    {"InchHg", 0.295,               0, "%0.4f"},
    {"mHead",  0.10197162129779283, 0, "%0.4f"},
};
constexpr TUnitDef kAltitudeUnits[] = {
    {"m",  1,                  0, "%0.1f"},
    {"ft", 3.2808398950131235, 0, "%0.1f"},
};
constexpr TUnitDef kAngularSpeedUnits[] = {
    {"rpm",   1,                    0, "%0.0f"},
    {"Rad/s", 0.10471975511965978,  0, "%0.3f"},
    {"Rev/s", 0.016666666666666666, 0, "%0.0f"},
};
constexpr TUnitDef kAreaUnits[] = {
    {"m²",    1,                  0, "%0.1f"},
    {"cm²",   10000,              0, "%0.1f"},
    {"mm²",   1000000,            0, "%0.0f"},
    {"inch²", 1550.0031000062,    0, "%0.2f"},
    {"ft²",   10.763910416709722, 0, "%0.1f"},
};
constexpr TUnitDef kCondensateRateUnits[] = {
    {"g/s",    1,                    0, "%0.1f"},
    {"kg/s",   0.001,                0, "%0.4f"},
    {"kg/min", 0.06,                 0, "%0.3f"},
    {"lb/hr",  0.002204622621848776, 0, "%0.3f"},
};
constexpr TUnitDef kConductanceUnits[] = {
    {"kW/°C",   1,                  0, "%0.3f"},
    {"W/°C",    1000,               0, "%0.0f"},
    {"MBH/°F",  1.8956339758268757, 0, "%0.3f"},
    {"Btu/h°F", 1895.6339758268755, 0, "%0.0f"},
};
constexpr TUnitDef kConductivityUnits[] = {
    {"kW/mK",       1,       0, "%0.6g"},
    {"W/mK",        1000,    0, "%0.6g"},
    {"mW/mK",       1000000, 0, "%0.6g"},
    {"Btu/hr·ft°F", 577.7,   0, "%0.6g"},
};
constexpr TUnitDef kDensityUnits[] = {
    {"kg/m³",  1,                   0, "%0.5g"},
    {"mg/L",   1000,                0, "%0.1g"},
    {"lb/ft³", 0.06242796057614461, 0, "%0.4g"},
};
constexpr TUnitDef kDiameterUnits[] = {
    {"m",     1,                  0, "%0.3f"},
    {"mm",    1000,               0, "%0.0f"},
    {"inch",  39.37007874015748,  0, "%0.2f"},
    {"1/8\"", 314.96062992125985, 0, "%0.0f"},
    {"ft",    3.2808398950131235, 0, "%0.3f"},
};
constexpr TUnitDef kDutyUnits[] = {   // kinds 14 and 15
    {"kW",      1,                 0, "%0.3f"},
    {"W",       1000,              0, "%0.0f"},
    {"Btu/hr",  3412.141156488376, 0, "%0.0f"},
    {"MBh",     3.412141156488376, 0, "%0.3f"},
    {"kcal/hr", 859.184,           0, "%0.1f"},
};
constexpr TUnitDef kDutyRateUnits[] = {
    {"W/m²",        1,                   0, "%0.1f"},
    {"kW/m²",       0.001,               0, "%0.3f"},
    {"Btu/hr·ft²",  0.31699828634688587, 0, "%0.1f"},
    {"MBh/ft²",     0.31699828634688587, 0, "%0.3f"},
    {"kcal/hr·ft²", 0.07982080551936,    0, "%0.1f"},
};
constexpr TUnitDef kEnergyUnits[] = {
    {"kJ",    1,                     0, "%0.3f"},
    {"J",     1000,                  0, "%0.0f"},
    {"kW-hr", 0.0002777777777777778, 0, "%0.5g"},
    {"W-hr",  0.2777777777777778,    0, "%0.5g"},
    {"Btu",   0.9478169879134378,    0, "%0.5g"},
};
constexpr TUnitDef kEnthalpyUnits[] = {
    {"kJ/kg",  1,                  0, "%0.1f"},
    {"Btu/lb", 0.4299226139294927, 0, "%0.1f"},
    // Inch-pound charts take dry air at 0 °F as zero, where "Btu/lb" keeps the zero of kJ/kg
    // (dry air at 0 °C): the offset is minus the engine's dry-air enthalpy at 0 °F,
    // -17.878650156598077 kJ/kg at any pressure, in Btu/lb. Last, so stored unit indices keep
    // their meaning.
    {"Btu/lb (0 °F)", 0.4299226139294927, 7.68643600885558, "%0.1f"},
};
constexpr TUnitDef kFinDensityUnits[] = {
    {"fpi",     1,                   0, "%0.4f"},
    {"fin/mm",  0.03937007874015748, 0, "%0.5f"},
    {"fins/m",  39.37007874015748,   0, "%0.3f"},
    {"fins/ft", 12,                  0, "%0.3f"},
};
constexpr TUnitDef kHeatOfRespirationUnits[] = {
    {"kJ/kg/day",  1,                  0, "%0.2f"},
    {"Btu/lb/day", 0.4299226139294927, 0, "%0.2f"},
};
constexpr TUnitDef kHeatTransferCoefficientUnits[] = {
    {"W/m²°C",       1,                   0, "%0.5g"},
    {"Btu/hr·ft²°F", 0.17611835153222966, 0, "%0.5g"},
};
constexpr TUnitDef kHumidityUnits[] = {
    {"kg/kg", 1,    0, "%0.4f"},
    {"g/kg",  1000, 0, "%0.2f"},
    {"gr/lb", 7000, 0, "%0.1f"},
};
constexpr TUnitDef kLengthBigUnits[] = {
    {"m",  1,                  0, "%0.2f"},
    {"ft", 3.2808398950131235, 0, "%0.1f"},
};
constexpr TUnitDef kLengthUnits[] = {   // kinds 24, 25 and 26
    {"m",    1,                  0, "%0.3f"},
    {"cm",   100,                0, "%0.2f"},
    {"mm",   1000,               0, "%0.1f"},
    {"inch", 39.37007874015748,  0, "%0.2f"},
    {"ft",   3.2808398950131235, 0, "%0.3f"},
};
constexpr TUnitDef kLengthSmallUnits[] = {
    {"mm",     1,                 0, "%0.4f"},
    {"um",     1000,              0, "%0.1f"},
    {"Thou\"", 39.37007874015748, 0, "%0.3f"},
};
constexpr TUnitDef kMassUnits[] = {
    {"kg",     1,                  0, "%0.0f"},
    {"ton SI", 0.001,              0, "%0.3f"},
    {"lb",     2.2046226218487757, 0, "%0.1f"},
};
constexpr TUnitDef kMassFlowUnits[] = {   // kinds 29 and 30
    {"kg/s",   1,                  0, "%0.3f"},
    {"g/s",    1000,               0, "%0.0f"},
    {"kg/hr",  3600,               0, "%0.1f"},
    {"lb/s",   2.2046226218487757, 0, "%0.4f"},
    {"lb/min", 132.27735731092656, 0, "%0.2f"},
    {"lb/hr",  7936.6414386555925, 0, "%0.0f"},
};
constexpr TUnitDef kMassFluxUnits[] = {
    {"kg/m²s",    1,                   0, "%0.3f"},
    {"g/m²s",     1000,                0, "%0.0f"},
    {"kg/m²hr",   3600,                0, "%0.1f"},
    {"lb/ft²s",   0.20481614362252168, 0, "%0.4f"},
    {"lb/ft²min", 12.288968617351301,  0, "%0.2f"},
    {"lb/ft²hr",  737.3381170410781,   0, "%0.0f"},
};
constexpr TUnitDef kMetabolicRateUnits[] = {
    {"W/P",      1,                 0, "%0.1f"},
    {"Btu/hr/P", 3.412141156488376, 0, "%0.0f"},
};
constexpr TUnitDef kPeopleDensityUnits[] = {
    {"m²/P",  1,                  0, "%0.1f"},
    {"ft²/P", 10.763910416709722, 0, "%0.2f"},
};
constexpr TUnitDef kPowerUnits[] = {
    {"kW", 1,                 0, "%0.3f"},
    {"W",  1000,              0, "%0.0f"},
    {"HP", 1.341021858656296, 0, "%0.2f"},
};
constexpr TUnitDef kPressureBarometricUnits[] = {
    {"kPa",    1,                   0, "%0.3f"},
    {"Psi",    0.1450376807894691,  0, "%0.4f"},
    {"Bar",    0.01,                0, "%0.5f"},
    {"Atm",    0.00986923,          0, "%0.5f"},
    {"InchHg", 0.295,               0, "%0.4f"},
    {"mHead",  0.10197162129779283, 0, "%0.4f"},
};
constexpr TUnitDef kPressureRateUnits[] = {   // kinds 38 and 39
    {"Pa/m",     1,                      0, "%0.2f"},
    {"kPa/m",    0.001,                  0, "%0.5f"},
    {"iwg/100'", 0.12236594555735139,    0, "%0.4f"},
    {"Psi/ft",   4.4207485104630184e-05, 0, "%0.6f"},
};
constexpr TUnitDef kProportionUnits[] = {
    {"fraction", 1,   0, "%0.3f"},
    {"%",        100, 0, "%0.1f"},
    {"ratio",    1,   0, "%0.3f"},
};
constexpr TUnitDef kSpecificHeatUnits[] = {
    {"kJ/kg·K",  1,                   0, "%0.4g"},
    {"Btu/lb°F", 0.23883448770002388, 0, "%0.4g"},
};
constexpr TUnitDef kSpecificVolumeUnits[] = {
    {"m³/kg",  1,                  0, "%0.3f"},
    {"ft³/lb", 16.018463373960138, 0, "%0.3f"},
};
constexpr TUnitDef kTemperatureUnits[] = {   // the only kind with offsets
    {"°C", 1,   0,      "%0.1f"},
    {"°F", 1.8, 32,     "%0.1f"},
    {"K",  1,   273.15, "%0.2f"},
};
// A difference of temperatures: the labels, factors and formats of kind 43 without its offsets.
constexpr TUnitDef kTemperatureChangeUnits[] = {
    {"°C", 1,   0, "%0.1f"},
    {"°F", 1.8, 0, "%0.1f"},
    {"K",  1,   0, "%0.2f"},
};
constexpr TUnitDef kThermalCapacityUnits[] = {
    {"W-hr/m²°C", 1,                  0, "%0.1f"},
    {"Btu/ft²°F", 0.5705969154243945, 0, "%0.1f"},
};
constexpr TUnitDef kThermalResistanceUnits[] = {
    {"m²°C/W",        1,                 0, "%0.4f"},
    {"ft²·hr·°F/Btu", 5.678264134306047, 0, "%0.3f"},
};
constexpr TUnitDef kTimeUnits[] = {
    {"sec", 1,                     0, "%0.0f"},
    {"min", 0.016666666666666666,  0, "%0.2f"},
    {"hr",  0.0002777777777777778, 0, "%0.4f"},
};
constexpr TUnitDef kVelocityUnits[] = {
    {"m/s", 1,                 0, "%0.2f"},
    {"fpm", 196.8503937007874, 0, "%0.1f"},
};
constexpr TUnitDef kViscosityUnits[] = {
    {"kg/m·s",     1,          0, "%0.6g"},
    {"N·s/m²",     1,          0, "%0.6g"},
    {"µPa·s",      1000000,    0, "%0.6g"},
    {"cP",         1000,       0, "%0.6g"},
    {"lbm/ft·s",   0.0671955,  0, "%0.6g"},
    {"lbf·s/ft²",  0.020885,   0, "%0.6g"},
    {"lbf·hr/ft²", 5.8014e-06, 0, "%0.6g"},
};
constexpr TUnitDef kVolumeUnits[] = {
    {"m³",    1,       0, "%0.4f"},
    {"litre", 1000,    0, "%0.2f"},
    {"cc",    1000000, 0, "%0.0f"},
    {"ft³",   35.32,   0, "%0.4f"},
    {"inch³", 61023,   0, "%0.1f"},
};
constexpr TUnitDef kFluidVolumeUnits[] = {
    {"kl",     1,                 0, "%0.3f"},
    {"litre",  1000,              0, "%0.5g"},
    {"IP Gal", 220,               0, "%0.5g"},
    {"US Gal", 264.1720523581484, 0, "%0.5g"},
};
constexpr TUnitDef kWaterFlowUnits[] = {
    {"l/s",    1,                  0, "%0.3f"},
    {"l/min",  60,                 0, "%0.2f"},
    {"dm³/hr", 3600,               0, "%0.2f"},
    {"m³/hr",  3.6,                0, "%0.2f"},
    {"m³/s",   0.001,              0, "%0.4f"},
    {"usgpm",  15.850323141488905, 0, "%0.1f"},
};

constexpr TKindDef kKinds[kLastQuantityKind + 1] = {
    {"None", {}},                                           // 0
    {"Air Flow - Primary", kAirFlowUnits},                  // 1
    {"Air Flow - Secondary", kAirFlowUnits},                // 2
    {"Air Flow - Small", kAirFlowSmallUnits},               // 3
    {"Air Flow Rate", kAirFlowRateUnits},                   // 4
    {"Air Pressure Drop", kPressureUnits},                  // 5
    {"Altitude", kAltitudeUnits},                           // 6
    {"Angular Speed", kAngularSpeedUnits},                  // 7
    {"Area", kAreaUnits},                                   // 8
    {"Condensate Rate", kCondensateRateUnits},              // 9
    {"Conductance", kConductanceUnits},                     // 10
    {"Conductivity", kConductivityUnits},                   // 11
    {"Density", kDensityUnits},                             // 12
    {"Diameter", kDiameterUnits},                           // 13
    {"Duty - Primary", kDutyUnits},                         // 14
    {"Duty - Secondary", kDutyUnits},                       // 15
    {"Duty Rate", kDutyRateUnits},                          // 16
    {"Energy", kEnergyUnits},                               // 17
    {"Enthalpy", kEnthalpyUnits},                           // 18
    {"Fin Density", kFinDensityUnits},                      // 19
    {"Heat of Respiration", kHeatOfRespirationUnits},       // 20
    {"Heat Transfer Coefficient", kHeatTransferCoefficientUnits},// 21
    {"Humidity", kHumidityUnits},                           // 22
    {"Length - Big", kLengthBigUnits},                      // 23
    {"Length - Measurement", kLengthUnits},                 // 24
    {"Length - Primary", kLengthUnits},                     // 25
    {"Length - Secondary", kLengthUnits},                   // 26
    {"Length - Small", kLengthSmallUnits},                  // 27
    {"Mass", kMassUnits},                                   // 28
    {"MassFlow", kMassFlowUnits},                           // 29
    {"MassFlow - Refrig./Steam", kMassFlowUnits},           // 30
    {"MassFlux", kMassFluxUnits},                           // 31
    {"Metabolic Rate", kMetabolicRateUnits},                // 32
    {"People Density", kPeopleDensityUnits},                // 33
    {"Power", kPowerUnits},                                 // 34
    {"Pressure - Absolute or Gauge", kPressureUnits},       // 35
    {"Pressure - Barometric", kPressureBarometricUnits},    // 36
    {"Pressure - Steam", kPressureUnits},                   // 37
    {"Pressure Rate - Gas", kPressureRateUnits},            // 38
    {"Pressure Rate - Liquid", kPressureRateUnits},         // 39
    {"Proportion", kProportionUnits},                       // 40
    {"Specific Heat", kSpecificHeatUnits},                  // 41
    {"Specific Volume", kSpecificVolumeUnits},              // 42
    {"Temperature", kTemperatureUnits},                     // 43
    {"Temperature Change", kTemperatureChangeUnits},        // 44
    {"Thermal Capacity", kThermalCapacityUnits},            // 45
    {"Thermal Resistance", kThermalResistanceUnits},        // 46
    {"Time", kTimeUnits},                                   // 47
    {"Velocity", kVelocityUnits},                           // 48
    {"Viscosity", kViscosityUnits},                         // 49
    {"Volume", kVolumeUnits},                               // 50
    {"Fluid Volume", kFluidVolumeUnits},                    // 51
    {"Water Flow", kWaterFlowUnits},                        // 52
    {"Water Pressure Drop", kPressureUnits},                // 53
};

}   // namespace

const TKindDef& quantityKind(TQuantityKind kind)
{
    if (kind > kLastQuantityKind)
        throw EUnitError("Quantity kind " + std::to_string(kind) + " is out of range (0 to "
                         + std::to_string(kLastQuantityKind) + ")");
    return kKinds[kind];
}

int unitCount(TQuantityKind kind)
{
    return static_cast<int>(quantityKind(kind).units.size());
}
