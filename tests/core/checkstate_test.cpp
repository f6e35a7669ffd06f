// The validation messages: the first failing check in the order pressure, dry bulb, wet bulb, their
// difference, relative humidity and saturation, absolute humidity, then the engine's status.
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "core/checkstate.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct CheckCase {
    const char* name;
    double db, wb, rh, wa;
    const char* message;
};

// The record's pressure is 101.325 kPa; Ws there is 20.17 g/kg at 25 °C and 3.79 g/kg at 0 °C.
const CheckCase kChecks[] = {
    {"Acceptable", 25, 17, 0.45, 0.009, ""},
    {"LimitsPass", 99, -60, -0.01, -1e-12, ""},
    {"LowLimitsPass", -60, -60, 1.0 + 1e-9, 0.0, ""},
    {"WetBulbExactlyPointOneAbove", 25, 25.1, 1.0, 0.02, ""},
    {"WetBulbPointOneAboveAtZero", 0, 0.1, 1.0, 0.0037, ""},
    {"DryBulbTooHigh", 99.001, 20, 0.5, 0.01, "Dry bulb too high..."},
    {"OnlyTheFirstIsReported", 120, 130, 5, -1, "Dry bulb too high..."},
    {"WetBulbTooHigh", 98, 99.5, 1.0, 0.5, "Wet bulb too high..."},
    {"DryBulbTooLow", -60.001, -61, 0.5, 0.0, "Dry bulb too low..."},
    {"WetBulbTooLow", -50, -60.5, 0.5, 0.0, "Wet bulb too low..."},
    {"WetAboveDry", 25, 25.2, 1.0, 0.02, "Wet Bulb > Dry Bulb °C..."},
    {"LowRh", 25, 5, -0.0101, 0.0, "Low Relative Humidity..."},
    {"HighRh", 25, 24, 1.0101, 0.0, "High Relative Humidity..."},
    // Once passed as rounding slack: rh up to 1.01 and W down to -0.01 g/kg are fog and less
    // water than none.
    {"RhOnePercentHigh", 25, 24.9, 1.01, 0.02, "High Relative Humidity..."},
    {"HumidityAboveSaturation", 25, 25, 1.0, 0.0203, "High Relative Humidity..."},
    {"NegativeHumidity", 25, 8, -0.005, -0.00001, "Absolute Humidity < 0 g/kg..."},
    {"NaNDryBulb", kNaN, 17, 0.5, 0.01, "Dry bulb too low..."},
    {"NaNWetBulb", 25, kNaN, 0.5, 0.01, "Wet bulb too low..."},
    {"NaNRh", 25, 17, kNaN, 0.01, "High Relative Humidity..."},
    {"NaNHumidity", 25, 17, 0.5, kNaN, "Absolute Humidity < 0 g/kg..."},
};

class CheckStateTest : public testing::TestWithParam<CheckCase> {};

TEST_P(CheckStateTest, GivesTheFirstFailingMessage)
{
    const CheckCase& c = GetParam();
    TMoistAirRecord ok{};
    SetState(&ok, 101.325, 25, 0.5, 3);   // the engine's last status is 0
    TMoistAirRecord r = ok;
    r.db = c.db;
    r.wb = c.wb;
    r.rh = c.rh;
    r.wa = c.wa;
    EXPECT_EQ(checkState(r), c.message);
}

INSTANTIATE_TEST_SUITE_P(Core, CheckStateTest, testing::ValuesIn(kChecks),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CheckStateEngineTest, PressureOutsideTheWindowIsRefusedFirst)
{
    TMoistAirRecord r{};
    SetState(&r, 101.325, 25, 0.5, 3);
    for (double pa : {30.0, 59.99, 130.01, 200.0}) {
        r.pa = pa;
        r.db = 120;   // would be too high, but the pressure comes first
        EXPECT_EQ(checkState(r, PSY_OK), "Pressure outside 60 to 130 kPa...") << pa;
    }
}

TEST(CheckStateEngineTest, AFailedLastComputationIsBadDataOnlyAfterTheRangeChecks)
{
    TMoistAirRecord good{};
    SetState(&good, 101.325, 25, 0.5, 3);
    TMoistAirRecord failed{};
    SetState(&failed, 0.0, 25, 0.5, 3);   // pressure 0: the status now says no state
    EXPECT_EQ(checkState(good), "Bad data...");
    good.db = 100;
    EXPECT_EQ(checkState(good), "Dry bulb too high...");
}

}  // namespace
