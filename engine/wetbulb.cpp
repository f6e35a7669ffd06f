#include "engine/wetbulb.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/rootfind.h"

namespace zervo {

namespace {
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
}

bool wickAt(const PressureContext& ctx, double tC, Phase phase, Wick& out, WickSlope slope)
{
    const AirAt air = airAt(tC);
    const SatInAir sat = satInAir(ctx, tC, phase, air.vir);
    const double pa = ctx.paKpa;
    if (!(sat.pwsKpa < pa))
        return false;
    out.tC = tC;
    out.phase = phase;
    out.ws = satHumidityRatio(sat.pwsKpa, pa);
    out.hs = enthalpy(air, pa, out.ws);
    out.hc = condensedEnthalpy(tC, phase);
    out.hcDt = phase == Phase::Ice ? 2.1 : 4.186;
    const double gap = pa - sat.pwsKpa;
    out.dWsDt = kEps * pa * sat.pwsKpa * sat.dLnPwsDt / (gap * gap);
    out.slope = slope == WickSlope::Compute
                    ? specificHeat(air, pa, out.ws) + (enthalpyDw(air, pa, out.ws) - out.hc) * out.dWsDt
                    : kNaN;
    return true;
}

double humidityFromWetBulb(const PressureContext& ctx, const AirAt& dryBulb, const Wick& wick)
{
    return humidityFromBalance(ctx.paKpa, dryBulb, wick.hs - wick.ws * wick.hc, wick.hc);
}

double humidityFromBalance(double pa, const AirAt& dryBulb, double rhs, double hc)
{
    // h(db, W) - W·hc = rhs, with h = h_a + W·h_v0 + x_w·(W·k1 + k2) and x_w = W/(ε + W), is
    // d + a·W + W·(W·k1 + k2)/(ε + W) = 0 (d = h_a - rhs, a = h_v0 - hc); times ε + W, which
    // changes no root other than W = -ε, it is the quadratic (a + k1)·W² + (a·ε + d + k2)·W + d·ε.
    // Without the virial terms its roots are the W of the balance, -d/a, and -ε; the virial terms
    // (a few 1e-4 of h_v0) move them only slightly, so the root is the one nearer -d/a. Both roots
    // come from the form without cancellation.
    const auto [k1, k2] = enthalpyVirialTerms(dryBulb, pa);
    const double a = dryBulb.hv0 - hc, d = dryBulb.ha - rhs;
    const double qa = a + k1, qb = a * kEps + d + k2, qc = d * kEps;
    const double disc = qb * qb - 4.0 * qa * qc;
    if (!(disc >= 0.0) || !(qa != 0.0))
        return std::numeric_limits<double>::quiet_NaN();   // no balance: the caller reports no state
    const double q = -0.5 * (qb + std::copysign(std::sqrt(disc), qb));
    if (q == 0.0)
        return 0.0;   // qb and qc are both 0
    const double large = q / qa, small = qc / q;
    const double linear = -d / a;
    return std::fabs(large - linear) < std::fabs(small - linear) ? large : small;
}

namespace {

// F(t*) = h(t*, W*s) + (W - W*s)·h_c - h(db, W): increasing in t* on each wick branch.
double balance(const Wick& wick, double w, double hState)
{
    return wick.hs + (w - wick.ws) * wick.hc - hState;
}

}  // namespace

namespace {

// The root of the balance on one wick's branch: [tx, tb - 1e-7] for the liquid, [lowEnd, tx] for
// the ice.
WetBulb wetBulbOnBranch(const PressureContext& ctx, Phase phase, double w, double hState, double lowEndC,
                        double tGuessC)
{
    const double lo = phase == Phase::Liquid ? ctx.txC : lowEndC;
    const double hi = phase == Phase::Liquid ? ctx.tbC - 1e-7 : ctx.txC;
    if (phase == Phase::Ice && lo >= hi)
        return {lo, phase, false, true, true};
    // F runs to +∞ at the boiling point, where W*s does, and next to that pole Newton's step
    // F/F' is as short as the distance to it. G = F·ε/(ε + W*s) = F·(pa - p_ws)/pa has the same roots
    // and signs without the pole: finite at boiling, so a Newton step from there leads away from it.
    auto fn = [&](double t) -> std::pair<double, double> {
        Wick wick;
        if (!wickAt(ctx, t, phase, wick))
            return {kInf, 0.0};   // at or above boiling: no saturated air there
        const double f = balance(wick, w, hState);
        const double df = wick.slope + (w - wick.ws) * wick.hcDt;
        const double s = kEps / (kEps + wick.ws);
        return {f * s, df * s - f * s * wick.dWsDt / (kEps + wick.ws)};
    };
    // Ends: W*s and the enthalpies are computed the same way for the state and for its wet bulb, so
    // a saturated state's F at t* = db is round-off; 1e-9 kJ/kg is far below any real wet-bulb gap.
    // The slope is exact, so Newton is quadratic; F curves like W*s, by about 0.04/K, so a last
    // step of 1e-5 K leaves an error near 4e-12 K. Next to boiling W*s steepens by pa/(pa - p_ws)
    // (a hundredfold when pv is 99 % of pa), and the step must shrink by as much.
    // A liquid wick within a few K of 0 °C also asks for more: the condensed water's enthalpy
    // 4.186·t* is near zero there, and a state solved back from wet bulb and enthalpy divides by it.
    // The residual a converged iterate may keep is its slope times that step: below 4e-7 of the
    // state's enthalpy even next to boiling.
    const double pv = moleFractionWater(w) * ctx.paKpa;
    const double steepening = pv > 0.0 && pv < ctx.paKpa ? ctx.paKpa / (ctx.paKpa - pv) : 1.0;
    const double nearZero = phase == Phase::Liquid ? std::clamp(tGuessC / 5.0, 1e-3, 1.0) : 1.0;
    const Root r = findRootIncreasing(fn, lo, hi, tGuessC,
                                      {1e-5 * nearZero / steepening, 1e-6 * (1.0 + std::fabs(hState)), 1e-9});
    switch (r.outcome) {
    case RootOutcome::Found:
        return {r.x, phase, false, false, true};
    case RootOutcome::NotConverged:
        return {r.x, phase, false, false, false};
    case RootOutcome::BelowRange:
        return {lo, phase, false, true, true};
    case RootOutcome::AboveRange:
        return {hi, phase, phase == Phase::Liquid, false, true};
    }
    return {r.x, phase, false, false, false};
}

}  // namespace

WetBulb wetBulbOf(const PressureContext& ctx, double w, double hState, double lowEndC, double tGuessC)
{
    // The liquid branch at tx decides: F_liquid(tx) <= 0 means its root is at or above tx.
    const SaturatedAtTx sat = liquidSaturatedAtTx(ctx);
    const double atTx = sat.hs + (w - sat.ws) * condensedEnthalpy(ctx.txC, Phase::Liquid) - hState;
    if (atTx == 0.0)
        return {ctx.txC, Phase::Liquid, false, false, true};
    const Phase phase = atTx < 0.0 ? Phase::Liquid : Phase::Ice;
    const WetBulb wb = wetBulbOnBranch(ctx, phase, w, hState, lowEndC, tGuessC);
    // The decision reads the context's series, within 1e-7 kJ/kg of the branch's own value at tx:
    // a state that close to the jump may find its root just across tx, on the other branch.
    if (phase == Phase::Liquid && wb.floored)
        return wetBulbOnBranch(ctx, Phase::Ice, w, hState, lowEndC, ctx.txC);
    if (phase == Phase::Ice && wb.tC == ctx.txC && !wb.floored)
        return wetBulbOnBranch(ctx, Phase::Liquid, w, hState, lowEndC, ctx.txC);
    return wb;
}

}  // namespace zervo
