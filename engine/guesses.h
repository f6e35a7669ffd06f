#pragma once
// Starting points for the engine's root searches: cheap closed forms good to a few hundredths of a
// K or better, so that Newton on the exact functions needs one to three steps. None of these is a
// result; each names its source.

#include "engine/water.h"

namespace zervo {

struct PressureContext;

// ASHRAE Handbook - Fundamentals 2017, ch. 1, eq. (32): the ideal-gas enthalpy with constant heats.
constexpr double kApproxCpAir = 1.006;      // kJ/(kg·K)
constexpr double kApproxCpVapour = 1.86;    // kJ/(kg·K)
constexpr double kApproxHfg = 2501.0;       // kJ/kg at 0 °C
inline double approxVapourEnthalpy(double tC) { return kApproxHfg + kApproxCpVapour * tC; }
inline double approxEnthalpy(double tC, double w) { return kApproxCpAir * tC + w * approxVapourEnthalpy(tC); }
inline double approxHumidHeat(double w) { return kApproxCpAir + kApproxCpVapour * w; }
// Eq. (32) solved for t.
inline double approxDryBulbFromEnthalpyC(double h, double w) { return (h - kApproxHfg * w) / approxHumidHeat(w); }

// Magnus forms (Alduchov & Eskridge 1996, their AERK and AERKi): ln ps in kPa and its slope in 1/K,
// within a few tenths of a K of the saturation curves from -80 to 100 °C.
double magnusLnPsKpa(double tC, Phase phase, double& slope);
// Their inverse: the temperature whose Magnus ps is psKpa, or whose ln ps (kPa) is lnPsKpa.
double magnusGuessC(double psKpa, Phase phase);
double magnusGuessFromLnC(double lnPsKpa, Phase phase);

// The wet bulb of (db, W) from the dew point (or an estimate of it): the balance with eq. (32)
// enthalpies and p_ws carried from td along a Magnus curve, within about 0.01 K of the wet bulb.
double wetBulbGuessC(const PressureContext& ctx, double dbC, double w, double tdC);

// The dry bulb of air at enthalpy ha and relative humidity rh (rh > 0): eq. (32) with a Magnus p_ws
// enhanced by a typical 1.0045, within a few hundredths of a K.
double enthalpyRhGuessC(double paKpa, double ha, double rh);

// How far above the wet bulb its line reaches dry air: W*s·(h_g - h_c)/cp with eq. (32) heats.
double dryAirSpanK(double wbC, double wsAtWb, double hcAtWb);

// Where the wet-bulb line from (wb, W*s) reaches rh: W falls linearly to 0 over the span, ln Ws
// rises with slope alpha (1/K); returns the rise above wb, K.
double wetBulbLineRhRiseK(double spanK, double alpha, double rh);

// Where the wet-bulb line reaches density ro: the ideal-gas density along a straight line from
// (wb, W*s) to (wb + span, 0), clamped to [wb, top].
double wetBulbLineDensityGuessC(double paKpa, double wbC, double wsAtWb, double spanK, double ro, double topC);

}  // namespace zervo
