#include "engine/water.h"

#include <algorithm>
#include <cmath>

#include "engine/chebyshev.h"
#include "engine/constants.h"
#include "engine/fittables.h"
#include "engine/guesses.h"

namespace zervo {

namespace {
const double kLnCriticalP = std::log(kCriticalPKpa);
const double kLnTripleP = std::log(kTriplePKpa);
}  // namespace

SatPressure exactSatPressureOverWater(double tC)
{
    constexpr double a1 = -7.85951783, a2 = 1.84408259, a3 = -11.7866497;
    constexpr double a4 = 22.6807411, a5 = -15.9618719, a6 = 1.80122502;
    const double tK = tC + kT0;
    const double th = 1.0 - tK / kCriticalT;
    const double s = std::sqrt(th);
    const double th2 = th * th, th3 = th2 * th, th6 = th3 * th3;
    const double sum = th * (a1 + a2 * s) + th3 * (a3 + a4 * s + a5 * th + a6 * th3 * th * s);
    const double dSum = a1 + 1.5 * a2 * s + th2 * (3.0 * a3 + 3.5 * a4 * s + 4.0 * a5 * th)
                        + 7.5 * a6 * th6 * s;
    const double ratio = kCriticalT / tK;
    const double lnRatio = ratio * sum;
    return {kCriticalPKpa * std::exp(lnRatio), kLnCriticalP + lnRatio, -(lnRatio + dSum) / tK};
}

SatPressure exactSatPressureOverIce(double tC)
{
    constexpr double a1 = -21.2144006, a2 = 27.3203819, a3 = -6.10598130;
    constexpr double b1 = 0.00333333333, b2 = 1.20666667, b3 = 1.70333333;
    const double phi = (tC + kT0) / kTripleT;
    const double lnPhi = std::log(phi);
    const double t1 = a1 * std::exp(b1 * lnPhi), t2 = a2 * std::exp(b2 * lnPhi),
                 t3 = a3 * std::exp(b3 * lnPhi);
    const double lnRatio = (t1 + t2 + t3) / phi;
    const double dLn = ((b1 - 1.0) * t1 + (b2 - 1.0) * t2 + (b3 - 1.0) * t3) / (phi * phi * kTripleT);
    return {kTriplePKpa * std::exp(lnRatio), kLnTripleP + lnRatio, dLn};
}

namespace {

// The saturation curves as series in T, fitted once: piecewise Chebyshev of ln ps and its slope,
// 12 terms on 120 pieces of about 4 K from -223.15 to 250 °C, within 2.5e-15 of max(10, |ln ps|)
// and 3e-14 of the slope (checked against the correlations in the tests of the internals). In °C,
// not in kelvin or 1/T: a temperature near 0 °C carries far finer steps than T = t + 273.15, whose
// rounding (6e-14 K) would move ln ps by 4e-15, and the enthalpy balance of a wet bulb near 0 °C
// divides that by the condensed water's small enthalpy. The searches of the curves reach 50 K
// beyond the range of -100 to 200 °C (a bracket's ends). Above 250 °C the water curve nears the
// critical point, where ln ps has a square-root branch point; there, and below, the correlations
// themselves.
constexpr double kSatFitLoC = kTEvalLoC - 50.0;
constexpr double kSatFitHiC = kTHiC + 50.0;
using SatSeries = PiecewiseChebyshev<12, 2>;

struct SatFits {
    SatSeries water, ice;
};

std::array<double, 2> lnAndSlope(const SatPressure& s) { return {s.lnKpa, s.dLnDt}; }

const SatFits& satFits()
{
    static const SatFits fits = [] {
        if (const FitTables* t = fitTables())
            return SatFits{SatSeries::of(t->satWater, kSatFitLoC, kSatFitHiC), SatSeries::of(t->satIce, kSatFitLoC, kSatFitHiC)};
        return SatFits{
            SatSeries::fit([](double t) { return lnAndSlope(exactSatPressureOverWater(t)); }, kSatFitLoC, kSatFitHiC, 120),
            SatSeries::fit([](double t) { return lnAndSlope(exactSatPressureOverIce(t)); }, kSatFitLoC, kSatFitHiC, 120)};
    }();
    return fits;
}

SatPressure fromSeries(const SatSeries& series, double tC)
{
    const auto [ln, slope] = series.all(tC);
    return {std::exp(ln), ln, slope};
}

// Newton on ln ps from tGuessC, to within about stepK.
Root searchSatCurve(double target, Phase phase, double tGuessC, double stepK)
{
    // Newton on ln ps: quadratic; ln ps curves by about 0.007/K², so the error after a step of
    // 1e-6 K is below 1e-14 K; its slope is below 0.2/K.
    auto fn = [&](double tC) -> std::pair<double, double> {
        const SatPressure s = satPressure(tC, phase);
        return {s.lnKpa - target, s.dLnDt};
    };
    return findRootIncreasing(fn, kSatFitLoC, kTEvalHiC, tGuessC, {stepK, stepK, 1e-14});
}

// The inverses of the fitted curves as series in ln ps, fitted once to their Newton roots: over ice
// from -223.15 to 1 °C (about 100 units of ln ps), over water from -5 to 250 °C, 12 terms on
// pieces of about one unit and a tenth of one, within 6e-13 K.
using InverseSeries = PiecewiseChebyshev<12>;
struct InverseFits {
    InverseSeries water, ice;
};

InverseSeries fitInverse(Phase phase, double loC, double hiC, std::size_t pieces, std::span<const InverseSeries::Piece> built)
{
    const double lo = satPressure(loC, phase).lnKpa, hi = satPressure(hiC, phase).lnKpa;
    if (!built.empty())
        return InverseSeries::of(built, lo, hi);
    return InverseSeries::fit(
        [phase](double lnPs) { return searchSatCurve(lnPs, phase, magnusGuessFromLnC(lnPs, phase), 1e-9).x; }, lo, hi,
        pieces);
}

const InverseFits& inverseFits()
{
    static const InverseFits fits = [] {
        const FitTables* t = fitTables();
        return InverseFits{fitInverse(Phase::Liquid, -5.0, kSatFitHiC, 90, t ? t->inverseWater : std::span<const InverseSeries::Piece>()),
                           fitInverse(Phase::Ice, kSatFitLoC, 1.0, 100, t ? t->inverseIce : std::span<const InverseSeries::Piece>())};
    }();
    return fits;
}

}  // namespace

SatPressure satPressureOverWater(double tC)
{
    const SatSeries& s = satFits().water;
    return s.covers(tC) ? fromSeries(s, tC) : exactSatPressureOverWater(tC);
}

SatPressure satPressureOverIce(double tC)
{
    const SatSeries& s = satFits().ice;
    return s.covers(tC) ? fromSeries(s, tC) : exactSatPressureOverIce(tC);
}

SatPressure satPressure(double tC, Phase phase)
{
    return phase == Phase::Ice ? satPressureOverIce(tC) : satPressureOverWater(tC);
}

double satPressureKpa(double tC)
{
    return (tC < kTripleTC ? satPressureOverIce(tC) : satPressureOverWater(tC)).kpa;
}

double satCurveInverseC(double lnPsKpa, Phase phase)
{
    const InverseSeries& s = phase == Phase::Ice ? inverseFits().ice : inverseFits().water;
    return s.covers(lnPsKpa) ? s(lnPsKpa) : magnusGuessFromLnC(lnPsKpa, phase);
}

Root tempAtLnSatPressureC(double target, Phase phase, double stepK)
{
    return searchSatCurve(target, phase, satCurveInverseC(target, phase), stepK);
}

Root tempAtSatPressureC(double psKpa)
{
    // The curves meet at the triple point to within round-off; a ps between them is the triple point.
    const double atTripleIce = kTriplePKpa;
    static const double atTripleWater = satPressureOverWater(kTripleTC).kpa;
    if (psKpa < std::min(atTripleIce, atTripleWater)) {
        Root r = tempAtLnSatPressureC(std::log(psKpa), Phase::Ice);
        r.x = std::min(r.x, kTripleTC);
        return r;
    }
    if (psKpa < std::max(atTripleIce, atTripleWater))
        return {kTripleTC, RootOutcome::Found};
    Root r = tempAtLnSatPressureC(std::log(psKpa), Phase::Liquid);
    r.x = std::max(r.x, kTripleTC);
    return r;
}

namespace {

// The terms of the virial coefficients that cost exponentials and logarithms.
struct VirialTerms {
    double baw, daw, dawDt;   // air–water B, B - T·dB/dT and its slope
    double e1734, e3645;      // exp(1734.29/T), exp(3645.09/T)
};

VirialTerms exactVirialTerms(double tC)
{
    const double tK = tC + kT0;
    // Harvey & Huang 2007 (as RP-1485 uses it): B_aw = 1e-6·Σ k·τ^e, τ = T/100 K.
    constexpr double k1 = 66.5687, k2 = -238.834, k3 = -176.755;
    constexpr double e1 = -0.237, e2 = -1.048, e3 = -3.183;
    const double lnTau = std::log(tK * 0.01);
    const double p1 = k1 * std::exp(e1 * lnTau), p2 = k2 * std::exp(e2 * lnTau),
                 p3 = k3 * std::exp(e3 * lnTau);
    return {1e-6 * (p1 + p2 + p3), 1e-6 * ((1.0 - e1) * p1 + (1.0 - e2) * p2 + (1.0 - e3) * p3),
            1e-6 / tK * ((1.0 - e1) * e1 * p1 + (1.0 - e2) * e2 * p2 + (1.0 - e3) * e3 * p3),
            std::exp(1734.29 / tK), std::exp(3645.09 / tK)};
}

// Hyland & Wexler 1983b eq. (10): B of air, m³/mol, from 1/T.
constexpr double kBaa0 = 0.349568e-4, kBaa1 = -0.668772e-2, kBaa2 = -0.210141e1, kBaa3 = 0.924746e2;
double airAirB(double invT) { return kBaa0 + invT * (kBaa1 + invT * (kBaa2 + invT * kBaa3)); }
// Hyland & Wexler 1983a eqs. (15), (16): B' and C' of water from their exponentials.
double waterBPrime(double e1734) { return 0.70e-8 - 0.147184e-8 * e1734; }
double waterCPrime(double e3645) { return 0.104e-14 - 0.335297e-17 * e3645; }

// invT = 1/(tC + kT0), which the caller has.
Virial virialFromTerms(double tC, double inv, const VirialTerms& terms)
{
    Virial v{};
    v.tK = tC + kT0;
    v.invT = inv;
    v.baa = airAirB(inv);
    v.daa = kBaa0 + inv * (2.0 * kBaa1 + inv * (3.0 * kBaa2 + inv * 4.0 * kBaa3));
    v.daaDt = -inv * inv * (2.0 * kBaa1 + inv * (6.0 * kBaa2 + inv * 12.0 * kBaa3));
    v.baaDt = (v.baa - v.daa) * inv;   // D = B - T·dB/dT
    v.baw = terms.baw;
    v.daw = terms.daw;
    v.dawDt = terms.dawDt;
    v.bawDt = (v.baw - v.daw) * inv;
    v.e1734 = terms.e1734;
    v.bPrime = waterBPrime(v.e1734);
    v.cPrime = waterCPrime(terms.e3645);
    v.bPrimeDt = 0.147184e-8 * 1734.29 * v.e1734 * inv * inv;
    v.cPrimeDt = 0.335297e-17 * 3645.09 * terms.e3645 * inv * inv;
    return v;
}

// The five terms as series in 1/T, fitted once over the evaluable domain (-173.15 to 370 °C):
// exponentials in 1/T and powers of T vary evenly in it. 8 terms on 120 pieces, within 3e-14 of
// each term relative to its size (checked against exactVirialTerms in the tests of the internals).
using VirialSeries = PiecewiseChebyshev<8, 5>;

const VirialSeries& virialFit()
{
    static const VirialSeries fit = [] {
        const double lo = 1.0 / (kTEvalHiC + kT0), hi = 1.0 / (kTEvalLoC + kT0);
        if (const FitTables* t = fitTables())
            return VirialSeries::of(t->virial, lo, hi);
        return VirialSeries::fit(
            [](double invT) {
                const VirialTerms v = exactVirialTerms(1.0 / invT - kT0);
                return std::array<double, 5>{v.baw, v.daw, v.dawDt, v.e1734, v.e3645};
            },
            lo, hi, 120);
    }();
    return fit;
}

}  // namespace

Virial exactVirialAt(double tC) { return virialFromTerms(tC, 1.0 / (tC + kT0), exactVirialTerms(tC)); }

Virial virialAt(double tC)
{
    const VirialSeries& fit = virialFit();
    const double invT = 1.0 / (tC + kT0);
    if (!fit.covers(invT))
        return exactVirialAt(tC);
    const auto [baw, daw, dawDt, e1734, e3645] = fit.all(invT);
    return virialFromTerms(tC, invT, {baw, daw, dawDt, e1734, e3645});
}

namespace {

// ln f = g(x_w) at one temperature and pressure, with x_a = 1 - x_w, in SI units:
//   v_c(p - ps)/RT + x_a²·p(B_aa - 2B_aw)/RT - (p - ps - x_a²p)·B' - [(1 + 2x_a)x_w²p² - ps²]·c/2
//   - [ps² - (1 + 3x_a)x_w³p²]·B'²/2,
// B_ww/(RT) = B' and C_www/(RT)² = c = C' + B'²: the pressure-series coefficients of water. In
// powers of x_w it is a quartic, g = c0 + c1·x_w + c2·x_w² + c3·x_w³ + c4·x_w⁴, whose value and
// slope cost seven products.
struct LnEnhancement {
    double p, ps, p2, ps2, invRt, vc, condensed, air, bp, bp2, c;
    double c0, c1, c2, c3, c4;

    LnEnhancement(double invT, double baa, double baw, double bPrime, double cPrime, double paKpa, double psKpa,
                  Phase phase)
        : p(paKpa * 1000.0), ps(psKpa * 1000.0), p2(p * p), ps2(ps * ps), invRt(invT * (1.0 / kR)),
          vc(phase == Phase::Ice ? kMolarVolumeIce : kMolarVolumeWater), condensed(vc * (p - ps) * invRt),
          air(p * (baa - 2.0 * baw) * invRt), bp(bPrime), bp2(bPrime * bPrime), c(cPrime + bp2)
    {
        const double airAndWater = air + p * bp;
        c0 = condensed + air + ps * bp + 0.5 * ps2 * cPrime;
        c1 = -2.0 * airAndWater;
        c2 = airAndWater - 1.5 * p2 * c;
        c3 = p2 * (c + 2.0 * bp2);
        c4 = -1.5 * p2 * bp2;
    }

    double operator()(double xw, double& dgdxw) const
    {
        dgdxw = c1 + xw * (2.0 * c2 + xw * (3.0 * c3 + xw * 4.0 * c4));
        return c0 + xw * (c1 + xw * (c2 + xw * (c3 + xw * c4)));
    }

    // From f = 1, one step of Halley's method on h(u) = u - g(x0·e^u), x0 = ps/p: its error is of
    // the order of ∂g/∂x_w·x0·u³, about 1e-10 for air at 100 kPa.
    double halleyFromOne(double x0) const
    {
        double dg = 0.0;
        const double g0 = (*this)(x0, dg);
        const double d2g = 2.0 * c2 + x0 * (6.0 * c3 + x0 * 12.0 * c4);
        const double h1 = 1.0 - dg * x0, h2 = -(d2g * x0 * x0 + dg * x0);
        const double u = 2.0 * g0 * h1 / (2.0 * h1 * h1 + g0 * h2);
        return std::isfinite(u) ? u : g0;
    }
};

// B_aw and the exponentials of B' and C' as short series in 1/T, for estimates of ln f only:
// 5 terms on 40 pieces over the evaluable domain; what they leave is checked with the estimate.
using RoughVirialSeries = PiecewiseChebyshev<5, 3>;

const RoughVirialSeries& roughVirialFit()
{
    static const RoughVirialSeries fit = [] {
        const double lo = 1.0 / (kTEvalHiC + kT0), hi = 1.0 / (kTEvalLoC + kT0);
        if (const FitTables* t = fitTables())
            return RoughVirialSeries::of(t->roughVirial, lo, hi);
        return RoughVirialSeries::fit(
            [](double invT) {
                const VirialTerms v = exactVirialTerms(1.0 / invT - kT0);
                return std::array<double, 3>{v.baw, v.e1734, v.e3645};
            },
            lo, hi, 40);
    }();
    return fit;
}

}  // namespace

Enhancement enhancement(const Virial& vir, double paKpa, const SatPressure& sat, Phase phase)
{
    if (sat.kpa >= paKpa)
        return {1.0, 0.0, 0.0};
    const LnEnhancement g(vir.invT, vir.baa, vir.baw, vir.bPrime, vir.cPrime, paKpa, sat.kpa, phase);
    const double psOverP = sat.kpa / paKpa;
    // The Halley start leaves so little that the Newton pass below usually finds its step
    // already below 1e-9 and stops.
    double u = g.halleyFromOne(psOverP);
    // exp(u) to round-off for the usual |u| below 0.01 (f within 1 %): the series to u^7, its
    // factorials as products by constants (a division costs as much as a dozen products).
    constexpr double k2 = 1.0 / 2, k3 = 1.0 / 3, k4 = 1.0 / 4, k5 = 1.0 / 5, k6 = 1.0 / 6, k7 = 1.0 / 7;
    double f = std::fabs(u) < 0.01
                   ? 1.0 + u * (1.0 + u * k2 * (1.0 + u * k3 * (1.0 + u * k4 * (1.0 + u * k5 * (1.0 + u * k6 * (1.0 + u * k7))))))
                   : std::exp(u);
    double xw = psOverP;
    double dg = 0.0;
    double slopeScale = 1.0;   // 1/(1 - ∂g/∂x_w·x_w)
    for (int i = 0; i < 20; ++i) {
        xw = f * psOverP;
        const double r = u - g(xw, dg);
        slopeScale = 1.0 / (1.0 - dg * xw);
        const double du = r * slopeScale;
        u -= du;
        // exp(-du) to round-off for the small steps after the first (|du| about 4e-6).
        f = std::fabs(du) < 1e-4 ? f * (1.0 - du * (1.0 - du * (0.5 - du * k6))) : std::exp(u);
        // Newton's error after a step is below 0.2·du² even next to boiling (x_w near 1), so a
        // step of 1e-9 leaves less than 1e-18.
        if (!(std::fabs(du) > 1e-9))
            break;
    }
    // The slope along the curve: du/dT = (∂g/∂T + ∂g/∂ps·dps/dT + ∂g/∂x_w·x_w·dln ps/dT)
    //                                    / (1 - ∂g/∂x_w·x_w), from x_w = f·ps/p.
    const double p = g.p, ps = g.ps, p2 = g.p2, ps2 = g.ps2, bp = g.bp;
    const double xa = 1.0 - xw, xa2 = xa * xa, xw2 = xw * xw;
    const double dc = vir.cPrimeDt + 2.0 * bp * vir.bPrimeDt;
    const double gT = -g.condensed * vir.invT
                      + xa2 * (p * (vir.baaDt - 2.0 * vir.bawDt) * g.invRt - g.air * vir.invT)
                      - (p - ps - xa2 * p) * vir.bPrimeDt - ((1.0 + 2.0 * xa) * xw2 * p2 - ps2) * dc * 0.5
                      - (ps2 - (1.0 + 3.0 * xa) * xw2 * xw * p2) * bp * vir.bPrimeDt;
    const double gPs = -g.vc * g.invRt + bp + ps * g.c - ps * g.bp2;
    const double dLnDt = (gT + (gPs * ps + dg * xw) * sat.dLnDt) * slopeScale;
    return {f, u, dLnDt};
}

double roughLnEnhancement(double tC, double paKpa, double psKpa, Phase phase)
{
    if (psKpa >= paKpa)
        return 0.0;
    const double invT = 1.0 / (tC + kT0);
    const RoughVirialSeries& fit = roughVirialFit();
    if (!fit.covers(invT)) {
        const Virial v = exactVirialAt(tC);
        return LnEnhancement(invT, v.baa, v.baw, v.bPrime, v.cPrime, paKpa, psKpa, phase).halleyFromOne(psKpa / paKpa);
    }
    const auto [baw, e1734, e3645] = fit.all(invT);
    return LnEnhancement(invT, airAirB(invT), baw, waterBPrime(e1734), waterCPrime(e3645), paKpa, psKpa, phase)
        .halleyFromOne(psKpa / paKpa);
}

void addWaterFits(FitTables& tables)
{
    tables.satWater = satFits().water.pieces();
    tables.satIce = satFits().ice.pieces();
    tables.inverseWater = inverseFits().water.pieces();
    tables.inverseIce = inverseFits().ice.pieces();
    tables.virial = virialFit().pieces();
    tables.roughVirial = roughVirialFit().pieces();
}

}  // namespace zervo
