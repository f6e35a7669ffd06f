#include "units/displaymode.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "platform/errors.h"

namespace {

struct LetterCase {
    const char* name;
    const char* format;
    bool text, integer, general, real, pair;
};
class FormatLetterTest : public testing::TestWithParam<LetterCase> {};

TEST_P(FormatLetterTest, LooksAtLettersOnly)
{
    const LetterCase& c = GetParam();
    EXPECT_EQ(isTextFormat(c.format), c.text);
    EXPECT_EQ(isIntFormat(c.format), c.integer);
    EXPECT_EQ(isGeneralFormat(c.format), c.general);
    EXPECT_EQ(isRealFormat(c.format), c.real);
    EXPECT_EQ(isPairFormat(c.format), c.pair);
}

const LetterCase kLetterCases[] = {
    //                              text   int    gen    real   pair
    {"Fixed", "%0.3f",              false, false, false, true,  false},
    {"FixedUpper", "%0.3F",         false, false, false, true,  false},
    {"General", "%0.4g",            false, false, true,  true,  false},
    {"GeneralUpper", "%0.4G",       false, false, true,  true,  false},
    {"Integer", "%d",               false, true,  false, false, false},
    {"IntegerUpper", "%D",          false, true,  false, false, false},
    {"Text", "%S",                  true,  false, false, false, false},
    {"Pair", "%0.1f/%0.1f",         false, false, false, true,  true},
    // "kg/s" makes it a text, a general and a pair format too: letters are all that count.
    {"UnitAfterConversion", "%0.3f kg/s", true, false, true, true, true},
    {"Empty", "",                   false, false, false, false, false},
};
INSTANTIATE_TEST_SUITE_P(Units, FormatLetterTest, testing::ValuesIn(kLetterCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct ModeCase {
    const char* name;
    double y;
    const char* format;
    int mode, decimals, sigDigits;
    const char* text;   // nullptr: no text
};
class DisplayModeTest : public testing::TestWithParam<ModeCase> {};

TEST_P(DisplayModeTest, WritesByMode)
{
    const ModeCase& c = GetParam();
    const std::optional<std::string> text =
        formatByDisplayMode(c.y, c.format, static_cast<std::uint8_t>(c.mode), c.decimals,
                            c.sigDigits);
    if (c.text == nullptr) {
        EXPECT_FALSE(text.has_value()) << *text;
    } else {
        EXPECT_EQ(text.value_or("(none)"), c.text);
    }
}

// The significant-digit texts follow significantDecimals with at most 12 decimals: below 10 the
// decimals run to the third digit after the leading zeros; from 10 up, SigDigits less the
// characters before the point (a minus sign counts).
const ModeCase kModeCases[] = {
    {"FormatUsesTheFormat", 12.345, "%0.1f", dmFormat, 1, 5, "12.3"},
    {"KeepFormatUsesTheFormat", 12.345, "%0.1f", dmKeepFormat, 1, 5, "12.3"},
    {"SignificantBelowTen", 5.5, "%0.1f", dmSignificant, 1, 4, "5.500"},
    {"SignificantHundreds", 123.456, "%0.1f", dmSignificant, 1, 4, "123.5"},
    {"SignificantSmall", 0.000123, "%0.1f", dmSignificant, 1, 5, "0.000123"},
    // Decimals 1: the threshold is 10.
    {"AutoJustBelowThreshold", 9.99, "%0.1f", dmAuto, 1, 5, "9.990"},
    {"AutoAtThreshold", 10, "%0.1f", dmAuto, 1, 5, "10.0"},
    {"AutoAboveThreshold", 123.456, "%0.1f", dmAuto, 1, 5, "123.5"},
    // Decimals 0: the threshold is 100.
    {"AutoNoDecimalsBelow", 99.9, "%0.0f", dmAuto, 0, 5, "99.900"},
    {"AutoNoDecimalsAt", 100, "%0.0f", dmAuto, 0, 5, "100"},
    // Decimals 3: the threshold is 0.1.
    {"AutoThreeDecimalsBelow", 0.05, "%0.3f", dmAuto, 3, 5, "0.0500"},
    // A negative value is always below the threshold.
    {"AutoNegativeLarge", -500, "%0.0f", dmAuto, 0, 5, "-500.0"},
    {"AutoNegativeSmall", -0.5, "%0.1f", dmAuto, 1, 5, "-0.500"},
    // What rounds to zero at the decimals written has no minus sign, in every mode: a tiny
    // negative counts its sign among the significant digits and gets two decimals.
    {"FormatNegativeZero", -0.0, "%0.1f", dmFormat, 1, 5, "0.0"},
    {"FormatRoundsToZero", -0.0001, "%0.2f", dmKeepFormat, 2, 5, "0.00"},
    {"GeneralFormatNegativeZero", -0.0, "%0.5g", dmFormat, 1, 5, "0"},
    {"SignificantNegativeZero", -0.0, "%0.1f", dmSignificant, 1, 4, "0.000"},
    {"SignificantTinyNegative", -1e-12, "%0.1f", dmSignificant, 1, 4, "0.00"},
    {"AutoRoundsToZero", -0.0001, "%0.1f", dmAuto, 1, 5, "0.000"},
    // The threshold is computed without integer overflow (the sanitizer pass checks).
    {"AutoDecimalsFarNegative", 5, "%0.1f", dmAuto, INT_MIN, 5, "5.000"},
    {"AutoDecimalsFarPositive", 5, "%0.1f", dmAuto, INT_MAX, 5, "5.0"},
    {"UnknownModeGivesNoText", 5, "%0.1f", 4, 1, 5, nullptr},
    {"LastByteModeGivesNoText", 5, "%0.1f", 255, 1, 5, nullptr},
};
INSTANTIATE_TEST_SUITE_P(Units, DisplayModeTest, testing::ValuesIn(kModeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DisplayModeTest, PatternThatCannotTakeANumberIsAnError)
{
    EXPECT_THROW(formatByDisplayMode(5, "%S", dmFormat, 1, 5), EConvertError);
}

}   // namespace
