/*
 * Tests the number-text helpers: blank removal, character replacement, decimal counts for
 * significant digits and their "%0.Nf" formats, and reading the decimal count from a format. They
 * also cover cleaning typed numbers and one-or-two-number pairs, and the EConvertError each helper
 * raises. Most groups are parameterized tables, one case per edge.
 */
#include "units/numbertext.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "platform/errors.h"

namespace {

TEST(NumberTextTest, RemoveSpacesTakesBlanksOnly)
{
    // Only spaces are removed; the tab between the digits stays.
    EXPECT_EQ(removeSpaces(" 1 234\t.5 "), "1234\t.5");
    EXPECT_EQ(removeSpaces("   "), "");
}

TEST(NumberTextTest, ReplaceCharReplacesEveryOccurrence)
{
    // The argument order is from, to, text, and each space in a run is replaced separately.
    EXPECT_EQ(replaceChar(' ', '_', "Dry Bulb  Temperature"), "Dry_Bulb__Temperature");
    EXPECT_EQ(replaceChar('x', 'y', ""), "");
}

struct SignificantCase {
    const char* name;
    int digits, maxDecimals;
    double value;
    int decimals;
};
class SignificantDecimalsTest : public testing::TestWithParam<SignificantCase> {};

TEST_P(SignificantDecimalsTest, CountsDecimals)
{
    const SignificantCase& c = GetParam();
    // In the table, 123.456 with 4 digits keeps 4 − 3 = 1 decimal, and −5.5 keeps 4 − 2 = 2
    // because the minus sign counts. The value 9.9999999999999 is written "10.000000000000" at 12
    // decimals, so it counts from 10 up and keeps 2. Written with 4 decimals, 0.0000123 is all
    // zeros, which gives 3. For 0.000123 with a cap of 2, the same rule gives 3, and the cap cuts
    // it to 2.
    EXPECT_EQ(significantDecimals(c.digits, c.maxDecimals, c.value), c.decimals);
    // The format must always agree with the count, as "%0." + count + "f".
    EXPECT_EQ(significantFormat(c.digits, c.maxDecimals, c.value),
              "%0." + std::to_string(c.decimals) + "f");
}

// Counted by hand from the value written with MaxDecimals decimals.
const SignificantCase kSignificantCases[] = {
    {"HundredsKeepOne", 4, 12, 123.456, 1},
    {"TenThousandsKeepNone", 4, 12, 12345.6, 0},
    {"SmallCountsLeadingZeros", 4, 12, 0.000123, 6},
    {"BelowTenGivesThree", 4, 12, 5.5, 3},
    {"MinusSignCounts", 4, 12, -5.5, 2},
    {"NegativeBelowOneCountsTwo", 4, 12, -0.5, 2},
    {"ZeroGivesThree", 4, 12, 0, 3},
    {"AllWrittenZerosGiveThree", 4, 12, 1e-13, 3},
    {"RoundsUpToTen", 4, 12, 9.9999999999999, 2},
    {"CappedByMaxDecimals", 4, 4, 0.0000123, 3},
    {"CappedBelowThree", 4, 2, 0.000123, 2},
    {"NoDecimalsWritten", 4, 0, 5, 0},
    {"NegativeMaxIsNone", 4, -3, 0.000123, 0},
    {"HugeMaxStaysCheap", 4, INT_MAX, 0.000123, 6},
    {"DigitsBelowCount", 2, 12, 123.0, 0},
    {"VeryLarge", 5, 12, 1e300, 0},
};
INSTANTIATE_TEST_SUITE_P(Units, SignificantDecimalsTest, testing::ValuesIn(kSignificantCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct DecimalsCase {
    const char* name;
    const char* format;
    int decimals;
};
class FormatDecimalsTest : public testing::TestWithParam<DecimalsCase> {};

TEST_P(FormatDecimalsTest, ReadsOneDigit)
{
    EXPECT_EQ(formatDecimals(GetParam().format), GetParam().decimals);
}

// Only the single character after the first point is read, so "%0.12f" gives 1 and a pair gives
// its first part's count. With no point, "7f" gives 7 and "%d" gives 0.
const DecimalsCase kDecimalsCases[] = {
    {"Three", "%0.3f", 3},
    {"TwelveReadsItsFirstDigit", "%0.12f", 1},
    {"GeneralPattern", "%0.5g", 5},
    {"NoPointNoDigit", "%d", 0},
    {"NoPointLeadingDigit", "7f", 7},
    {"Empty", "", 0},
    {"PointLast", "%0.", 0},
    {"LetterAfterPoint", "%0.xf", 0},
    {"PairReadsFirst", "%0.1f/%0.2f", 1},
    {"TextFormat", "%S", 0},
};
INSTANTIATE_TEST_SUITE_P(Units, FormatDecimalsTest, testing::ValuesIn(kDecimalsCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct NormalizeCase {
    const char* name;
    const char* text;
    const char* normalized;
};
class NormalizeTest : public testing::TestWithParam<NormalizeCase> {};

TEST_P(NormalizeTest, CleansTypedText)
{
    EXPECT_EQ(normalizeNumberText(GetParam().text), GetParam().normalized);
}

// Empty or sign-only parts become "0", and a leading E gets a 1 before it. After the first point,
// E or slash, later ones are dropped, and a minus is kept only at the start of the mantissa or the
// exponent. An exponent past the limit loses digits from its end, so "1E301" becomes "1E30" and
// "1E-400" becomes "1E-4".
const NormalizeCase kNormalizeCases[] = {
    {"BlanksRemoved", "1 234.5", "1234.5"},
    {"LowerE", "1e3", "1E3"},
    {"LeadingE", "e5", "1E5"},
    {"Empty", "", "0"},
    {"OnlyBlanks", "   ", "0"},
    {"LoneMinus", "-", "0"},
    {"SecondPointRemoved", "1.2.3", "1.23"},
    {"InnerMinusRemoved", "12-3", "123"},
    {"DoubleMinus", "--5", "-5"},
    {"NegativeExponentStays", "1E-5", "1E-5"},
    {"MinusAfterExponentMinus", "1E--5", "1E-5"},
    {"LeadingNegative", "-1.5e-3", "-1.5E-3"},
    {"SecondERemoved", "1e5e3", "1E53"},
    {"LeadingEWithNegativeExponent", "e-5", "1E-5"},
    {"BareE", "E", "1E"},
    {"EmptyExponentStays", "1E", "1E"},
    {"PointInExponentRemoved", "1E2.5", "1E25"},
    {"ExponentAtLimit", "1E300", "1E300"},
    {"NegativeExponentAtLimit", "1E-300", "1E-300"},
    {"ExponentAboveLimit", "1E301", "1E30"},
    {"ExponentFarAbove", "1E400", "1E40"},
    {"NegativeExponentFarBelow", "1E-400", "1E-4"},
    {"SignedExponentAbove", "1E+400", "1E+4"},
    {"ExponentBeyondInteger", "1E99999999999", "1E99"},
    {"PairBlanks", "25 / 17", "25/17"},
    {"PairEmptySecond", "25/", "25/0"},
    {"PairEmptyFirst", "/17", "0/17"},
    {"OnlySlash", "/", "0/0"},
    {"LaterSlashesRemoved", "25/17/3", "25/173"},
    {"SlashRun", "1///2//", "1/2"},
    {"PairPartsEachCleaned", "-/1e400", "0/1E40"},
    {"NonAsciiPassesThrough", "2\xC2\xB0", "2\xC2\xB0"},
};
INSTANTIATE_TEST_SUITE_P(Units, NormalizeTest, testing::ValuesIn(kNormalizeCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct BadExponentCase {
    const char* name;
    const char* text;
    const char* message;
};
class BadExponentTest : public testing::TestWithParam<BadExponentCase> {};

TEST_P(BadExponentTest, IsAReadingError)
{
    const BadExponentCase& c = GetParam();
    try {
        // The quoted text is the exponent after cleaning: in "1E." the point is removed first, so
        // the message quotes ''.
        normalizeNumberText(c.text);
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), c.message);
    }
}

const BadExponentCase kBadExponentCases[] = {
    {"OnlyMinus", "1E-", "'-' is not a valid integer value"},
    {"OnlyPlus", "1E+", "'+' is not a valid integer value"},
    {"Letter", "1Ex", "'x' is not a valid integer value"},
    {"OnlyPoint", "1E.", "'' is not a valid integer value"},
    {"InSecondOfPair", "25/1E-x", "'-x' is not a valid integer value"},
};
INSTANTIATE_TEST_SUITE_P(Units, BadExponentTest, testing::ValuesIn(kBadExponentCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct PairCase {
    const char* name;
    const char* text;
    bool isPair;
    double a, b;
};
class SplitPairTest : public testing::TestWithParam<PairCase> {};

TEST_P(SplitPairTest, ReadsOneOrTwoNumbers)
{
    const PairCase& c = GetParam();
    // Both outputs start at −99, so a single number visibly leaves b untouched.
    double a = -99, b = -99;
    EXPECT_EQ(splitPair(c.text, a, b), c.isPair);
    EXPECT_DOUBLE_EQ(a, c.a);
    EXPECT_DOUBLE_EQ(b, c.b);
}

const PairCase kPairCases[] = {
    {"Pair", "25/17", true, 25, 17},
    {"SingleLeavesB", "25", false, 25, -99},
    {"SignsAndExponent", "-1.5/2e3", true, -1.5, 2000},
    {"BlanksAroundParts", " 25 / 17 ", true, 25, 17},
};
INSTANTIATE_TEST_SUITE_P(Units, SplitPairTest, testing::ValuesIn(kPairCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SplitPairTest, BadPartIsAnErrorAndChangesNothing)
{
    // splitPair does not clean its input itself. "25/" and "/17" fail here, though
    // normalizeNumberText would fill the empty part with 0, and "1E400" fails though cleaning
    // would shorten its exponent.
    for (const char* text : {"", "a", "25/", "/17", "25/17/3", "25/x", "1E400"}) {
        SCOPED_TRACE(text);
        double a = -99, b = -99;
        EXPECT_THROW(splitPair(text, a, b), EConvertError);
        EXPECT_EQ(a, -99);
        EXPECT_EQ(b, -99);
    }
}

}   // namespace
