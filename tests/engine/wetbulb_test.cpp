// The wet bulb across 0 °C: between the melting point tx and about 9 °C a narrow band of W has both
// an ice-wick and a liquid-wick solution. The engine takes the liquid one whenever it exists, so the
// wet bulb is one value, never decreasing in W, with exactly one jump: from the ice root up to tx.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/zervo43.h"

namespace {

struct JumpCase {
    const char* name;
    double pa;
    double db;
    double jumpFromC;   // the ice-wick wet bulb just below the jump
};

// The engine's reference gives -0.270 -> +0.003 °C at 93 kPa and 4 °C, and the lower end of the
// band as about -0.054·db at 60 kPa and -0.080·db at 130 kPa.
const JumpCase kJumps[] = {
    {"At93kPa", 93.0, 4.0, -0.270},
    {"At60kPa", 60.0, 6.0, -0.054 * 6.0},
    {"At130kPa", 130.0, 3.0, -0.080 * 3.0},
};

class WetBulbJumpTest : public testing::TestWithParam<JumpCase> {};

TEST_P(WetBulbJumpTest, RisesWithHumidityAndJumpsOnceToTheMeltingPoint)
{
    const JumpCase& c = GetParam();
    // Sweep W in fine steps through the wet bulbs of -1...+1 °C.
    TMoistAirRecord r;
    double previous = -1e9, previousWick = 1.0;
    int jumps = 0;
    for (double w = 0.0005; w <= 0.0060; w += 2e-7) {
        SetState(&r, c.pa, c.db, w, 2);
        ASSERT_EQ(PsyStatus(), PSY_OK);
        if (previous > -1e9) {
            ASSERT_GE(r.wb, previous - 1e-12) << "W " << w;
            ASSERT_LE(r.wick, previousWick) << "the wick never turns back to ice as W grows";
            if (r.wb - previous > 0.01) {
                ++jumps;
                EXPECT_NEAR(previous, c.jumpFromC, 0.01);
                EXPECT_EQ(previousWick, 1.0);
                EXPECT_EQ(r.wick, 0.0);
                EXPECT_GT(r.wb, 0.0);      // the liquid root lies at or just above tx (< 0.006 °C)
                EXPECT_LT(r.wb, 0.007);
            }
        }
        previous = r.wb;
        previousWick = r.wick;
    }
    EXPECT_EQ(jumps, 1);
}

INSTANTIATE_TEST_SUITE_P(Engine, WetBulbJumpTest, testing::ValuesIn(kJumps),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WetBulbTest, AGivenWetBulbKeepsItsWick)
{
    // An input wet bulb just below tx is an ice-wick state; the same state reached from db and W
    // shows the liquid root, which is the documented rule, not an error.
    TMoistAirRecord ice;
    SetState(&ice, 93.0, 4.0, -0.1, 0);
    ASSERT_EQ(PsyStatus(), PSY_OK);
    EXPECT_EQ(ice.wb, -0.1);
    EXPECT_EQ(ice.wick, 1.0);
    TMoistAirRecord again;
    Vaporix(&again, &ice, 2);
    ASSERT_EQ(PsyStatus(), PSY_OK);
    EXPECT_EQ(again.wick, 0.0);
    EXPECT_GE(again.wb, 0.0);
}

}  // namespace

// --- The wet bulb next to the boiling point. Its balance has a pole there (W*s grows without
// bound), and a wet bulb is a root only where the balance holds, not where a Newton step is short. ---

struct BoilingCase {
    const char* name;
    double pa, v1, v2;
    int mode;
    double wb;   // the wet bulb that solves the balance, to 1e-3 K
};

// Very dry air hotter than the boiling point at pa. The wet bulbs were found by solving the
// balance by bisection; the last one agrees with RP-1485's 45.07 °C.
const BoilingCase kBoilingCases[] = {
    {"DryAt60kPa", 60.0, 90.0, 0.0, 3, 21.647},
    {"FrostPointAt70kPa", 70.0, 95.0, -40.0, 4, 24.743},
    {"NearlyDryAt80kPa", 80.0, 98.0, 0.00005, 2, 27.134},
    {"DryAt90kPa", 90.0, 98.0, 0.0, 3, 28.765},
    {"DryAt200C", 101.325, 200.0, 0.0, 2, 45.067},
    // Far above saturation (W 0.2 at 30 °C): a wet bulb above the dry bulb, not the boiling point.
    {"FarAboveSaturation", 101.325, 30.0, 0.2, 2, 62.768},
};

class WetBulbNearBoilingTest : public testing::TestWithParam<BoilingCase> {};

TEST_P(WetBulbNearBoilingTest, SolvesTheBalanceAndRoundTrips)
{
    const BoilingCase& c = GetParam();
    TMoistAirRecord r;
    SetState(&r, c.pa, c.v1, c.v2, c.mode);
    ASSERT_EQ(PsyStatus(), PSY_OK);
    EXPECT_NEAR(r.wb, c.wb, 1e-3);
    TMoistAirRecord back;
    SetState(&back, c.pa, r.db, r.wb, 0);
    ASSERT_EQ(PsyStatus(), PSY_OK);
    EXPECT_NEAR(back.wa, r.wa, 1e-9 * r.wa + 1e-14);
    EXPECT_NEAR(WetBulb(c.pa, c.v1, c.v2, c.mode), r.wb, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Engine, WetBulbNearBoilingTest, testing::ValuesIn(kBoilingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WetBulbTest, WetBulbCallAgreesWithTheFullStateNextToBoiling)
{
    // Humid air just above its wet bulb, 0.3 K below boiling: WetBulb starts from another guess
    // than SetState and once reached the pole at 91.6304 °C.
    const double wb = WetBulb(74.642, 91.384, 0.98764, 3);
    ASSERT_EQ(PsyStatus(), PSY_OK);
    TMoistAirRecord r;
    SetState(&r, 74.642, 91.384, 0.98764, 3);
    ASSERT_EQ(PsyStatus(), PSY_OK);
    EXPECT_NEAR(wb, r.wb, 1e-9);
    EXPECT_NEAR(wb, 91.0500, 1e-4);
}

TEST(WetBulbTest, NoRootBelowBoilingIsTheWetBulbLimit)
{
    // W = 1e9: the root lies closer to boiling than the search may go (1e-7 K).
    TMoistAirRecord r;
    SetState(&r, 101.325, 30.0, 1e9, 2);
    EXPECT_EQ(PsyStatus(), PSY_WET_BULB_LIMIT);
    EXPECT_NEAR(r.wb, 99.9743, 1e-4);   // the boiling point at 101.325 kPa, less 1e-7 K
}
