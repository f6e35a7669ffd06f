#pragma once
// Physical constants and the engine's ranges, each with its source.

namespace zervo {

constexpr double kR = 8.314472;            // J/(mol·K), ASHRAE 2017 ch. 1 eq. (1) (CODATA 2006)
constexpr double kMolarMassAir = 28.966e-3;   // kg/mol, Gatley, Herrmann & Kretzschmar 2008
constexpr double kEps = 0.621945;          // Mw/Ma, ASHRAE 2017 ch. 1 eq. (20)
constexpr double kRda = 0.287042;          // kJ/(kg·K), R/Ma, ASHRAE 2017 ch. 1 eqs. (1), (26)
constexpr double kT0 = 273.15;             // K at 0 °C
constexpr double kTripleT = 273.16;        // K, ITS-90
constexpr double kTripleTC = 0.01;         // °C, where the displayed ps switches from ice to water
constexpr double kTriplePKpa = 0.611657;   // kPa, IAPWS R14-08(2011)
constexpr double kCriticalT = 647.096;     // K, Wagner & Pruß 1993
constexpr double kCriticalPKpa = 22064.0;  // kPa, Wagner & Pruß 1993
constexpr double kMolarVolumeWater = 18.05e-6;   // m³/mol: 998.2 kg/m³ at 20 °C (IAPWS-95)
constexpr double kMolarVolumeIce = 19.65e-6;     // m³/mol: 916.7 kg/m³, ice Ih at 0 °C (IAPWS 2006)

// The correlations hold from -100 to 200 °C; results outside are flagged as not to be trusted.
constexpr double kTLoC = -100.0;
constexpr double kTHiC = 200.0;
// Beyond these the formulas cannot be evaluated at all (ps over water ends at the critical point).
constexpr double kTEvalLoC = -173.15;
constexpr double kTEvalHiC = 370.0;
// Consistency tolerances: an input this close to a limit is taken at the limit, not rejected; the
// acceptance rule lets a state this close to saturation or dryness pass, so that every state the
// solvers call saturated or dry is accepted.
constexpr double kTempSlack = 1e-9;    // K: wb <= db, td <= db, td <= wb
constexpr double kRhSlack = 1e-9;      // rh within [-1e-9, 1 + 1e-9]
constexpr double kWSlack = 1e-12;      // W >= -1e-12
constexpr double kWsSlack = 1e-9;      // W <= Ws·(1 + 1e-9)
// Pressures the engine accepts, kPa: the melting point of ice (the phase switch) is searched in
// [-1, 0.01] °C, which covers up to about 14 MPa; below 1 kPa water boils below 7 °C.
constexpr double kPaMinKpa = 1.0;
constexpr double kPaMaxKpa = 10000.0;

}  // namespace zervo
