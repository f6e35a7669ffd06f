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
