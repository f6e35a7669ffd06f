// The weak-pair estimate: how far the dry bulb moves for one unit of each input's last shown digit.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "core/psyengine.h"
#include "core/weakpair.h"

namespace {

// The dry bulb over every input that rounds to the shown ones, solved on a dense grid of the
// inputs' rectangle: what the estimate must find without solving all of it.
double denseSpreadK(const TMoistAirRecord& solved, TStateMode mode, const std::array<TKnownInput, 2>& in)
{
    constexpr int n = 300;
    double spread = 0.0;
    for (int i = 0; i <= n; ++i)
        for (int j = 0; j <= n; ++j) {
            TMoistAirRecord x = solved, out{};
            x.*in[0].field += in[0].step * (static_cast<double>(i) / n - 0.5);
            x.*in[1].field += in[1].step * (static_cast<double>(j) / n - 0.5);
            try {
                callVaporix(out, x, mode);
            } catch (const EError&) {
                continue;
            }
            if (out.rh <= 1.0 + 1e-9 && out.wa >= 0.0)
                spread = std::max(spread, std::abs(out.db - solved.db));
        }
    return spread;
}

struct SpreadCase {
    const char* name;
    TStateMode mode;
    double v1, v2;   // the shown inputs at 101.325 kPa
    double TMoistAirRecord::*first;
    double firstStep;
    double TMoistAirRecord::*second;
    double secondStep;
};

class WeakPairTest : public testing::TestWithParam<SpreadCase> {};

// Inputs shown as the window shows them (0.1 °C, 0.1 kJ/kg, 0.1 %, 0.01 g/kg). Wet bulb with
// enthalpy: the isolines are almost parallel, and near saturation only the curve bounds the dry
// bulb (3.6 °C with 15.9 kJ/kg leaves it anywhere from about 4 to 15 °C). A pair with the dry bulb
// moves it by its own half step only.
TEST_P(WeakPairTest, FindsTheDryBulbsWholeRange)
{
    const SpreadCase& c = GetParam();
    TMoistAirRecord state{};
    callSetState(state, 101.325, c.v1, c.v2, c.mode);
    const std::array<TKnownInput, 2> inputs{{{c.first, c.firstStep}, {c.second, c.secondStep}}};
    const double spread = dryBulbSpreadK(state, c.mode, inputs);
    const double dense = denseSpreadK(state, c.mode, inputs);
    EXPECT_GE(spread, dense * (1 - 1e-9));
    EXPECT_LE(spread, dense * 1.01 + 1e-9);
}

const SpreadCase kSpreadCases[] = {
    {"WetBulbAndEnthalpy", TStateMode::WbHa, 17.0, 47.8, &TMoistAirRecord::wb, 0.1, &TMoistAirRecord::ha, 0.1},
    {"WetBulbAndEnthalpyNearSaturation", TStateMode::WbHa, 3.6, 15.9, &TMoistAirRecord::wb, 0.1, &TMoistAirRecord::ha, 0.1},
    {"EnthalpyAloneOfThePair", TStateMode::WbHa, 17.0, 47.8, &TMoistAirRecord::wb, 0.0, &TMoistAirRecord::ha, 0.1},
    {"DryBulbAndRelativeHumidity", TStateMode::DbRh, 25.0, 0.5, &TMoistAirRecord::db, 0.1, &TMoistAirRecord::rh, 0.001},
    {"EnthalpyAndMoisture", TStateMode::HaWa, 47.8, 0.0088, &TMoistAirRecord::ha, 0.1, &TMoistAirRecord::wa, 1e-5},
    {"WetBulbAndDewPoint", TStateMode::WbTd, 17.0, 13.0, &TMoistAirRecord::wb, 0.1, &TMoistAirRecord::td, 0.1},
    {"WetBulbAndDewPointNearSaturation", TStateMode::WbTd, 12.0, 11.9, &TMoistAirRecord::wb, 0.1, &TMoistAirRecord::td, 0.1},
    {"SaturatedWetBulbAndMoisture", TStateMode::WbWa, 20.0, 0.0147, &TMoistAirRecord::wb, 0.1, &TMoistAirRecord::wa, 1e-5},
};

INSTANTIATE_TEST_SUITE_P(Core, WeakPairTest, testing::ValuesIn(kSpreadCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The worst pair of all against the figures of a hand solve: wet bulb 3.6 °C with enthalpy
// 15.9 kJ/kg fixes the dry bulb only between about 4 and 15 °C.
TEST(WeakPair, NearSaturationTheCurveAloneBoundsTheDryBulb)
{
    TMoistAirRecord state{};
    callSetState(state, 101.325, 3.6, 15.9, TStateMode::WbHa);
    const double spread = dryBulbSpreadK(state, TStateMode::WbHa, {{{&TMoistAirRecord::wb, 0.1}, {&TMoistAirRecord::ha, 0.1}}});
    EXPECT_GT(spread, 4.0);
    // A pair with the dry bulb: half its own step, nothing more.
    EXPECT_NEAR(dryBulbSpreadK(state, TStateMode::DbRh, {{{&TMoistAirRecord::db, 0.1}, {&TMoistAirRecord::rh, 0.0}}}), 0.05, 1e-9);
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
