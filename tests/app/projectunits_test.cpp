// The project's shown units: the number text of the report tables and the process form, with and
// without the label.
#include <gtest/gtest.h>

#include <cmath>

#include "app/project/projectunits.h"

namespace {

struct ShownNumberCase {
    const char* name;
    TShownUnit unit;
    double base;
    const char* number;
};
class ShownNumberTest : public testing::TestWithParam<ShownNumberCase> {};

TEST_P(ShownNumberTest, WritesTheValueInItsUnit)
{
    const ShownNumberCase& c = GetParam();
    EXPECT_EQ(c.unit.number(c.base).toStdString(), c.number);
    EXPECT_EQ(c.unit.text(c.base).toStdString(), std::string(c.number) + " " + c.unit.label.toStdString());
}

// A value that rounds to zero at the unit's decimals has no minus sign: 0 °F is -17.7778 °C, which
// shows as -0.00004 °F before rounding; a load of -0.0001 kW is a duty of nothing.
const ShownNumberCase kShownNumberCases[] = {
    {"DutyKw", shownUnit(14, 0, 2), 12.345, "12.35"},
    {"NegativeDuty", shownUnit(14, 0, 2), -0.006, "-0.01"},
    {"DutyRoundsToZero", shownUnit(14, 0, 2), -0.0001, "0.00"},
    {"NegativeZero", shownUnit(14, 0, 2), -0.0, "0.00"},
    {"ZeroFahrenheit", shownUnit(43, 1), -17.7778, "0.0"},
    {"BelowZeroFahrenheit", shownUnit(43, 1), -18.0, "-0.4"},
    {"BtuPerHour", shownUnit(14, 2, 0), -0.0001, "0"},
};
INSTANTIATE_TEST_SUITE_P(App, ShownNumberTest, testing::ValuesIn(kShownNumberCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Ratios and tons: the same writing, and a dash for a ratio with no value (no total load).
TEST(PlainNumberTest, WritesTheRatiosOfTheLoads)
{
    const struct {
        double value;
        int decimals;
        const char* text;
    } cases[] = {{0.756, 2, "0.76"}, {-0.001, 2, "0.00"}, {-0.0, 3, "0.000"}, {-0.02, 2, "-0.02"},
                 {std::nan(""), 2, "—"}, {HUGE_VAL, 3, "—"}};
    for (const auto& c : cases)
        EXPECT_EQ(plainNumber(c.value, c.decimals).toStdString(), c.text) << c.value;
}

}  // namespace
