/*
 * Holds the fixed catalogue of quantity kinds and their display units, and the two lookups that
 * read it. Each unit array lists label, factor, offset and format, where a value in the kind's
 * reference unit x shows as x * factor + offset. Unit 0 of every array is that reference unit,
 * with factor 1 and offset 0. kKinds ties each kind index to its name and unit array. quantityKind
 * range-checks an index and hands out the row, and unitCount goes through it, so both throw
 * EUnitError for the same kinds.
 */
#include "units/unitcatalogue.h"

#include <numbers>
#include <string>

#include "units/unitdefinitions.h"

// Each unit reads: label, factor, offset, format. Every factor is written as an expression of the
// exact definitions (units/unitdefinitions.h), never as a figure copied from a table: a rounded
// figure drifts (an inch of mercury taken as 1/0.295 kPa showed the standard atmosphere as
// 29.891 inHg, not 29.921), and a figure typed by hand can be plainly wrong (a thermal capacity
// multiplied by 1.8 where it divides). Kinds with identical units share one array; the units
// picker shows a kind's labels in this order and takes the chosen line as the unit index, and
// settings and documents store that index, so the order is part of the data.

namespace {

// One reference unit expressed in another: each name reads "<other> per <reference>".
constexpr double kSquareFootM2 = kFootM * kFootM;
// Cubing the foot gives m³ per ft³, so flows and volumes divide by it to turn cubic metres into
// cubic feet.
constexpr double kCubicFootM3 = kFootM * kFootM * kFootM;
// lbf over in² gives N/m², which is Pa; the division by 1000 makes it kPa per psi, so a psi factor
// is its reciprocal.
constexpr double kPsiKpa = kPoundForceN / (kInchM * kInchM) / 1000.0;             // lbf/in²
// Density times gravity is the pressure of a 1 m column in Pa; InchWg scales it by kInchM, and
// mHead uses it as it is.
constexpr double kWaterMetreKpa = kWaterColumnDensityKgM3 * kGravityMs2 / 1000.0;  // 1 m of water
// A watt for one hour is 3600 J, so this is Btu/hr per W. The same number is also Btu per W-hr,
// which is why it serves kind 45, where no hour appears in the divisor.
constexpr double kBtuPerHourPerW = 3600.0 / kBtuJ;
// Likewise 3600 J per hour over the joules of a kilocalorie.
constexpr double kKcalPerHourPerW = 3600.0 / (1000.0 * kCalorieJ);
// 1 Btu/lb is 2.326 kJ/kg: the IT Btu was defined so.
constexpr double kBtuPerLbPerKjKg = 1000.0 * kPoundKg / kBtuJ;

// 1 m³/s is 60 m³/min, 3600 m³/hr and 1000 l/s; cfm adds the per-minute 60 and divides by m³ per
// ft³.
constexpr TUnitDef kAirFlowUnits[] = {   // kinds 1 and 2
    {"m³/s",   1,                   0, "%0.3f"},
    {"m³/min", 60,                  0, "%0.2f"},
    {"m³/hr",  3600,                0, "%0.0f"},
    {"l/s",    1000,                0, "%0.0f"},
    {"cfm",    60.0 / kCubicFootM3, 0, "%0.2f"},
};
// The reference here is l/s, so 1 l/s is 0.06 m³/min (60 l per minute over 1000 l per m³).
constexpr TUnitDef kAirFlowSmallUnits[] = {
    {"l/s",    1,                   0, "%0.1f"},
    {"m³/min", 0.06,                0, "%0.2f"},
    {"cfm",    0.06 / kCubicFootM3, 0, "%0.3f"},
};
// For cfm/ft², the ft³ in the numerator and the ft² in the divisor leave one foot: 60 / kFootM.
constexpr TUnitDef kAirFlowRateUnits[] = {
    {"m³/s/m²",   1,             0, "%0.3f"},
    {"m³/min/m²", 60,            0, "%0.2f"},
    {"m³/hr/m²",  3600,          0, "%0.0f"},
    {"l/s/m²",    1000,          0, "%0.0f"},
    {"cfm/ft²",   60.0 / kFootM, 0, "%0.2f"},
};
// Four kinds share this array. Index 1 here is Pa, while in kPressureBarometricUnits index 1 is
// Psi, so a stored index means something only together with its kind.
constexpr TUnitDef kPressureUnits[] = {   // kinds 5, 35, 37 and 53
    {"kPa",    1,                               0, "%0.3f"},
    {"Pa",     1000,                            0, "%0.0f"},
    {"Psi",    1.0 / kPsiKpa,                   0, "%0.4f"},
    {"Bar",    0.01,                            0, "%0.5f"},
    {"Atm",    1.0 / kStandardAtmosphereKpa,    0, "%0.5f"},
    {"InchWg", 1.0 / (kWaterMetreKpa * kInchM), 0, "%0.4f"},
    {"InchHg", 1.0 / kInchHgKpa,                0, "%0.4f"},
    {"mHead",  1.0 / kWaterMetreKpa,            0, "%0.4f"},
};
// Feet per metre is 1 / kFootM; each metre-based length kind uses this form.
constexpr TUnitDef kAltitudeUnits[] = {
    {"m",  1,            0, "%0.1f"},
    {"ft", 1.0 / kFootM, 0, "%0.1f"},
};
// The reference is rpm; 60 rpm gives 2π rad/s, shown by "%0.3f" as 6.283, and 1 Rev/s.
constexpr TUnitDef kAngularSpeedUnits[] = {
    {"rpm",   1,                             0, "%0.0f"},
    {"Rad/s", 2.0 * std::numbers::pi / 60.0, 0, "%0.3f"},
    {"Rev/s", 1.0 / 60.0,                    0, "%0.0f"},
};
// Square factors follow from the squared lengths: 1 m² is 10000 cm² and 1000000 mm².
constexpr TUnitDef kAreaUnits[] = {
    {"m²",    1,                       0, "%0.1f"},
    {"cm²",   10000,                   0, "%0.1f"},
    {"mm²",   1000000,                 0, "%0.0f"},
    {"inch²", 1.0 / (kInchM * kInchM), 0, "%0.2f"},
    {"ft²",   1.0 / kSquareFootM2,     0, "%0.1f"},
};
// 1 g/s is 3.6 kg/hr, so lb/hr divides 3.6 by kg per lb.
constexpr TUnitDef kCondensateRateUnits[] = {
    {"g/s",    1,              0, "%0.1f"},
    {"kg/s",   0.001,          0, "%0.4f"},
    {"kg/min", 0.06,           0, "%0.3f"},
    {"lb/hr",  3.6 / kPoundKg, 0, "%0.3f"},
};
// For MBH/°F, kBtuPerHourPerW turns kW into thousands of Btu/hr, and dividing by °F per K gives
// per °F. Btu/h°F is 1000 times that.
constexpr TUnitDef kConductanceUnits[] = {
    {"kW/°C",   1,                                               0, "%0.3f"},
    {"W/°C",    1000,                                            0, "%0.0f"},
    {"MBH/°F",  kBtuPerHourPerW / kFahrenheitPerKelvin,          0, "%0.3f"},
    {"Btu/h°F", 1000.0 * kBtuPerHourPerW / kFahrenheitPerKelvin, 0, "%0.0f"},
};
// For Btu/hr·ft°F, kW becomes 1000 W, then Btu/hr; per metre becomes per foot by multiplying by
// kFootM, and per K becomes per °F by dividing.
constexpr TUnitDef kConductivityUnits[] = {
    {"kW/mK",       1,                                                        0, "%0.6g"},
    {"W/mK",        1000,                                                     0, "%0.6g"},
    {"mW/mK",       1000000,                                                  0, "%0.6g"},
    {"Btu/hr·ft°F", 1000.0 * kBtuPerHourPerW * kFootM / kFahrenheitPerKelvin, 0, "%0.6g"},
};
// 1 kg/m³ is 1 g/L, which is 1000 mg/L. "%0.1g" keeps a single significant digit.
constexpr TUnitDef kDensityUnits[] = {
    {"kg/m³",  1,                       0, "%0.5g"},
    {"mg/L",   1000,                    0, "%0.1g"},
    {"lb/ft³", kCubicFootM3 / kPoundKg, 0, "%0.4g"},
};
// Eighths of an inch per metre is 8 / kInchM, so 0.0254 m divided by kInchM times 8 shows 8.
constexpr TUnitDef kDiameterUnits[] = {
    {"m",     1,            0, "%0.3f"},
    {"mm",    1000,         0, "%0.0f"},
    {"inch",  1.0 / kInchM, 0, "%0.2f"},
    {"1/8\"", 8.0 / kInchM, 0, "%0.0f"},
    {"ft",    1.0 / kFootM, 0, "%0.3f"},
};
// MBh uses kBtuPerHourPerW unscaled, because 1 kW is 1000 W times that in Btu/hr, which is that
// many thousand Btu/hr.
constexpr TUnitDef kDutyUnits[] = {   // kinds 14 and 15
    {"kW",      1,                         0, "%0.3f"},
    {"W",       1000,                      0, "%0.0f"},
    {"Btu/hr",  1000.0 * kBtuPerHourPerW,  0, "%0.0f"},
    {"MBh",     kBtuPerHourPerW,           0, "%0.3f"},
    {"kcal/hr", 1000.0 * kKcalPerHourPerW, 0, "%0.1f"},
};
// The reference is W/m², so the ft² units multiply by kSquareFootM2 (m² per ft²) to make it per
// square foot.
constexpr TUnitDef kDutyRateUnits[] = {
    {"W/m²",        1,                                        0, "%0.1f"},
    {"kW/m²",       0.001,                                    0, "%0.3f"},
    {"Btu/hr·ft²",  kBtuPerHourPerW * kSquareFootM2,          0, "%0.1f"},
    {"MBh/ft²",     kBtuPerHourPerW * kSquareFootM2 / 1000.0, 0, "%0.3f"},
    {"kcal/hr·ft²", kKcalPerHourPerW * kSquareFootM2,         0, "%0.1f"},
};
// 1 kW-hr is 3600 kJ, and 1 W-hr is 3.6 kJ.
constexpr TUnitDef kEnergyUnits[] = {
    {"kJ",    1,              0, "%0.3f"},
    {"J",     1000,           0, "%0.0f"},
    {"kW-hr", 1.0 / 3600.0,   0, "%0.5g"},
    {"W-hr",  1.0 / 3.6,      0, "%0.5g"},
    {"Btu",   1000.0 / kBtuJ, 0, "%0.5g"},
};
// Worked: an enthalpy of -17.878650156598077 kJ/kg gives (-17.8786... + 17.8786...) *
// kBtuPerLbPerKjKg = 0 in the last unit, and 0 kJ/kg gives about +17.9 times the factor.
constexpr TUnitDef kEnthalpyUnits[] = {
    {"kJ/kg",  1,                0, "%0.1f"},
    {"Btu/lb", kBtuPerLbPerKjKg, 0, "%0.1f"},
    // Inch-pound charts take dry air at 0 °F as zero, where "Btu/lb" keeps the zero of kJ/kg
    // (dry air at 0 °C): the offset is minus the engine's dry-air enthalpy at 0 °F,
    // -17.878650156598077 kJ/kg at any pressure, in Btu/lb. Last, so stored unit indices keep
    // their meaning.
    {"Btu/lb (0 °F)", kBtuPerLbPerKjKg, 17.878650156598077 * kBtuPerLbPerKjKg, "%0.1f"},
};
// The reference is fins per inch. 1000 * kInchM is mm per inch, so the fin/mm factor divides fins
// per inch by it, and a foot is 12 inches.
constexpr TUnitDef kFinDensityUnits[] = {
    {"fpi",     1,                       0, "%0.4f"},
    {"fin/mm",  1.0 / (1000.0 * kInchM), 0, "%0.5f"},
    {"fins/m",  1.0 / kInchM,            0, "%0.3f"},
    {"fins/ft", 12,                      0, "%0.3f"},
};
// Per-day energy per mass takes the same factor as kind 18's Btu/lb.
constexpr TUnitDef kHeatOfRespirationUnits[] = {
    {"kJ/kg/day",  1,                0, "%0.2f"},
    {"Btu/lb/day", kBtuPerLbPerKjKg, 0, "%0.2f"},
};
// W becomes Btu/hr, per m² becomes per ft² through kSquareFootM2, and per °C becomes per °F by
// dividing by °F per K.
constexpr TUnitDef kHeatTransferCoefficientUnits[] = {
    {"W/m²°C",       1,                                                      0, "%0.5g"},
    {"Btu/hr·ft²°F", kBtuPerHourPerW * kSquareFootM2 / kFahrenheitPerKelvin, 0, "%0.5g"},
};
// kg/kg is a pure ratio equal to lb/lb, so grains per pound times the ratio gives gr/lb.
constexpr TUnitDef kHumidityUnits[] = {
    {"kg/kg", 1,               0, "%0.4f"},
    {"g/kg",  1000,            0, "%0.2f"},
    {"gr/lb", kGrainsPerPound, 0, "%0.1f"},
};
// These are the same labels as kind 24 with other formats and two units, so this kind keeps its
// own array.
constexpr TUnitDef kLengthBigUnits[] = {
    {"m",  1,            0, "%0.2f"},
    {"ft", 1.0 / kFootM, 0, "%0.1f"},
};
// Three kinds share this array, so a format changed here changes all three.
constexpr TUnitDef kLengthUnits[] = {   // kinds 24, 25 and 26
    {"m",    1,            0, "%0.3f"},
    {"cm",   100,          0, "%0.2f"},
    {"mm",   1000,         0, "%0.1f"},
    {"inch", 1.0 / kInchM, 0, "%0.2f"},
    {"ft",   1.0 / kFootM, 0, "%0.3f"},
};
// The reference is mm. Thou per mm is 1000 / (1000 * kInchM), and the two factors of 1000 cancel
// to 1 / kInchM.
constexpr TUnitDef kLengthSmallUnits[] = {
    {"mm",     1,            0, "%0.4f"},
    {"um",     1000,         0, "%0.1f"},
    {"Thou\"", 1.0 / kInchM, 0, "%0.3f"},   // a thou is 0.001 inch, 0.0254 mm
};
// 1 kg is 0.001 of an SI ton.
constexpr TUnitDef kMassUnits[] = {
    {"kg",     1,              0, "%0.0f"},
    {"ton SI", 0.001,          0, "%0.3f"},
    {"lb",     1.0 / kPoundKg, 0, "%0.1f"},
};
// Each lb unit divides its kg counterpart's time factor by kg per lb.
constexpr TUnitDef kMassFlowUnits[] = {   // kinds 29 and 30
    {"kg/s",   1,                 0, "%0.3f"},
    {"g/s",    1000,              0, "%0.0f"},
    {"kg/hr",  3600,              0, "%0.1f"},
    {"lb/s",   1.0 / kPoundKg,    0, "%0.4f"},
    {"lb/min", 60.0 / kPoundKg,   0, "%0.2f"},
    {"lb/hr",  3600.0 / kPoundKg, 0, "%0.0f"},
};
// The ft² per m² conversion multiplies by kSquareFootM2, then lb comes from dividing by kPoundKg.
constexpr TUnitDef kMassFluxUnits[] = {
    {"kg/m²s",    1,                                 0, "%0.3f"},
    {"g/m²s",     1000,                              0, "%0.0f"},
    {"kg/m²hr",   3600,                              0, "%0.1f"},
    {"lb/ft²s",   kSquareFootM2 / kPoundKg,          0, "%0.4f"},
    {"lb/ft²min", 60.0 * kSquareFootM2 / kPoundKg,   0, "%0.2f"},
    {"lb/ft²hr",  3600.0 * kSquareFootM2 / kPoundKg, 0, "%0.0f"},
};
// The reference is W per person; only the power part converts.
constexpr TUnitDef kMetabolicRateUnits[] = {
    {"W/P",      1,               0, "%0.1f"},
    {"Btu/hr/P", kBtuPerHourPerW, 0, "%0.0f"},
};
// An area per person converts as an area: 1 / kSquareFootM2 ft² per m².
constexpr TUnitDef kPeopleDensityUnits[] = {
    {"m²/P",  1,                   0, "%0.1f"},
    {"ft²/P", 1.0 / kSquareFootM2, 0, "%0.2f"},
};
// 1 kW is 1000 W, divided by watts per horsepower.
constexpr TUnitDef kPowerUnits[] = {
    {"kW", 1,                     0, "%0.3f"},
    {"W",  1000,                  0, "%0.0f"},
    {"HP", 1000.0 / kHorsepowerW, 0, "%0.2f"},
};
// This is kPressureUnits without Pa and InchWg, in its own order of indices.
constexpr TUnitDef kPressureBarometricUnits[] = {
    {"kPa",    1,                            0, "%0.3f"},
    {"Psi",    1.0 / kPsiKpa,                0, "%0.4f"},
    {"Bar",    0.01,                         0, "%0.5f"},
    {"Atm",    1.0 / kStandardAtmosphereKpa, 0, "%0.5f"},
    {"InchHg", 1.0 / kInchHgKpa,             0, "%0.4f"},
    {"mHead",  1.0 / kWaterMetreKpa,         0, "%0.4f"},
};
// Pa/m is converted to kPa per 100 ft with 100 * kFootM / 1000, then to inches of water by
// dividing by kWaterMetreKpa * kInchM.
constexpr TUnitDef kPressureRateUnits[] = {   // kinds 38 and 39
    {"Pa/m",     1,                                                   0, "%0.2f"},
    {"kPa/m",    0.001,                                               0, "%0.5f"},
    {"iwg/100'", 100.0 * kFootM / (1000.0 * kWaterMetreKpa * kInchM), 0, "%0.4f"},
    {"Psi/ft",   kFootM / (1000.0 * kPsiKpa),                         0, "%0.6f"},
};
// "%" multiplies by 100: 0.25 shows as 25.0. "ratio" repeats fraction's factor under another
// label.
constexpr TUnitDef kProportionUnits[] = {
    {"fraction", 1,   0, "%0.3f"},
    {"%",        100, 0, "%0.1f"},
    {"ratio",    1,   0, "%0.3f"},
};
// The Btu/lb factor comes from kind 18, and per K becomes per °F by dividing by °F per K.
constexpr TUnitDef kSpecificHeatUnits[] = {
    {"kJ/kg·K",  1,                                       0, "%0.4g"},
    {"Btu/lb°F", kBtuPerLbPerKjKg / kFahrenheitPerKelvin, 0, "%0.4g"},
};
// m³/kg to ft³/lb multiplies by kg per lb and divides by m³ per ft³.
constexpr TUnitDef kSpecificVolumeUnits[] = {
    {"m³/kg",  1,                       0, "%0.3f"},
    {"ft³/lb", kPoundKg / kCubicFootM3, 0, "%0.3f"},
};
// Worked: 20 °C in K is 20 * 1 + 273.15 = 293.15. conversion.cpp also takes a held unit's offset
// off before scaling.
constexpr TUnitDef kTemperatureUnits[] = {   // the only kind with offsets
    {"°C", 1,                    0,      "%0.1f"},
    {"°F", kFahrenheitPerKelvin, 32,     "%0.1f"},
    {"K",  1,                    273.15, "%0.2f"},
};
// A difference of temperatures: the labels, factors and formats of kind 43 without its offsets.
constexpr TUnitDef kTemperatureChangeUnits[] = {
    {"°C", 1,                    0, "%0.1f"},
    {"°F", kFahrenheitPerKelvin, 0, "%0.1f"},
    {"K",  1,                    0, "%0.2f"},
};
// One W-hr is kBtuPerHourPerW Btu, so this factor matches kind 21's Btu factor term for term.
constexpr TUnitDef kThermalCapacityUnits[] = {
    {"W-hr/m²°C", 1,                                                      0, "%0.1f"},
    {"Btu/ft²°F", kBtuPerHourPerW * kSquareFootM2 / kFahrenheitPerKelvin, 0, "%0.1f"},
};
// The factor is the reciprocal of kind 21's Btu factor, as resistance is the inverse of a
// coefficient.
constexpr TUnitDef kThermalResistanceUnits[] = {
    {"m²°C/W",        1,                                                        0, "%0.4f"},
    {"ft²·hr·°F/Btu", kFahrenheitPerKelvin / (kBtuPerHourPerW * kSquareFootM2), 0, "%0.3f"},
};
// 90 s shows as 1.50 min and 0.0250 hr.
constexpr TUnitDef kTimeUnits[] = {
    {"sec", 1,            0, "%0.0f"},
    {"min", 1.0 / 60.0,   0, "%0.2f"},
    {"hr",  1.0 / 3600.0, 0, "%0.4f"},
};
// m/s to feet per minute: 60 s per minute over metres per foot.
constexpr TUnitDef kVelocityUnits[] = {
    {"m/s", 1,             0, "%0.2f"},
    {"fpm", 60.0 / kFootM, 0, "%0.1f"},
};
// kg/m·s and N·s/m² are the same unit under two labels, hence factor 1 for both. cP is mPa·s, so
// 1000.
constexpr TUnitDef kViscosityUnits[] = {
    {"kg/m·s",     1,                                       0, "%0.6g"},
    {"N·s/m²",     1,                                       0, "%0.6g"},
    {"µPa·s",      1000000,                                 0, "%0.6g"},
    {"cP",         1000,                                    0, "%0.6g"},
    {"lbm/ft·s",   kFootM / kPoundKg,                       0, "%0.6g"},
    {"lbf·s/ft²",  kSquareFootM2 / kPoundForceN,            0, "%0.6g"},
    {"lbf·hr/ft²", kSquareFootM2 / (3600.0 * kPoundForceN), 0, "%0.6g"},
};
// Cubic factors follow from the cubed lengths, as in kCubicFootM3.
constexpr TUnitDef kVolumeUnits[] = {
    {"m³",    1,                                0, "%0.4f"},
    {"litre", 1000,                             0, "%0.2f"},
    {"cc",    1000000,                          0, "%0.0f"},
    {"ft³",   1.0 / kCubicFootM3,               0, "%0.4f"},
    {"inch³", 1.0 / (kInchM * kInchM * kInchM), 0, "%0.1f"},
};
// The reference is kl, which is one m³, so the gallon factors divide by m³ per gallon directly.
constexpr TUnitDef kFluidVolumeUnits[] = {
    {"kl",     1,                       0, "%0.3f"},
    {"litre",  1000,                    0, "%0.5g"},
    {"IP Gal", 1.0 / kImperialGallonM3, 0, "%0.5g"},
    {"US Gal", 1.0 / kUsGallonM3,       0, "%0.5g"},
};
// 1 l/s is 3600 l/hr, which is 3.6 m³/hr; usgpm divides 0.06 m³/min by m³ per US gallon.
constexpr TUnitDef kWaterFlowUnits[] = {
    {"l/s",    1,                  0, "%0.3f"},
    {"l/min",  60,                 0, "%0.2f"},
    {"dm³/hr", 3600,               0, "%0.2f"},
    {"m³/hr",  3.6,                0, "%0.2f"},
    {"m³/s",   0.001,              0, "%0.4f"},
    {"usgpm",  0.06 / kUsGallonM3, 0, "%0.1f"},
};

// Indexed directly by kind. Kind 0 has an empty unit list, so unitCount(0) is 0, which clampUnit
// treats as "pass the index through". Sharing one array gives the same units.data() for the
// grouped kinds.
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
    // Only the upper bound is tested, so 54 or 255 throws EUnitError, with the range in the
    // message.
    if (kind > kLastQuantityKind)
        throw EUnitError("Quantity kind " + std::to_string(kind) + " is out of range (0 to "
                         + std::to_string(kLastQuantityKind) + ")");
    // The row and its unit arrays are constexpr storage in this file, so the returned reference
    // stays valid for the whole run.
    return kKinds[kind];
}

int unitCount(TQuantityKind kind)
{
    // Goes through quantityKind, so it throws for the same kinds, and it gives 0 for kind 0.
    return static_cast<int>(quantityKind(kind).units.size());
}
