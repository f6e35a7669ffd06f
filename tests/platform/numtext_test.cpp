// Number text: the patterns every row is written with and the reader every typed number goes
// through. Expected texts are worked by hand from the writing rules (halves away from zero on the
// number's shortest decimal text, at least two significant digits for "g", three exponent digits).
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/numtext.h"

namespace {

// One written-number case: the test name, the pattern handed to formatFloat, the value and the
// exact text expected.
struct FloatCase {
    const char* name;
    const char* pattern;
    double value;
    const char* text;
};

class FormatFloatTest : public testing::TestWithParam<FloatCase> {};

TEST_P(FormatFloatTest, WritesTheExpectedText)
{
    const FloatCase& c = GetParam();
    EXPECT_EQ(formatFloat(c.pattern, c.value), c.text);
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Some worked cases. 2.675 is stored just below itself, but its shortest text "2.675" rounds half
// away from zero to 2.68. Results that round to zero print with no minus sign. With "%0.5g",
// 101325 keeps five digits (1.0133), and its exponent 5 is not below the precision 5, so it is
// written in scientific form. With "%0.2g", 99.5 rounds to 100, exponent 2, giving "1E002". "%e"
// with no precision writes fifteen significant digits.
const FloatCase kFloatCases[] = {
    {"FixedPlain", "%0.1f", 68.0, "68.0"},
    {"FixedPressure", "%0.3f", 101.325, "101.325"},
    {"FixedNoDecimals", "%0.0f", 1234567.0, "1234567"},
    {"FixedExactHalfUp", "%0.2f", 0.125, "0.13"},
    {"FixedExactHalfNegative", "%0.2f", -0.125, "-0.13"},
    {"FixedShortestHalf", "%0.2f", 2.675, "2.68"},
    {"FixedHalfToOne", "%0.0f", 0.5, "1"},
    {"FixedHalfToMinusOne", "%0.0f", -0.5, "-1"},
    {"FixedTwoAndAHalf", "%0.0f", 2.5, "3"},
    {"FixedCarryIntoNewDigit", "%0.2f", 9.995, "10.00"},
    {"FixedBelowHalfIsZero", "%0.1f", 0.04, "0.0"},
    {"FixedNoMinusZero", "%0.1f", -0.04, "0.0"},
    {"FixedNegativeZero", "%0.1f", -0.0, "0.0"},
    {"FixedTinyHalf", "%0.1f", 0.05, "0.1"},
    {"FixedFarBelow", "%0.4f", 0.00001, "0.0000"},
    {"FixedLarge", "%0.3f", 1e20, "100000000000000000000.000"},
    {"FixedNegative", "%0.1f", -12.345, "-12.3"},
    {"FixedNaN", "%0.1f", kNaN, "NAN"},
    {"FixedInf", "%0.1f", kInf, "INF"},
    {"FixedMinusInf", "%0.1f", -kInf, "-INF"},
    {"GeneralScientificLarge", "%0.1g", 1200.0, "1.2E003"},
    {"GeneralScientificSmall", "%0.5g", 0.00001, "1E-005"},
    {"GeneralPlain", "%0.5g", 1.2, "1.2"},
    {"GeneralDropsTrailingZeros", "%0.5g", 1.20001, "1.2"},
    {"GeneralTooManyIntDigits", "%0.5g", 101325.0, "1.0133E005"},
    {"GeneralAllIntDigits", "%0.6g", 101325.0, "101325"},
    {"GeneralSmallestFixed", "%0.4g", 0.0001, "0.0001"},
    {"GeneralBelowSmallestFixed", "%0.4g", 0.00009999, "9.999E-005"},
    {"GeneralRoundsUpOutOfFixed", "%0.2g", 99.5, "1E002"},
    {"GeneralNegative", "%0.4g", -1.5, "-1.5"},
    {"GeneralZero", "%0.5g", 0.0, "0"},
    {"GeneralNegativeZero", "%0.5g", -0.0, "0"},
    {"GeneralHugeExponent", "%0.6g", 1e300, "1E300"},
    {"GeneralTinyExponent", "%0.5g", 1.234e-300, "1.234E-300"},
    {"GeneralDensity", "%0.5g", 1.1839, "1.1839"},
    {"GeneralSpecificHeat", "%0.4g", 1.00637, "1.006"},
    {"GeneralNaN", "%0.5g", kNaN, "NAN"},
    {"Exponent", "%e", 1.5, "1.50000000000000E+000"},
    {"ExponentPrecision", "%0.3e", -0.000123456, "-1.23E-004"},
    {"Thousands", "%0.2n", 1234567.891, "1,234,567.89"},
    {"Width", "%6.1f", 1.0, "   1.0"},
    {"LeftWidth", "%-6.1f|", 1.0, "1.0   |"},
    {"UnitAfterConversion", "%0.3f kg/s", 1.5, "1.500 kg/s"},
    {"PercentSign", "%0.1f %%", 50.0, "50.0 %"},
};

INSTANTIATE_TEST_SUITE_P(NumText, FormatFloatTest, testing::ValuesIn(kFloatCases),
                         [](const auto& info) { return std::string(info.param.name); });

// "%0.3d" pads an integer to three digits, "%x" writes upper-case hexadecimal, and "%S" and "%s"
// both take a string. In "%1:s %0:s" the number before the colon picks the argument, so the second
// argument comes first.
TEST(FormatText, JoinsConversionsAndTakesEachArgumentInTurn)
{
    EXPECT_EQ(formatText("%0.1f/%0.1f", {25.0, 17.0}), "25.0/17.0");
    EXPECT_EQ(formatText("%0.3f/%0.3f", {25.0, 17.0}), "25.000/17.000");
    EXPECT_EQ(formatText("%d", {std::int64_t{-42}}), "-42");
    EXPECT_EQ(formatText("%0.3d", {std::int64_t{7}}), "007");
    EXPECT_EQ(formatText("%x", {std::int64_t{90}}), "5A");
    EXPECT_EQ(formatText("%S", {std::string("Moist Air")}), "Moist Air");
    EXPECT_EQ(formatText("%s", {std::string("°C")}), "°C");
    EXPECT_EQ(formatText("%1:s %0:s", {std::string("a"), std::string("b")}), "b a");
    EXPECT_EQ(formatText("no conversion", {}), "no conversion");
}

// An argument of the wrong kind is refused with a message that quotes the pattern. So are a
// pattern needing more arguments than given, a conversion with no or an unknown letter, and a lone
// "%" at the end.
TEST(FormatText, RefusesArgumentsThatDoNotFit)
{
    const std::string message = "Format '%d' invalid or incompatible with argument";
    try {
        formatText("%d", {2.5});
        FAIL() << "a double for %d must be refused";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.what(), message);
    }
    EXPECT_THROW(formatText("%0.1f", {std::int64_t{2}}), EConvertError);
    EXPECT_THROW(formatText("%0.1f", {std::string("x")}), EConvertError);
    EXPECT_THROW(formatText("%S", {1.0}), EConvertError);
    EXPECT_THROW(formatText("%0.1f/%0.1f", {1.0}), EConvertError);   // one argument short
    EXPECT_THROW(formatText("%0.1", {1.0}), EConvertError);           // no conversion letter
    EXPECT_THROW(formatText("%0.1q", {1.0}), EConvertError);          // unknown letter
    EXPECT_THROW(formatText("50%", {}), EConvertError);
}

struct GeneralCase {
    double value;
    const char* text;
};

// Fifteen significant digits with end zeros dropped, so 0.1 + 0.2 (0.30000000000000004) gives
// "0.3". Scientific form starts at 1E15 and below 0.00001, with a bare exponent: no plus sign and
// no padding.
TEST(FloatToStr, WritesTheShortestTextWithFifteenDigits)
{
    const GeneralCase cases[] = {
        {60, "60"}, {130, "130"}, {-60.35, "-60.35"}, {3867.599, "3867.599"}, {1e-7, "1E-7"},
        {1.42031, "1.42031"}, {0.00108, "0.00108"}, {70.182, "70.182"}, {0.5, "0.5"},
        {0, "0"}, {-0.0, "0"}, {0.1 + 0.2, "0.3"}, {1.0 / 3.0, "0.333333333333333"},
        {123456789012345.0, "123456789012345"}, {1e15, "1E15"}, {0.00001, "0.00001"},
        {0.000001, "1E-6"}, {-1.5e20, "-1.5E20"}, {kNaN, "NAN"}, {kInf, "INF"},
    };
    for (const GeneralCase& c : cases)
        EXPECT_EQ(floatToStr(c.value), c.text) << c.value;
}

// -DBL_MAX written with 15 digits, -1.79769313486232E308, lies beyond the largest double and was
// refused on reading.
TEST(FloatToStr, EveryFiniteDoubleReadsBack)
{
    // The limits of the double range, DBL_MIN and the smallest subnormal, plus the values next to
    // DBL_MAX and 1e15, are checked before the random ones.
    std::vector<double> values = {DBL_MAX, -DBL_MAX, std::nextafter(DBL_MAX, 0.0), 1.797693134862315e308,
                                  DBL_MIN, -DBL_MIN, std::numeric_limits<double>::denorm_min(),
                                  std::nextafter(1e15, 0.0), 0.1 + 0.2};
    std::mt19937_64 rng(7);
    std::uniform_int_distribution<std::uint64_t> bits;
    // Raw 64-bit patterns cover every exponent, subnormals included. NaNs and infinities are
    // dropped until 20000 values are gathered.
    while (values.size() < 20000) {
        const double x = std::bit_cast<double>(bits(rng));
        if (std::isfinite(x))
            values.push_back(x);
    }
    for (const double x : values) {
        const std::string text = floatToStr(x);
        double back = 0.0;
        ASSERT_TRUE(tryStrToFloat(text, back)) << text;
        EXPECT_NEAR(back, x, std::fabs(x) * 1e-14) << text;   // 15 digits: within half a unit
    }
    // DBL_MAX comes out with seventeen digits, more than the usual fifteen, because its
    // fifteen-digit text would be refused on reading.
    EXPECT_EQ(floatToStr(DBL_MAX), "1.7976931348623157E308");
}

struct ReadCase {
    const char* text;
    double value;
};

// Blanks around the number, a bare or lone point, and an exponent with no digits ("1E", "1E+",
// which add nothing) are all accepted. An underflow reads as 0, and a zero mantissa stays 0
// whatever its exponent.
TEST(StrToFloat, ReadsEveryAcceptedShape)
{
    const ReadCase cases[] = {
        {"25", 25}, {" 25 ", 25}, {"+1.5", 1.5}, {"-.5", -0.5}, {".", 0}, {"1.", 1},
        {"1E3", 1000}, {"1e-3", 0.001}, {"2.5E+2", 250}, {"1E", 1}, {"1E+", 1}, {"1e-400", 0},
        {"0E99999", 0},
        {"-0", -0.0}, {"1.7976931348623157e308", 1.7976931348623157e308},
        {"0.0000000000000000000000000000000000000000000000000001", 1e-52},
        {"00000000000000000000000000000123.5", 123.5},
    };
    for (const ReadCase& c : cases)
        EXPECT_EQ(strToFloat(c.text), c.value) << c.text;
}

TEST(StrToFloat, RefusesWithTheTextInTheMessage)
{
    // Refused texts include tabs, commas, a second sign or point, hexadecimal, "inf" and "nan",
    // and exponents that overflow.
    const char* refused[] = {"", " ", "abc", "1,5", "1.2.3", "--1", "1e5x", "E5", "e", "1e400",
                             "1E99999999999999999999999", "+", "-", "1 2", "\t1", "25/17",
                             "0x10", "inf", "nan", "\xef\xbc\x90"};
    for (const char* text : refused) {
        try {
            strToFloat(text);
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.what(), "'" + std::string(text) + "' is not a valid floating point value");
        }
        // A refused text must leave the output variable as it was.
        double untouched = 7.0;
        EXPECT_FALSE(tryStrToFloat(text, untouched));
        EXPECT_EQ(untouched, 7.0);
    }
}

// A megabyte of text filled a message box and a NUL cut the message short: the value is quoted
// cut to 40 characters, never inside a character, with its control characters shown as "?".
TEST(StrToFloat, QuotesLongAndControlTextShortAndWhole)
{
    // Forty two-byte degree signs make 80 bytes but 40 characters. The cut must count characters.
    const std::string degrees40 = [] {
        std::string s;
        for (int i = 0; i < 40; ++i)
            s += "\xC2\xB0";
        return s;
    }();
    // Over 40 characters, the first 40 are kept and an ellipsis follows. Exactly 40 (39 ones and
    // an "x") are quoted whole. A NUL, CR, LF and DEL each show as "?".
    const struct {
        std::string text, quoted;
    } cases[] = {
        {std::string(1'000'000, 'x'), "'" + std::string(40, 'x') + "\xE2\x80\xA6'"},
        {std::string(40, '1') + "x", "'" + std::string(40, '1') + "\xE2\x80\xA6'"},
        {std::string(39, '1') + "x", "'" + std::string(39, '1') + "x'"},
        {degrees40 + "\xC2\xB0", "'" + degrees40 + "\xE2\x80\xA6'"},
        {std::string("25.0\0abc", 8), "'25.0?abc'"},
        {"1\r\n2\x7f", "'1??2?'"},
    };
    for (const auto& c : cases) {
        try {
            strToFloat(c.text);
            ADD_FAILURE() << "accepted " << c.quoted;
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.what(), c.quoted + " is not a valid floating point value");
        }
    }
    // The inner catch checks the integer reader's message and then rethrows, so EXPECT_THROW also
    // checks that it threw at all.
    EXPECT_THROW(
        try { strToInt(std::string(100, '9')); } catch (const EConvertError& e) {
            EXPECT_EQ(e.what(), "'" + std::string(40, '9') + "\xE2\x80\xA6' is not a valid integer value");
            throw;
        },
        EConvertError);
}

// The full 32-bit range. The lowest value is written as -2147483647 - 1 because 2147483648 alone
// does not fit an int. Unlike the float reader, a trailing blank ("12 ") is refused here.
TEST(StrToInt, ReadsThirtyTwoBitIntegers)
{
    EXPECT_EQ(strToInt("12"), 12);
    EXPECT_EQ(strToInt(" -7"), -7);
    EXPECT_EQ(strToInt("+3"), 3);
    EXPECT_EQ(strToInt("2147483647"), 2147483647);
    EXPECT_EQ(strToInt("-2147483648"), -2147483647 - 1);
    for (const char* text : {"2147483648", "1.5", "", "12 ", "abc", "-", "99999999999999999999"}) {
        try {
            strToInt(text);
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.what(), "'" + std::string(text) + "' is not a valid integer value");
        }
    }
}

// Random texts from the characters that matter to the reader: every text is either a finite
// number or refused, never a crash or an infinity.
TEST(NumTextSweep, RandomTextsReadOrFailCleanly)
{
    // Lengths run from 0, so the empty text is included. The degree sign's two bytes are picked
    // apart, so texts may hold broken characters.
    std::mt19937 rng(20261212);
    const std::string alphabet = "0123456789+-.eE /,x\xc2\xb0";
    std::uniform_int_distribution<int> length(0, 40);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    int accepted = 0;
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        for (int n = length(rng); n > 0; --n)
            text += alphabet[pick(rng)];
        double value = 0.0;
        if (tryStrToFloat(text, value)) {
            ++accepted;
            EXPECT_TRUE(std::isfinite(value)) << text;
        }
    }
    // Shows the random texts were not all refused, so the accepting branch was run as well.
    EXPECT_GT(accepted, 0);   // the sweep reaches the accepting paths too
}

// Writing with seventeen significant digits and reading back gives the same double: the writer
// keeps every digit the shortest text needs, and the reader is exact.
TEST(NumTextSweep, SeventeenDigitsReadBackExactly)
{
    std::mt19937_64 rng(42);
    std::uniform_int_distribution<std::uint64_t> bits;
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t raw = bits(rng);
        double x = 0.0;
        std::memcpy(&x, &raw, sizeof x);
        if (!std::isfinite(x))
            continue;
        // Seventeen significant digits are enough to name any double exactly, so the value must
        // read back equal.
        const std::string text = formatFloat("%0.17g", x);
        EXPECT_EQ(strToFloat(text), x) << text;
        // Three decimals, rounded: read back within half the last place (the reading rounds too).
        const std::string fixed = formatFloat("%0.3f", x);
        // The bound is half the third decimal (0.0005) with a little slack, plus about one unit in
        // the last place of x (2^-52 is about 2.22e-16) for the reading's own rounding.
        EXPECT_LE(std::fabs(strToFloat(fixed) - x), 0.0005 * (1 + 1e-9) + std::fabs(x) * 2.3e-16) << fixed;
    }
}

} // namespace
