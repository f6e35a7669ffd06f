// The series that stand in for the exact pressure-dependent values (melting point, boiling point,
// p_ws and saturated enthalpy at the melting point): checked against their definitions over the
// whole accepted pressure range, far more finely than the series' own points.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include <gtest/gtest.h>

#include "engine/constants.h"
#include "engine/moistair.h"

namespace {

using namespace zervo;

TEST(PressureContextTest, SeriesAgreeWithTheExactValuesOverTheWholeRange)
{
    double worstTx = 0.0, worstTb = 0.0, worstPws = 0.0, worstWs = 0.0, worstHs = 0.0;
    const double lnLo = std::log(kPaMinKpa), lnHi = std::log(kPaMaxKpa);
    constexpr int kPoints = 4000;
    for (int i = 0; i <= kPoints; ++i) {
        // Evenly in ln p, with a point every 0.02 kPa through the operating window besides.
        const double pa = i % 2 == 0 ? std::exp(lnLo + (lnHi - lnLo) * i / kPoints) : 60.0 + 70.0 * i / kPoints;
        const PressureContext fitted = pressureContext(pa);
        const PressureContext exact = exactPressureContext(pa);
        worstTx = std::max(worstTx, std::fabs(fitted.txC - exact.txC));
        worstTb = std::max(worstTb, std::fabs(fitted.tbC - exact.tbC));
        worstPws = std::max(worstPws, std::fabs(fitted.pwsAtTx / exact.pwsAtTx - 1.0));
        const SaturatedAtTx satFitted = liquidSaturatedAtTx(fitted), satExact = liquidSaturatedAtTx(exact);
        worstWs = std::max(worstWs, std::fabs(satFitted.ws / satExact.ws - 1.0));
        worstHs = std::max(worstHs, std::fabs(satFitted.hs - satExact.hs) / (1.0 + std::fabs(satExact.hs)));
    }
    // The exact melting point is itself found to 1e-11 K, which sets the floor of every figure.
    EXPECT_LT(worstTx, 1e-11);
    EXPECT_LT(worstTb, 1e-11);
    EXPECT_LT(worstPws, 1e-12);
    EXPECT_LT(worstWs, 1e-11);
    EXPECT_LT(worstHs, 1e-10);
    std::printf("worst: tx %.1e K, tb %.1e K, p_ws %.1e, Ws %.1e, hs %.1e relative\n", worstTx, worstTb, worstPws,
                worstWs, worstHs);
}

}  // namespace
