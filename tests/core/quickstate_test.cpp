// Quick entry of "db/wb" or a dry bulb alone: clamps that always give an acceptable state, and the
// conversion error for any text that is not one or two numbers.
#include <cstring>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "core/checkstate.h"
#include "core/psyengine.h"
#include "core/quickstate.h"
#include "platform/errors.h"
#include "platform/numtext.h"

namespace {

double wetBulbAt(double db, double rh, double pa = 101.325)
{
    return WetBulb(pa, db, rh, 3);
}

struct QuickCase {
    const char* name;
    const char* text;
    double db;
    double wb;   // NaN: the wet bulb at wbRh
    double wbRh;
};

constexpr double kAtRh = std::numeric_limits<double>::quiet_NaN();

const QuickCase kQuickCases[] = {
    {"DryAndWet", "25/17", 25.0, 17.0, 0},
    {"DryAloneAtCallersRh", "30", 30.0, kAtRh, 0.5},
    {"WetCutToDry", "25/30", 25.0, 25.0, 0},
    {"DryClampedHigh", "120/20", 99.0, kAtRh, 0.01},   // 20 °C is below 1 % rh at 99 °C
    {"DryClampedLow", "-75", -60.0, kAtRh, 0.5},
    {"WetRaisedToOnePercent", "25/-50", 25.0, kAtRh, 0.01},
    {"BlanksAround", " 25 / 17 ", 25.0, 17.0, 0},
    {"Exponent", "2.5e1/1.7E1", 25.0, 17.0, 0},
    {"ExactLimits", "99/-60", 99.0, kAtRh, 0.01},
};

class QuickStateTest : public testing::TestWithParam<QuickCase> {};

TEST_P(QuickStateTest, FillsDryAndWetBulb)
{
    const QuickCase& c = GetParam();
    TMoistAirRecord out{};
    quickState(c.text, out, 101.325, 0.5);
    EXPECT_EQ(out.db, c.db);
    EXPECT_DOUBLE_EQ(out.wb, std::isnan(c.wb) ? wetBulbAt(c.db, c.wbRh) : c.wb);
    EXPECT_EQ(out.pa, 101.325);
}

INSTANTIATE_TEST_SUITE_P(Core, QuickStateTest, testing::ValuesIn(kQuickCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct BadText {
    const char* name;
    const char* text;
    const char* message;
};

const BadText kBadTexts[] = {
    {"Empty", "", "'' is not a valid floating point value"},
    {"EmptyWet", "25/", "'' is not a valid floating point value"},
    {"EmptyDry", "/17", "'' is not a valid floating point value"},
    {"SecondSlash", "25/17/3", "'17/3' is not a valid floating point value"},
    {"Letters", "warm", "'warm' is not a valid floating point value"},
    {"CommaDecimal", "25,5/17", "'25,5' is not a valid floating point value"},
    {"BeyondDouble", "1e999", "'1e999' is not a valid floating point value"},
};

class QuickStateTextTest : public testing::TestWithParam<BadText> {};

TEST_P(QuickStateTextTest, FailsWithTheConversionErrorAndLeavesOutAlone)
{
    const BadText& c = GetParam();
    TMoistAirRecord out{};
    out.db = 12.0;
    try {
        quickState(c.text, out, 101.325, 0.5);
        FAIL() << "accepted '" << c.text << "'";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), c.message);
    }
    EXPECT_EQ(out.db, 12.0);
}

INSTANTIATE_TEST_SUITE_P(Core, QuickStateTextTest, testing::ValuesIn(kBadTexts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QuickStateEngineTest, AnEngineFailureTravelsOnWithItsReason)
{
    TMoistAirRecord out{};
    out.db = 12.0;
    try {
        quickState("25/17", out, 0.0, 0.5);
        FAIL();
    } catch (const EAirStateError& e) {
        EXPECT_EQ(e.status, PSY_BAD_PRESSURE);
        EXPECT_STREQ(e.what(), "No air state: the barometric pressure lies outside 1 to 10000 kPa");
    }
    EXPECT_EQ(out.db, 12.0);
}

TEST(QuickStateEngineTest, SaturationAboveBoilingBecomesTheHighestWetBulb)
{
    // At 60 kPa water boils at 85.9 °C: 95/95 has no state, the nearest is just below boiling.
    TMoistAirRecord out{};
    quickState("95/95", out, 60.0, 0.5);
    EXPECT_EQ(out.db, 95.0);
    EXPECT_GT(out.wb, 85.8);
    EXPECT_LT(out.wb, 85.93);
    EXPECT_EQ(checkState(out), "");
}

// Any number within the window of pressures gives a state the checks accept; only a dry bulb at
// the -60 °C clamp may carry a wet bulb just below -60 °C, as the wet bulb has no clamp of its own.
TEST(QuickStateEngineTest, AnyTextGivesAnAcceptableStateOrTheConversionError)
{
    // Random texts from number-like characters and a few others, at pressures across the window.
    std::mt19937 random(4711);
    const std::string alphabet = "0123456789012345678901234567890123456789.-+/eE ,x\t";
    int states = 0;
    for (int i = 0; i < 3000; ++i) {
        std::string text;
        const int length = static_cast<int>(random() % 12);
        for (int k = 0; k < length; ++k)
            text += alphabet[random() % alphabet.size()];
        const double pa = 60.0 + (random() % 71);
        TMoistAirRecord out{};
        try {
            quickState(text, out, pa, 0.5);
        } catch (const EConvertError&) {
            continue;
        }
        ++states;
        const std::string message = checkState(out);
        if (out.db < -59.9 && message == "Wet bulb too low...")
            continue;
        ASSERT_EQ(message, "") << "'" << text << "' at " << pa << " kPa";
    }
    EXPECT_GT(states, 300);
}

// A dry bulb alone takes its wet bulb from the caller's humidity; near boiling a high humidity
// (0.999 at 80 kPa, 93.6 °C) asks for more vapour than the pressure holds. It gets the highest
// wet bulb that has a state, as a dry bulb and wet bulb do.
TEST(QuickStateEngineTest, ADryBulbAloneGivesAStateAtAnyHumidity)
{
    for (const double pa : {60.0, 80.0, 101.325, 130.0})
        for (const double humidity : {0.0, 0.5, 0.999, 1.0})
            for (double db = -60.0; db <= 99.0; db += 0.25) {
                TMoistAirRecord out{};
                const std::string text = formatFloat("%0.2f", db);
                ASSERT_NO_THROW(quickState(text, out, pa, humidity)) << text << " at " << pa << " kPa, rh " << humidity;
                const std::string message = checkState(out);
                const bool nearTheClamp = db < -59.9 && message == "Wet bulb too low...";   // as the header says
                EXPECT_TRUE(nearTheClamp || message.empty()) << message << ": " << text << " at " << pa
                                                             << " kPa, rh " << humidity;
                EXPECT_LE(out.wb, db);
            }
}

}  // namespace
