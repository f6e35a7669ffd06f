#include "engine/moistair.h"

#include <algorithm>
#include <cmath>

#include "engine/chebyshev.h"
#include "engine/fittables.h"
#include "engine/guesses.h"

namespace zervo {

namespace {
constexpr double kVapourDeparture = -1.178084e-3;   // -(R/Mw)·0.147184e-8·1734.29, kJ/(kg·kPa)
}  // namespace

// Where f·ps over water meets f·ps over ice: Newton on the difference of the logarithms, whose
// slope is that of ln ps_water - ln ps_ice (about -0.0097/K; the f terms change it by 1e-4).
double meltingPointC(double paKpa)
{
    constexpr double lo = -1.0, hi = kTripleTC;
    // ln p_ws over ice less that over water: increasing in t, zero at the melting point.
    auto gap = [paKpa](double t) -> std::pair<double, double> {
        const Virial vir = virialAt(t);
        const SatPressure w = satPressureOverWater(t), i = satPressureOverIce(t);
        const Enhancement fw = enhancement(vir, paKpa, w, Phase::Liquid);
        const Enhancement fi = enhancement(vir, paKpa, i, Phase::Ice);
        return {i.lnKpa + fi.lnF - w.lnKpa - fw.lnF, i.dLnDt + fi.dLnDt - w.dLnDt - fw.dLnDt};
    };
    if (gap(hi).first <= 0.0)
        return hi;   // f is 1 on both curves (pa below the triple point): the curves meet at 0.01 °C
    // The melting curve falls 0.073 K/MPa through 0.0027 °C at 101.325 kPa. Round-off in the gap
    // (a few 1e-15, from f and the ice curve) moves t by up to 1e-12 K, so stop above that; a switch
    // point off by 1e-11 K makes p_ws jump by 1e-13 of itself.
    const double guess = std::clamp(0.0027 - 7.3e-5 * (paKpa - 101.325), lo, hi);
    return findRootIncreasing(gap, lo, hi, guess, {1e-11, 1e-12, 1e-14}).x;
}

PressureContext exactPressureContext(double paKpa)
{
    PressureContext c;
    c.paKpa = paKpa;
    c.tbC = tempAtSatPressureC(paKpa).x;   // above 7 °C for pa >= 1 kPa: on the water curve
    c.txC = meltingPointC(paKpa);
    c.pwsAtTx = satInAir(c, c.txC, Phase::Liquid, virialAt(c.txC)).pwsKpa;
    c.hsLiquidAtTx = enthalpy(airAt(c.txC), paKpa, satHumidityRatio(c.pwsAtTx, paKpa));
    return c;
}

namespace {

// The context's pressure-dependent values as Chebyshev series, fitted once to the exact ones over
// the whole accepted range, 1 to 10000 kPa. In ln p: the enhancement factor depends on ps/p, so
// the values change fastest at the lowest pressures; 16 pieces of 12 terms each cost a fifth of one
// series of 40. The melting point is nearly linear in p itself, and there a short series in p
// reaches the solver's own noise (1e-12 K).
struct ContextFits {
    Chebyshev<8> meltingPointC;   // in p
    // In ln p: the boiling point, p_ws at tx, and h_s at tx times (p - p_ws at tx), which takes
    // out its pole at p = p_ws.
    PiecewiseChebyshev<12, 3> inLnP;
};

const ContextFits& contextFits()
{
    static const ContextFits fits = [] {
        ContextFits f;
        if (const FitTables* t = fitTables()) {
            f.meltingPointC = t->meltingPoint.front();
            f.inLnP = PiecewiseChebyshev<12, 3>::of(t->context, std::log(kPaMinKpa), std::log(kPaMaxKpa));
            return f;
        }
        f.meltingPointC = Chebyshev<8>::fit(meltingPointC, kPaMinKpa, kPaMaxKpa);
        f.inLnP = PiecewiseChebyshev<12, 3>::fit(
            [](double lnP) -> std::array<double, 3> {
                const PressureContext c = exactPressureContext(std::exp(lnP));
                return {c.tbC, c.pwsAtTx, c.hsLiquidAtTx * (c.paKpa - c.pwsAtTx)};
            },
            std::log(kPaMinKpa), std::log(kPaMaxKpa), 16);
        return f;
    }();
    return fits;
}

}  // namespace

PressureContext pressureContext(double paKpa)
{
    const ContextFits& fits = contextFits();
    const auto [tb, pws, hsTimesGap] = fits.inLnP.all(std::log(paKpa));
    PressureContext c;
    c.paKpa = paKpa;
    c.txC = fits.meltingPointC(paKpa);
    c.tbC = tb;
    c.pwsAtTx = pws;
    c.hsLiquidAtTx = hsTimesGap / (paKpa - c.pwsAtTx);
    return c;
}

SaturatedAtTx liquidSaturatedAtTx(const PressureContext& ctx)
{
    return {satHumidityRatio(ctx.pwsAtTx, ctx.paKpa), ctx.hsLiquidAtTx};
}

Phase stablePhase(const PressureContext& ctx, double tC)
{
    return tC < ctx.txC ? Phase::Ice : Phase::Liquid;
}

SatInAir satInAir(const PressureContext& ctx, double tC, Phase phase, const Virial& vir)
{
    const SatPressure s = satPressure(tC, phase);
    const Enhancement e = enhancement(vir, ctx.paKpa, s, phase);
    return {tC, phase, s.kpa, e.f, e.f * s.kpa, s.lnKpa + e.lnF, e.lnF, s.dLnDt, s.dLnDt + e.dLnDt};
}

SatInAir satInAir(const PressureContext& ctx, double tC)
{
    return satInAir(ctx, tC, stablePhase(ctx, tC), virialAt(tC));
}

Root tempAtPws(const PressureContext& ctx, double pwsKpa, double loC, const SatInAir* near)
{
    if (pwsKpa >= ctx.paKpa) {   // at and above boiling f = 1: the plain ps curve
        const Root t = tempAtSatPressureC(pwsKpa);
        return {std::max(t.x, ctx.tbC), t.outcome};
    }
    const Phase phase = pwsKpa < ctx.pwsAtTx ? Phase::Ice : Phase::Liquid;
    const double lo = phase == Phase::Ice ? loC : ctx.txC;
    const double hi = phase == Phase::Ice ? ctx.txC : ctx.tbC;
    if (!(lo < hi))
        return {lo, RootOutcome::BelowRange};
    // The ps curve's fitted inverse at an estimate of f, improved by ln f estimated at the point
    // found (roughLnEnhancement, from ps there = p_ws/f): each pass shrinks the error in t by the
    // ratio of the slopes of ln f and ln ps, below 1e-3. f carried from near along its slope puts t
    // within a few thousandths of a K, and one pass within 1e-5 K; a typical f, within 0.03 K,
    // takes two. Then Newton on ln p_ws, with the exact f, stops after one step.
    const double target = std::log(pwsKpa);
    double lnF = 0.00449;   // a typical f of 1.0045
    int passes = 2;
    if (near != nullptr) {
        // The Magnus guess is within a few tenths of a K: good enough to carry f along its slope.
        const double lnfSlope = near->dLnPwsDt - near->dLnPsDt;
        lnF = near->lnF + std::clamp(lnfSlope * (magnusGuessFromLnC(target, phase) - near->tC), -0.01, 0.01);
        passes = 1;
    }
    double t = std::clamp(satCurveInverseC(target - lnF, phase), lo, hi);
    for (int pass = 0; pass < passes; ++pass) {
        // ps = p_ws·e^(-ln f), to first order: its error of ln f²/2 moves ln f by less than 1e-9.
        lnF = roughLnEnhancement(t, ctx.paKpa, pwsKpa * (1.0 - lnF), phase);
        t = std::clamp(satCurveInverseC(target - lnF, phase), lo, hi);
    }
    auto fn = [&](double tC) -> std::pair<double, double> {
        const SatInAir s = satInAir(ctx, tC, phase, virialAt(tC));
        return {s.lnPws - target, s.dLnPwsDt};
    };
    // ln p_ws curves by about 0.007/K², so a step of 1e-5 K leaves an error below 1e-12 K; its
    // slope is below 0.2/K, so the residual of a converged iterate is below 2e-6.
    return findRootIncreasing(fn, lo, hi, t, {1e-5, 1e-5, 1e-13});
}

AirAt airAt(double tC)
{
    AirAt a;
    a.tC = tC;
    a.vir = virialAt(tC);
    // Cubics fitted over -65...100 °C (max error 6e-4 and 4e-3 kJ/kg).
    a.ha = tC * (1.005766 + tC * (7.5213e-6 + tC * 1.32205e-7));
    a.haDt = 1.005766 + tC * (2.0 * 7.5213e-6 + tC * 3.0 * 1.32205e-7);
    a.hv0 = 2501.1993 + tC * (1.859287 + tC * (9.23492e-5 + tC * 3.7962e-7));
    a.hv0Dt = 1.859287 + tC * (2.0 * 9.23492e-5 + tC * 3.0 * 3.7962e-7);
    return a;
}

EnthalpyVirialTerms enthalpyVirialTerms(const AirAt& air, double paKpa)
{
    return {kVapourDeparture * paKpa * air.vir.e1734, paKpa * (2.0 * air.vir.daw - air.vir.daa) / kMolarMassAir};
}

double enthalpy(const AirAt& air, double paKpa, double w)
{
    const auto [k1, k2] = enthalpyVirialTerms(air, paKpa);
    return air.ha + w * air.hv0 + moleFractionWater(w) * (w * k1 + k2);
}

double enthalpyDw(const AirAt& air, double paKpa, double w)
{
    const double xw = moleFractionWater(w);
    const double dxw = kEps / ((kEps + w) * (kEps + w));
    const auto [k1, k2] = enthalpyVirialTerms(air, paKpa);
    return air.hv0 + k1 * (xw + w * dxw) + k2 * dxw;
}

double specificHeat(const AirAt& air, double paKpa, double w)
{
    const double xw = moleFractionWater(w);
    const double tK = air.vir.tK;
    const double hvrDt = kVapourDeparture * xw * paKpa * air.vir.e1734 * (-1734.29 / (tK * tK));
    const double hmDt = paKpa * xw * (2.0 * air.vir.dawDt - air.vir.daaDt) / kMolarMassAir;
    return air.haDt + w * (air.hv0Dt + hvrDt) + hmDt;
}

double compressibility(const Virial& vir, double paKpa, double w)
{
    const double xw = moleFractionWater(w), xa = 1.0 - xw;
    const double rt = kR * vir.tK;
    const double bww = rt * vir.bPrime;
    const double bm = xa * xa * vir.baa + 2.0 * xa * xw * vir.baw + xw * xw * bww;
    return 1.0 + bm * paKpa * 1000.0 / rt;
}

double specificVolume(const Virial& vir, double paKpa, double w)
{
    return kRda * vir.tK / paKpa * (1.0 + w / kEps) * compressibility(vir, paKpa, w);
}

double specificVolumeDt(const Virial& vir, double paKpa, double w)
{
    // v = R_da/pa·(1 + W/ε)·(T + B_m·p/R), so dv/dT = R_da/pa·(1 + W/ε)·(1 + p/R·dB_m/dT), with
    // B_ww = RT·B' and so dB_ww/dT = R·(B' + T·dB'/dT).
    const double xw = moleFractionWater(w), xa = 1.0 - xw;
    const double bwwDt = kR * (vir.bPrime + vir.tK * vir.bPrimeDt);
    const double bmDt = xa * xa * vir.baaDt + 2.0 * xa * xw * vir.bawDt + xw * xw * bwwDt;
    return kRda / paKpa * (1.0 + w / kEps) * (1.0 + bmDt * paKpa * 1000.0 / kR);
}

// h is nearly linear in db (curvature about 1e-4 of cp), so a step of 1e-6 K leaves an error near
// 1e-16 K.
Root dryBulbFromEnthalpy(double pa, double w, double h, double lo, double hi)
{
    const double guess = approxDryBulbFromEnthalpyC(h, w);
    auto fn = [&](double t) -> std::pair<double, double> {
        const AirAt air = airAt(t);
        return {enthalpy(air, pa, w) - h, specificHeat(air, pa, w)};
    };
    // A converged iterate's residual is its step times cp.
    const double tol = 1e-10 * (1.0 + std::fabs(h));
    return findRootIncreasing(fn, lo, hi, std::isfinite(guess) ? guess : 0.5 * (lo + hi),
                              {1e-6, 1e-5 * approxHumidHeat(std::fabs(w)) + tol, tol});
}

// v is nearly linear in db (the virial terms curve it by under 1e-5 of its slope per K), so a step
// of 1e-6 K leaves an error far below 1e-15 K; the ideal-gas start is within a few hundredths of a K.
Root dryBulbFromVolume(double pa, double w, double v, double lo, double hi)
{
    const double guess = v * pa / (kRda * (1.0 + w / kEps)) - kT0;
    auto fn = [&](double t) -> std::pair<double, double> {
        const Virial vir = virialAt(t);
        return {specificVolume(vir, pa, w) - v, specificVolumeDt(vir, pa, w)};
    };
    // A converged iterate's residual is its step times the slope, about R_da/pa·(1 + W/ε).
    const double slope = kRda / pa * (1.0 + std::fabs(w) / kEps);
    const double tol = 1e-14 * std::fabs(v);
    return findRootIncreasing(fn, lo, hi, std::isfinite(guess) ? guess : 0.5 * (lo + hi),
                              {1e-6, 1e-5 * slope + tol, tol});
}

void addAirFits(FitTables& tables)
{
    tables.meltingPoint = std::span<const Chebyshev<8>>(&contextFits().meltingPointC, 1);
    tables.context = contextFits().inLnP.pieces();
}

}  // namespace zervo
