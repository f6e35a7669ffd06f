#pragma once
// The definitions every factor of the unit catalogue is built from, in SI units: each is exact by
// its definition, so a factor written as an expression of them is as exact as a double can hold.

// International yard and pound (1959).
inline constexpr double kFootM = 0.3048;
inline constexpr double kInchM = 0.0254;
inline constexpr double kPoundKg = 0.45359237;
inline constexpr double kGrainsPerPound = 7000.0;

// Standard acceleration of gravity (3rd CGPM, 1901): turns a pound-force and a column of liquid
// into a force and a pressure.
inline constexpr double kGravityMs2 = 9.80665;
inline constexpr double kPoundForceN = kPoundKg * kGravityMs2;

// International Table British thermal unit and calorie (1956), the ones engineering tables use.
inline constexpr double kBtuJ = 1055.05585262;
inline constexpr double kCalorieJ = 4.1868;

// A difference of 1 K is 1.8 °F.
inline constexpr double kFahrenheitPerKelvin = 1.8;

// Standard atmosphere (ISO 2533): the barometric pressure at sea level.
inline constexpr double kStandardAtmosphereKpa = 101.325;

// Conventional inch of mercury (mercury at 0 °C under standard gravity), as barometers read it.
inline constexpr double kInchHgKpa = 3.386389;

// Conventional water column: 1000 kg/m³ under standard gravity, so that 1 m of water is
// 9.80665 kPa and 1 inch 249.08891 Pa. Water at 4 °C (999.972 kg/m³) would differ by 28 ppm;
// the catalogue's water columns have always been this conventional one.
inline constexpr double kWaterColumnDensityKgM3 = 1000.0;

// US liquid gallon (231 in³) and imperial gallon (4.54609 litres).
inline constexpr double kUsGallonM3 = 231.0 * kInchM * kInchM * kInchM;
inline constexpr double kImperialGallonM3 = 4.54609e-3;

// Mechanical horsepower: 550 ft·lbf/s.
inline constexpr double kHorsepowerW = 550.0 * kFootM * kPoundForceN;

// A ton of refrigeration: 12,000 Btu/hr.
inline constexpr double kRefrigerationTonBtuPerHour = 12000.0;
