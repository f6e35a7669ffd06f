// Every mode solved back from its own two properties: state -> pair -> state gives db and W again,
// over a grid of states from -60 to 99 °C, 1 % to 100 % relative humidity and 60 to 130 kPa, with
// dry bulbs above the boiling point at 60 kPa and states on both sides of the melting point.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/zervo43.h"

namespace {

std::vector<TMoistAirRecord> gridStates()
{
    std::vector<TMoistAirRecord> states;
    std::vector<double> dryBulbs;
    for (double db = -60.0; db <= 99.0; db += 7.95)
        dryBulbs.push_back(db);
    // Around the melting point of ice (tx is 0.0057, 0.0027 and 0.0006 °C at 60, 101.325 and
    // 130 kPa) and above the boiling point at 60 kPa (85.9 °C).
    for (double db : {-0.3, 0.0, 0.002, 0.004, 0.006, 0.01, 4.0, 9.0, 87.0, 93.0, 99.0})
        dryBulbs.push_back(db);
    for (double pa : {60.0, 101.325, 130.0})
        for (double db : dryBulbs)
            for (double rh : {0.01, 0.2, 0.6, 0.95, 1.0}) {
                TMoistAirRecord r;
                SetState(&r, pa, db, rh, 3);
                if (PsyStatus() == PSY_OK)   // above boiling, rh near 1 would put pv above pa
                    states.push_back(r);
            }
    return states;
}

const std::vector<TMoistAirRecord>& states()
{
    static const std::vector<TMoistAirRecord> all = gridStates();
    return all;
}

struct ModeCase {
    int mode;
    double dbTolerance;   // K, times max(1, |db|)
    double wTolerance;    // relative, plus 1e-14 kg/kg
};

// 1e-9 everywhere but pair 8 (wet bulb and enthalpy): for a liquid wick just above 0 °C the
// wet-bulb lines are nearly isenthalps, so errors grow like 1/h_c(wb) = 1/(4.186·wb); measured up
// to 5e-9 K there.
const ModeCase kModes[] = {
    {0, 1e-9, 1e-9},  {1, 1e-9, 1e-9},  {2, 1e-9, 1e-9},  {3, 1e-9, 1e-9},  {4, 1e-9, 1e-9},
    {5, 1e-9, 1e-9},  {7, 1e-9, 1e-9},  {8, 1e-7, 1e-9},  {9, 1e-9, 1e-9},  {10, 1e-9, 1e-9},
    {11, 1e-9, 1e-9}, {12, 1e-9, 1e-9}, {13, 1e-9, 1e-9}, {14, 1e-9, 1e-9}, {15, 1e-9, 1e-9},
    {16, 1e-9, 1e-9}, {17, 1e-9, 1e-9}, {18, 1e-9, 1e-9}, {19, 1e-9, 1e-9}, {25, 1e-9, 1e-9},
    {26, 1e-9, 1e-9}, {28, 1e-9, 1e-9}, {29, 1e-9, 1e-9}, {30, 1e-9, 1e-9}, {31, 1e-9, 1e-9},
    {32, 1e-9, 1e-9},
};

class RoundTripTest : public testing::TestWithParam<ModeCase> {};

TEST_P(RoundTripTest, GivesBackDryBulbAndHumidity)
{
    const ModeCase& c = GetParam();
    ASSERT_GT(states().size(), 400u);
    for (const TMoistAirRecord& s : states()) {
        TMoistAirRecord back;
        Vaporix(&back, &s, c.mode);
        ASSERT_EQ(PsyStatus(), PSY_OK) << "pa " << s.pa << " db " << s.db << " rh " << s.rh;
        EXPECT_NEAR(back.db, s.db, c.dbTolerance * std::max(1.0, std::fabs(s.db)))
            << "pa " << s.pa << " db " << s.db << " rh " << s.rh;
        EXPECT_NEAR(back.wa, s.wa, c.wTolerance * s.wa + 1e-14) << "pa " << s.pa << " db " << s.db << " rh " << s.rh;
    }
}

INSTANTIATE_TEST_SUITE_P(Engine, RoundTripTest, testing::ValuesIn(kModes),
                         [](const auto& info) { return "Mode" + std::to_string(info.param.mode); });

}  // namespace
