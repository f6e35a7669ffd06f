// The weak-pair estimate: how far the dry bulb moves for one unit of each input's last shown digit.
#include <gtest/gtest.h>

#include "core/psyengine.h"
#include "core/weakpair.h"

namespace {

struct SpreadCase {
    const char* name;
    TStateMode mode;
    double TMoistAirRecord::*first;
    double firstStep;
    double TMoistAirRecord::*second;
    double secondStep;
    double lo, hi;   // the spread expected, K
};

class WeakPairTest : public testing::TestWithParam<SpreadCase> {};

// At 25/17 and 101.325 kPa, inputs shown as the window shows them (0.1 °C, 0.1 kJ/kg, 0.1 %,
// 0.01 g/kg). Wet bulb with enthalpy: the isolines are almost parallel (3.4 K for 0.1 kJ/kg, about
// 10 K for 0.1 K of wet bulb, from the engine and a hand estimate dh/dt along a wet-bulb line of
// 0.03 kJ/kg per K). A pair with the dry bulb moves it by its own step only.
TEST_P(WeakPairTest, EstimatesTheDryBulbSpread)
{
    const SpreadCase& c = GetParam();
    TMoistAirRecord state{};
    callSetState(state, 101.325, 25.0, 17.0, TStateMode::DbWb);
    const double spread = dryBulbSpreadK(state, c.mode, {{{c.first, c.firstStep}, {c.second, c.secondStep}}});
    EXPECT_GE(spread, c.lo);
    EXPECT_LE(spread, c.hi);
}

const SpreadCase kSpreadCases[] = {
    {"WetBulbAndEnthalpy", TStateMode::WbHa, &TMoistAirRecord::wb, 0.1, &TMoistAirRecord::ha, 0.1, 5.0, 20.0},
    {"EnthalpyAloneOfThePair", TStateMode::WbHa, &TMoistAirRecord::wb, 0.0, &TMoistAirRecord::ha, 0.1, 2.0, 5.0},
    {"DryBulbAndRelativeHumidity", TStateMode::DbRh, &TMoistAirRecord::db, 0.1, &TMoistAirRecord::rh, 0.001, 0.1 - 1e-9, 0.1 + 1e-9},
    {"EnthalpyAndMoisture", TStateMode::HaWa, &TMoistAirRecord::ha, 0.1, &TMoistAirRecord::wa, 1e-5, 0.05, 0.15},
    {"WetBulbAndDewPoint", TStateMode::WbTd, &TMoistAirRecord::wb, 0.1, &TMoistAirRecord::td, 0.1, 0.1, 0.5},
};

INSTANTIATE_TEST_SUITE_P(Core, WeakPairTest, testing::ValuesIn(kSpreadCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Saturated air: one step more moisture has no state at that wet bulb, so the step is taken downwards.
TEST(WeakPair, AStepBeyondSaturationIsTakenTheOtherWay)
{
    TMoistAirRecord state{};
    callSetState(state, 101.325, 20.0, 20.0, TStateMode::DbWb);
    const double spread = dryBulbSpreadK(state, TStateMode::WbWa, {{{&TMoistAirRecord::wa, 1e-5}, {}}});
    EXPECT_GT(spread, 0.0);
}

struct StepCase {
    const char* text;
    double step;
    int significantDigits = 0;
};

class LastDigitTest : public testing::TestWithParam<StepCase> {};

TEST_P(LastDigitTest, IsThePlaceOfTheLastDigit)
{
    EXPECT_DOUBLE_EQ(lastDigitStep(GetParam().text, GetParam().significantDigits), GetParam().step);
}

const StepCase kStepCases[] = {
    {"25.0", 0.1}, {"101.325", 0.001}, {"50", 1.0}, {"-3.5", 0.1}, {"0.00012345", 1e-8},
    {"1.2E003", 100.0}, {"2.5E-004", 1e-5}, {"", 0.0}, {"NAN", 0.0},
    {"1.18", 1e-4, 5}, {"1.1834", 1e-4, 5}, {"0.07367", 1e-5, 4}, {"1.2E003", 100.0, 1}, {"0", 1.0, 5},
};

INSTANTIATE_TEST_SUITE_P(Core, LastDigitTest, testing::ValuesIn(kStepCases),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

} // namespace
