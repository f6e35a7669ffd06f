#include "engine/guesses.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/moistair.h"

namespace zervo {

namespace {

// Alduchov & Eskridge 1996: ps = c·exp(a·t/(t + b)), kPa, over water (AERK) and ice (AERKi).
struct Magnus {
    double a, b, c, lnC;
};
constexpr Magnus kMagnusWater{17.625, 243.04, 0.61094, -0.49275652430511296};
constexpr Magnus kMagnusIce{22.587, 273.86, 0.61121, -0.49231468000712564};
const Magnus& magnus(Phase phase) { return phase == Phase::Ice ? kMagnusIce : kMagnusWater; }

// A few clamped Newton passes on a model, for a starting point: stops once a step is below
// stepK. Where the model has no value (fn returns a non-finite F) the point moves halfway to lo.
template <class Fn>
double roughNewtonC(Fn&& fn, double t, double lo, double hi, double stepK, int passes)
{
    for (int i = 0; i < passes; ++i) {
        const auto [g, slope] = fn(t);
        if (!std::isfinite(g)) {
            t = 0.5 * (t + lo);
            continue;
        }
        const double next = std::clamp(t - g / slope, lo, hi);
        const bool small = std::fabs(next - t) < stepK;
        t = next;
        if (small)
            break;
    }
    return t;
}

}  // namespace

double magnusLnPsKpa(double tC, Phase phase, double& slope)
{
    const Magnus& m = magnus(phase);
    const double d = 1.0 / (tC + m.b);
    slope = m.a * m.b * d * d;
    return m.lnC + m.a * tC * d;
}

double magnusGuessC(double psKpa, Phase phase) { return magnusGuessFromLnC(std::log(psKpa), phase); }

double magnusGuessFromLnC(double lnPsKpa, Phase phase)
{
    const Magnus& m = magnus(phase);
    const double l = lnPsKpa - m.lnC;
    const double t = m.b * l / (m.a - l);
    return phase == Phase::Ice ? t : std::min(t, kTEvalHiC);
}

double wetBulbGuessC(const PressureContext& ctx, double dbC, double w, double tdC)
{
    if (!(w > 0.0) || !(tdC < dbC))
        return dbC;   // dry or saturated: Newton from db converges from above (F is convex)
    const double pa = ctx.paKpa;
    const double pv = moleFractionWater(w) * pa;
    // Each pass costs one exponential; within about 0.01 K of the wet bulb, so Newton on the real
    // balance needs one or two steps. The passes stop after a step below 0.01 K: Newton is
    // quadratic, so what is left of the model's own root (about 1e-5 K) is far below the model's
    // error.
    double slope = 0.0;
    const bool iceDew = tdC < ctx.txC;
    const double atDew = magnusLnPsKpa(tdC, iceDew ? Phase::Ice : Phase::Liquid, slope);
    // Start from the balance with W*s linear in t* around td (Clausius–Clapeyron slope there).
    const double tK = tdC + kT0;
    const double dWs = w * (kEps + w) / kEps * pa / (pa - pv) * (iceDew ? 6140.0 : 5420.0) / (tK * tK);
    const double latent = iceDew ? 2834.0 : kApproxHfg - 2.37 * tdC;
    const double cp = approxHumidHeat(w);
    double t = (dWs * latent * tdC + cp * dbC) / (dWs * latent + cp);
    const double hgDry = approxVapourEnthalpy(dbC);
    auto balance = [&](double tC) -> std::pair<double, double> {
        const bool ice = tC < ctx.txC;
        const double p = pv * std::exp(magnusLnPsKpa(tC, ice ? Phase::Ice : Phase::Liquid, slope) - atDew);
        if (!(p < 0.999 * pa))
            return {HUGE_VAL, 0.0};
        const double ws = kEps * p / (pa - p);
        const double dws = ws * pa / (pa - p) * slope;
        const double hc = condensedEnthalpy(tC, ice ? Phase::Ice : Phase::Liquid), hcDt = ice ? 2.1 : 4.186;
        const double hg = approxVapourEnthalpy(tC);
        // Its sign is that of the dry-bulb side's excess: decreasing in t*.
        const double g = kApproxCpAir * (dbC - tC) + w * (hgDry - hc) - ws * (hg - hc);
        const double dg = -kApproxCpAir - w * hcDt - dws * (hg - hc) - ws * (kApproxCpVapour - hcDt);
        return {g, dg};
    };
    return roughNewtonC(balance, t, tdC, dbC, 0.01, 6);
}

double enthalpyRhGuessC(double paKpa, double ha, double rh)
{
    const double pvTop = paKpa * (1.0 - 1e-9);
    // Newton on a convex function from above, each step one exponential.
    auto model = [&](double t) -> std::pair<double, double> {
        double lnSlope = 0.0;
        const double pv = rh * 1.0045 * std::exp(magnusLnPsKpa(t, t < 0.0 ? Phase::Ice : Phase::Liquid, lnSlope));
        if (!(pv < pvTop))
            return {HUGE_VAL, 0.0};
        const double w = kEps * pv / (paKpa - pv);
        const double dw = kEps * paKpa * pv / ((paKpa - pv) * (paKpa - pv)) * lnSlope;
        return {approxEnthalpy(t, w) - ha, approxHumidHeat(w) + approxVapourEnthalpy(t) * dw};
    };
    return roughNewtonC(model, std::clamp(ha / kApproxCpAir, kTLoC, kTHiC), kTLoC, kTHiC, 1e-3, 12);
}

double dryAirSpanK(double wbC, double wsAtWb, double hcAtWb)
{
    return wsAtWb * (approxVapourEnthalpy(wbC) - hcAtWb) / kApproxCpAir;
}

double wetBulbLineRhRiseK(double spanK, double alpha, double rh)
{
    const double lnRh = std::log(rh);
    double x = 0.0;
    for (int i = 0; i < 8; ++i) {
        const double g = std::log1p(-x / spanK) - alpha * x - lnRh;
        const double next = x - g / (-1.0 / (spanK - x) - alpha);
        x = std::clamp(next, 0.0, spanK * 0.999999);
    }
    return x;
}

double wetBulbLineDensityGuessC(double paKpa, double wbC, double wsAtWb, double spanK, double ro, double topC)
{
    // T = pa·(1 + W)/(R_da·ρ·(1 + W/ε)): W moves T only a little, so a few passes settle it.
    double t = wbC;
    for (int i = 0; i < 6; ++i) {
        const double w = std::max(wsAtWb * (1.0 - (t - wbC) / spanK), 0.0);
        t = std::clamp(paKpa * (1.0 + w) / (kRda * ro * (1.0 + w / kEps)) - kT0, wbC, topC);
    }
    return t;
}

}  // namespace zervo
