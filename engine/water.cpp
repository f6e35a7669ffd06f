#include "engine/water.h"

#include <algorithm>
#include <cmath>

#include "engine/constants.h"
#include "engine/guesses.h"

namespace zervo {

namespace {
const double kLnCriticalP = std::log(kCriticalPKpa);
const double kLnTripleP = std::log(kTriplePKpa);
}  // namespace

SatPressure satPressureOverWater(double tC)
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

SatPressure satPressureOverIce(double tC)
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

SatPressure satPressure(double tC, Phase phase)
{
    return phase == Phase::Ice ? satPressureOverIce(tC) : satPressureOverWater(tC);
}

double satPressureKpa(double tC)
{
    return (tC < kTripleTC ? satPressureOverIce(tC) : satPressureOverWater(tC)).kpa;
}

Root tempAtSatPressureC(double psKpa, Phase phase, double tGuessC, double stepK)
{
    return tempAtLnSatPressureC(std::log(psKpa), phase, tGuessC, stepK);
}

Root tempAtLnSatPressureC(double target, Phase phase, double tGuessC, double stepK)
{
    // Newton on ln ps: quadratic from a Magnus-quality guess, 3 or 4 steps. ln ps curves by about
    // 0.007/K², so the error after a step of 1e-6 K is below 1e-14 K; its slope is below 0.2/K.
    auto fn = [&](double tC) -> std::pair<double, double> {
        const SatPressure s = satPressure(tC, phase);
        return {s.lnKpa - target, s.dLnDt};
    };
    return findRootIncreasing(fn, kTEvalLoC - 50.0, kTEvalHiC, tGuessC, {stepK, stepK, 1e-14});
}

Root tempAtSatPressureC(double psKpa)
{
    // The curves meet at the triple point to within round-off; a ps between them is the triple point.
    const double atTripleIce = kTriplePKpa;
    static const double atTripleWater = satPressureOverWater(kTripleTC).kpa;
    if (psKpa < std::min(atTripleIce, atTripleWater)) {
        Root r = tempAtSatPressureC(psKpa, Phase::Ice, magnusGuessC(psKpa, Phase::Ice));
        r.x = std::min(r.x, kTripleTC);
        return r;
    }
    if (psKpa < std::max(atTripleIce, atTripleWater))
        return {kTripleTC, RootOutcome::Found};
    Root r = tempAtSatPressureC(psKpa, Phase::Liquid, magnusGuessC(psKpa, Phase::Liquid));
    r.x = std::max(r.x, kTripleTC);
    return r;
}

Virial virialAt(double tC)
{
    Virial v{};
    const double tK = tC + kT0;
    const double inv = 1.0 / tK;
    v.tK = tK;
    v.invT = inv;
    // Hyland & Wexler 1983b eq. (10).
    constexpr double c0 = 0.349568e-4, c1 = -0.668772e-2, c2 = -0.210141e1, c3 = 0.924746e2;
    v.baa = c0 + inv * (c1 + inv * (c2 + inv * c3));
    v.daa = c0 + inv * (2.0 * c1 + inv * (3.0 * c2 + inv * 4.0 * c3));
    v.daaDt = -inv * inv * (2.0 * c1 + inv * (6.0 * c2 + inv * 12.0 * c3));
    v.baaDt = (v.baa - v.daa) * inv;   // D = B - T·dB/dT
    // Harvey & Huang 2007 (as RP-1485 uses it): B_aw = 1e-6·Σ k·τ^e, τ = T/100 K.
    constexpr double k1 = 66.5687, k2 = -238.834, k3 = -176.755;
    constexpr double e1 = -0.237, e2 = -1.048, e3 = -3.183;
    const double lnTau = std::log(tK * 0.01);
    const double p1 = k1 * std::exp(e1 * lnTau), p2 = k2 * std::exp(e2 * lnTau),
                 p3 = k3 * std::exp(e3 * lnTau);
    v.baw = 1e-6 * (p1 + p2 + p3);
    v.daw = 1e-6 * ((1.0 - e1) * p1 + (1.0 - e2) * p2 + (1.0 - e3) * p3);
    v.dawDt = 1e-6 * inv * ((1.0 - e1) * e1 * p1 + (1.0 - e2) * e2 * p2 + (1.0 - e3) * e3 * p3);
    v.bawDt = (v.baw - v.daw) * inv;
    // Hyland & Wexler 1983a eqs. (15), (16).
    v.e1734 = std::exp(1734.29 * inv);
    const double e3645 = std::exp(3645.09 * inv);
    v.bPrime = 0.70e-8 - 0.147184e-8 * v.e1734;
    v.cPrime = 0.104e-14 - 0.335297e-17 * e3645;
    v.bPrimeDt = 0.147184e-8 * 1734.29 * v.e1734 * inv * inv;
    v.cPrimeDt = 0.335297e-17 * 3645.09 * e3645 * inv * inv;
    return v;
}

Enhancement enhancement(const Virial& vir, double paKpa, const SatPressure& sat, Phase phase)
{
    if (sat.kpa >= paKpa)
        return {1.0, 0.0, 0.0};
    const double p = paKpa * 1000.0, ps = sat.kpa * 1000.0;   // Pa: the virial terms are in SI
    const double invRt = vir.invT * (1.0 / kR);
    const double vc = phase == Phase::Ice ? kMolarVolumeIce : kMolarVolumeWater;
    // B_ww/(RT) = B' and C_www/(RT)² = C' + B'²: the pressure-series coefficients of water.
    const double bp = vir.bPrime, bp2 = bp * bp;
    const double c = vir.cPrime + bp2;
    const double condensed = vc * (p - ps) * invRt;
    const double air = p * (vir.baa - 2.0 * vir.baw) * invRt;
    const double p2 = p * p, ps2 = ps * ps;
    const double psOverP = sat.kpa / paKpa;
    // g(x_w) = ln f, with x_a = 1 - x_w:
    //   v_c(p - ps)/RT + x_a²·p(B_aa - 2B_aw)/RT - (p - ps - x_a²p)·B' - [(1 + 2x_a)x_w²p² - ps²]·c/2
    //   - [ps² - (1 + 3x_a)x_w³p²]·B'²/2
    auto g = [&](double xw, double& dgdxw) {
        const double xa = 1.0 - xw, xa2 = xa * xa, xw2 = xw * xw;
        dgdxw = -2.0 * xa * (air + p * bp) - c * p2 * xw * (1.0 + 2.0 * xa - xw)
                + 1.5 * bp2 * p2 * xw2 * (1.0 + 3.0 * xa - xw);
        return condensed + xa2 * air - (p - ps - xa2 * p) * bp - ((1.0 + 2.0 * xa) * xw2 * p2 - ps2) * c * 0.5
               - (ps2 - (1.0 + 3.0 * xa) * xw2 * xw * p2) * bp2 * 0.5;
    };
    double dg = 0.0;
    double u = g(psOverP, dg);   // the first pass, from f = 1
    // exp(u) to round-off for the usual |u| below 0.01 (f within 1 %): the series to u^7.
    double f = std::fabs(u) < 0.01
                   ? 1.0 + u * (1.0 + u / 2 * (1.0 + u / 3 * (1.0 + u / 4 * (1.0 + u / 5 * (1.0 + u / 6 * (1.0 + u / 7))))))
                   : std::exp(u);
    double xw = psOverP;
    double slopeScale = 1.0;   // 1/(1 - ∂g/∂x_w·x_w)
    for (int i = 0; i < 20; ++i) {
        xw = f * psOverP;
        const double r = u - g(xw, dg);
        slopeScale = 1.0 / (1.0 - dg * xw);
        const double du = r * slopeScale;
        u -= du;
        // exp(-du) to round-off for the small steps after the first (|du| about 4e-6).
        f = std::fabs(du) < 1e-4 ? f * (1.0 - du * (1.0 - du * (0.5 - du / 6.0))) : std::exp(u);
        // Newton's error after a step is below 0.2·du² even next to boiling (x_w near 1), so a
        // step of 1e-9 leaves less than 1e-18.
        if (!(std::fabs(du) > 1e-9))
            break;
    }
    // The slope along the curve: du/dT = (∂g/∂T + ∂g/∂ps·dps/dT + ∂g/∂x_w·x_w·dln ps/dT)
    //                                    / (1 - ∂g/∂x_w·x_w), from x_w = f·ps/p.
    const double xa = 1.0 - xw, xa2 = xa * xa, xw2 = xw * xw;
    const double dc = vir.cPrimeDt + 2.0 * bp * vir.bPrimeDt;
    const double gT = -condensed * vir.invT + xa2 * (p * (vir.baaDt - 2.0 * vir.bawDt) * invRt - air * vir.invT)
                      - (p - ps - xa2 * p) * vir.bPrimeDt - ((1.0 + 2.0 * xa) * xw2 * p2 - ps2) * dc * 0.5
                      - (ps2 - (1.0 + 3.0 * xa) * xw2 * xw * p2) * bp * vir.bPrimeDt;
    const double gPs = -vc * invRt + bp + ps * c - ps * bp2;
    const double dLnDt = (gT + (gPs * ps + dg * xw) * sat.dLnDt) * slopeScale;
    return {f, u, dLnDt};
}

}  // namespace zervo
