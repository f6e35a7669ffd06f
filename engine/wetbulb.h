#pragma once
// The thermodynamic (adiabatic-saturation) wet bulb: the balance
//     h(db, W) + (W*s - W)·h_c(t*) = h(t*, W*s),   W*s = Ws(t*) over the wick's phase,
// with the engine's own h (ASHRAE 2017 ch. 1, the balance behind eqs. 33 and 35), so that t* = db
// gives back W = Ws(db) exactly.

#include "engine/moistair.h"

namespace zervo {

// The wick side of the balance at t*; valid while p_ws(t*) < pa.
struct Wick {
    double tC;
    Phase phase;
    double ws;        // W*s, kg/kg
    double hs;        // h(t*, W*s), kJ/kg
    double hc;        // condensed water on the wick, kJ/kg
    double dWsDt;     // slope of W*s, 1/K
    double slope;     // d(hs - W*s·hc)/dt* at constant W, kJ/(kg·K), without the (W - W*s)·hc' part;
                      // NaN unless asked for
    double hcDt;
};
// False when p_ws(t*) reaches pa (t* at or above boiling): there is no saturated air there. The
// slope is for searches of t*; a given wet bulb goes without it.
enum class WickSlope { Skip, Compute };
bool wickAt(const PressureContext& ctx, double tC, Phase phase, Wick& out, WickSlope slope = WickSlope::Compute);

// W of the state at db whose wet bulb is the wick's t*: the balance solved for W. May return
// W <= -eps (no state) for a t* far below db.
double humidityFromWetBulb(const PressureContext& ctx, const AirAt& dryBulb, const Wick& wick);
// W of h(db, W) - W·hc = rhs, the form shared by the wet-bulb balance and a known enthalpy (hc = 0):
// Newton from the W without the virial terms, two or three steps.
double humidityFromBalance(double paKpa, const AirAt& dryBulb, double rhs, double hc);
struct WetBulb {
    double tC;
    Phase phase;
    bool limited;     // no root below boiling (W absurdly far above saturation): tC is that end
    bool floored;     // the root lies below the low end: tC is that end
    bool converged;
};
// The wet bulb of (db, W), whose enthalpy is hState. One value for every state, by this rule: the
// liquid wick whenever its relation has a root at or above tx (W >= W_liq(db, tx)), searched on
// [tx, tb - 1e-7]; otherwise the ice wick, on [lowEnd, tx]. Below 9.4 °C (101.325 kPa) a narrow
// band of W has roots on both branches; taking the liquid one makes the wet bulb unique and
// non-decreasing in W, with one jump up to tx. A root below lowEnd gives lowEnd, floored. tGuessC only
// speeds up Newton.
WetBulb wetBulbOf(const PressureContext& ctx, double w, double hState, double lowEndC, double tGuessC);

}  // namespace zervo
