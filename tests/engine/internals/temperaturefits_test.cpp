// The series that stand in for the correlations of pure water and of the virial coefficients:
// checked against the correlations themselves over every fitted range, far more finely than the
// series' own points (a hundred samples on every piece, the pieces' ends among them).
#include <algorithm>
#include <cmath>
#include <cstdio>

#include <gtest/gtest.h>

#include "engine/constants.h"
#include "engine/water.h"

namespace {

using namespace zervo;

// Every 0.01 K, and the ends, of [lo, hi].
template <class Fn>
void sampleRange(double lo, double hi, Fn&& fn)
{
    const int n = static_cast<int>((hi - lo) / 0.01);
    for (int i = 0; i <= n; ++i)
        fn(i == n ? hi : lo + (hi - lo) * i / n);
}

TEST(TemperatureFitsTest, SaturationCurvesAgreeWithTheCorrelations)
{
    struct Curve {
        const char* name;
        SatPressure (*fitted)(double);
        SatPressure (*exact)(double);
    };
    for (const Curve& c : {Curve{"water", satPressureOverWater, exactSatPressureOverWater},
                           Curve{"ice", satPressureOverIce, exactSatPressureOverIce}}) {
        // ln ps is evaluated to a few ulp of itself: its round-off grows with |ln ps| (about 100
        // at -223 °C), so the error is measured against max(10, |ln ps|).
        double worstLn = 0.0, worstSlope = 0.0, worstPs = 0.0;
        sampleRange(kTEvalLoC - 50.0, kTHiC + 50.0, [&](double t) {
            const SatPressure f = c.fitted(t), e = c.exact(t);
            worstLn = std::max(worstLn, std::fabs(f.lnKpa - e.lnKpa) / std::max(10.0, std::fabs(e.lnKpa)));
            worstSlope = std::max(worstSlope, std::fabs(f.dLnDt / e.dLnDt - 1.0));
            if (t >= kTLoC && t <= kTHiC)
                worstPs = std::max(worstPs, std::fabs(f.kpa / e.kpa - 1.0));
        });
        std::printf("%s: ln ps %.1e of max(10, |ln ps|), slope %.1e relative; ps from -100 to 200 °C %.1e relative\n",
                    c.name, worstLn, worstSlope, worstPs);
        EXPECT_LT(worstLn, 5e-15) << c.name;
        EXPECT_LT(worstSlope, 1e-13) << c.name;
        EXPECT_LT(worstPs, 5e-14) << c.name;
    }
}

TEST(TemperatureFitsTest, CurveInversesAgreeWithTheirRoots)
{
    struct Range {
        Phase phase;
        double lo, hi;
    };
    for (const Range& r : {Range{Phase::Liquid, -5.0, kTHiC + 50.0}, Range{Phase::Ice, kTEvalLoC - 50.0, 1.0}}) {
        double worst = 0.0;
        sampleRange(r.lo, r.hi, [&](double t) {
            // t is the root of its own ln ps to round-off, within 1e-15 K.
            worst = std::max(worst, std::fabs(satCurveInverseC(satPressure(t, r.phase).lnKpa, r.phase) - t));
        });
        std::printf("%s inverse: %.1e K\n", r.phase == Phase::Ice ? "ice" : "water", worst);
        EXPECT_LT(worst, 2e-12);
    }
}

TEST(TemperatureFitsTest, VirialCoefficientsAgreeWithTheCorrelations)
{
    // B_aw and C' change sign in the range: their errors are measured against the size of their
    // terms (for B_aw that of B - T·dB/dT, whose terms all count with the same sign but one).
    double worst[7] = {};
    sampleRange(kTEvalLoC, kTEvalHiC, [&](double t) {
        const Virial f = virialAt(t), e = exactVirialAt(t);
        const double cTerms = 0.104e-14 + std::fabs(e.cPrime - 0.104e-14);
        const double pairs[7][3] = {{f.baw, e.baw, std::max(std::fabs(e.baw), std::fabs(e.daw))},
                                    {f.daw, e.daw, std::fabs(e.daw)},
                                    {f.dawDt, e.dawDt, std::fabs(e.dawDt)},
                                    {f.bPrime, e.bPrime, std::fabs(e.bPrime)},
                                    {f.cPrime, e.cPrime, cTerms},
                                    {f.bPrimeDt, e.bPrimeDt, std::fabs(e.bPrimeDt)},
                                    {f.cPrimeDt, e.cPrimeDt, std::fabs(e.cPrimeDt)}};
        for (int i = 0; i < 7; ++i)
            worst[i] = std::max(worst[i], std::fabs(pairs[i][0] - pairs[i][1]) / pairs[i][2]);
    });
    std::printf("virial (baw daw dawDt B' C' B'_T C'_T): %.1e %.1e %.1e %.1e %.1e %.1e %.1e relative\n", worst[0],
                worst[1], worst[2], worst[3], worst[4], worst[5], worst[6]);
    for (const double w : worst)
        EXPECT_LT(w, 1e-13);
}

// The estimate only speeds up the dew point, but an estimate gone wrong would slow every state
// without changing a digit: checked against the exact factor where states are solved.
TEST(TemperatureFitsTest, RoughEnhancementIsCloseToTheExactOne)
{
    // Halley's error grows like u³: ln f is ten times larger at 1 MPa.
    struct Case {
        double pa, limit;
    };
    for (const auto& [pa, limit] : {Case{1.0, 1e-9}, Case{60.0, 1e-8}, Case{101.325, 1e-8}, Case{130.0, 1e-8},
                                    Case{1000.0, 1e-6}}) {
        double worst = 0.0;
        sampleRange(kTLoC, kTHiC, [&](double t) {
            const Phase phase = t < 0.0 ? Phase::Ice : Phase::Liquid;
            const SatPressure ps = satPressure(t, phase);
            if (ps.kpa >= pa)
                return;
            const double exact = enhancement(exactVirialAt(t), pa, ps, phase).lnF;
            worst = std::max(worst, std::fabs(roughLnEnhancement(t, pa, ps.kpa, phase) - exact));
        });
        std::printf("rough ln f at %g kPa: %.1e\n", pa, worst);
        EXPECT_LT(worst, limit) << pa;
    }
}

}  // namespace
