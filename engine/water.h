#pragma once
// Pure water and its interaction with air: saturation pressure over water and ice, the second and
// third virial coefficients, and the enhancement factor of the saturation pressure in air.

#include "engine/rootfind.h"

namespace zervo {

enum class Phase { Liquid, Ice };

// A saturation pressure, its logarithm (so that inverses need no log) and its logarithmic slope.
struct SatPressure {
    double kpa;
    double lnKpa;
    double dLnDt;   // d ln ps/dT, 1/K
};

// Wagner & Pruß 1993, eq. (1) (IAPWS saturation-properties release, 1992): over liquid water.
SatPressure exactSatPressureOverWater(double tC);
// Wagner, Riethmann, Feistel & Harvey 2011; IAPWS R14-08(2011) eq. (6): sublimation over ice Ih.
SatPressure exactSatPressureOverIce(double tC);
// What the engine evaluates: ln ps and its slope from the series fitted to the two above (see
// water.cpp for the ranges and error bounds), ps from its logarithm; outside the fitted range the
// correlations themselves.
SatPressure satPressureOverWater(double tC);
SatPressure satPressureOverIce(double tC);
SatPressure satPressure(double tC, Phase phase);
// The inverse of one phase's saturation curve, °C: a series in ln ps fitted to satPressure's own
// inverse (within 6e-13 K over ice from -223 to 1 °C, over water from -5 to 250 °C); outside,
// the Magnus inverse (a few tenths of a K). A starting point as good as a root.
double satCurveInverseC(double lnPsKpa, Phase phase);

// The displayed saturation pressure: over ice below the triple point (0.01 °C), over water above.
double satPressureKpa(double tC);
// Temperature, °C, whose satPressureKpa is psKpa; Newton on ln ps. psKpa must be positive.
Root tempAtSatPressureC(double psKpa);
// As above on one phase's curve from ln ps (kPa), to within about stepK (a last Newton step that
// short leaves an error below 0.1·stepK², ln ps curving by less than 0.01/K²). From
// satCurveInverseC the first step is already that short.
Root tempAtLnSatPressureC(double lnPsKpa, Phase phase, double stepK = 1e-6);

// Virial coefficients at one temperature, with the pieces the enthalpy and its slope need.
struct Virial {
    double tK;
    double invT;     // 1/T
    double baa;      // air–air B, m³/mol: Hyland & Wexler 1983b eq. (10)
    double baw;      // air–water B, m³/mol: Harvey & Huang 2007
    double bPrime;   // water B', 1/Pa: Hyland & Wexler 1983a eq. (15)
    double cPrime;   // water C', 1/Pa²: Hyland & Wexler 1983a eq. (16)
    double daa;      // B - T·dB/dT of air–air, m³/mol
    double daw;      // B - T·dB/dT of air–water, m³/mol
    double daaDt;    // d(daa)/dT, m³/(mol·K)
    double dawDt;    // d(daw)/dT, m³/(mol·K)
    double baaDt;    // dB/dT of air–air, air–water, m³/(mol·K)
    double bawDt;
    double bPrimeDt; // 1/(Pa·K)
    double cPrimeDt; // 1/(Pa²·K)
    double e1734;    // exp(1734.29/T): the temperature term of B' and of the vapour's enthalpy
};
// Hyland & Wexler 1983a, 1983b and Harvey & Huang 2007 as above.
Virial exactVirialAt(double tC);
// The same with its exponentials and powers of T from series fitted to exactVirialAt (see
// water.cpp); outside the fitted range exactVirialAt itself.
Virial virialAt(double tC);

struct Enhancement {
    double f;
    double lnF;
    double dLnDt;   // d ln f/dT along the saturation curve, 1/K
};
// Hyland & Wexler 1983b eq. (18) as RP-1485 uses it, cut to second virial terms plus the pure-water
// third-order terms, with the Harvey–Huang air–water coefficient. f = 1 when ps >= p (boiling).
// ln f = g(f) is solved by Newton on ln f from one Halley step from f = 1: it converges like the
// plain fixed-point iteration f := exp(g(f)) to its limit, usually in one pass instead of six.
Enhancement enhancement(const Virial& vir, double paKpa, const SatPressure& ps, Phase phase);
// ln f at tC where the pure-water saturation pressure is psKpa, for starting points: the same
// formula from short series of its temperature terms and the first step alone, within 3e-9 of ln f
// up to 130 kPa and 3e-7 at 1 MPa (checked in the tests of the internals).
double roughLnEnhancement(double tC, double paKpa, double psKpa, Phase phase);

}  // namespace zervo
