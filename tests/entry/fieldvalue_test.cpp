// The value rules of the row descriptors: what a cell text reads as in the base unit and how a
// base-unit value is written back. Expected texts worked by hand from the display-mode rules.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "entry/delimnumfield.h"
#include "entry/enumfield.h"
#include "entry/fieldvalue.h"

namespace {

// Builds a fresh number row for each case on the heap, then sets display mode, factor and offset
// after construction, so a case can give any mode byte, even one outside the named modes.
std::unique_ptr<TNumField> numField(const char* format, std::uint8_t mode = dmFormat,
                                    double factor = 1.0, double offset = 0.0)
{
    auto field = std::make_unique<TNumField>(fsNone, format, 0.0, 0.0, 1.0);
    field->displayMode = mode;
    field->factor = factor;
    field->offset = offset;
    return field;
}

// One table row: the descriptor's format, display mode, factor and offset, the base-unit value
// passed to formatValue, and the exact text it must give.
struct WriteCase {
    const char* name;
    const char* format;
    std::uint8_t mode;
    double factor, offset;
    double value;
    const char* text;
};

class FormatNumberTest : public testing::TestWithParam<WriteCase> {};

TEST_P(FormatNumberTest, WritesTheShownText)
{
    const WriteCase& c = GetParam();
    // The shown number is value × factor + offset: for the Fahrenheit case 100 × 1.8 + 32 = 212,
    // written with "%0.1f" as "212.0".
    EXPECT_EQ(formatValue(*numField(c.format, c.mode, c.factor, c.offset), QVariant(c.value)), c.text);
}

// As the Auto case names state, the threshold is 10 with one decimal and 100 with none. Below it,
// and for negatives, the text takes the significant-digits form ("9.990", "99.000"); at it, the
// format is used ("10.0", "100"). "%d" rounds half to even (2.5 → 2, 3.5 → 4). 1e10 × 1e308
// overflows to infinity and writes nothing, as do mode 7 and "%x".
const WriteCase kWriteCases[] = {
    {"FahrenheitFromBase", "%0.1f", dmFormat, 1.8, 32, 100, "212.0"},
    {"AutoBelowThresholdIsSignificant", "%0.1f", dmAuto, 1, 0, 9.99, "9.990"},
    {"AutoAtThresholdUsesFormat", "%0.1f", dmAuto, 1, 0, 10, "10.0"},
    {"AutoNegativeIsSignificant", "%0.1f", dmAuto, 1, 0, -5, "-5.000"},
    {"AutoNoDecimalsThresholdIsHundred", "%0.0f", dmAuto, 1, 0, 99, "99.000"},
    {"AutoNoDecimalsAtHundred", "%0.0f", dmAuto, 1, 0, 100, "100"},
    {"Significant", "%0.1f", dmSignificant, 1, 0, 123.456, "123.46"},
    {"KeepFormat", "%0.3f", dmKeepFormat, 1, 0, 1.5, "1.500"},
    {"UnknownModeWritesNothing", "%0.1f", 7, 1, 0, 1.5, ""},
    {"IntegerRoundsHalfToEven", "%d", dmFormat, 1, 0, 2.5, "2"},
    {"IntegerRoundsHalfToEvenUp", "%d", dmFormat, 1, 0, 3.5, "4"},
    {"IntegerOfInfinityWritesNothing", "%d", dmFormat, 1e308, 0, 1e10, ""},
    {"NeitherIntNorRealWritesNothing", "%x", dmFormat, 1, 0, 1.5, ""},
};

// Each instance is named after its case, so failures read clearly and test names stay the same
// from run to run.
INSTANTIATE_TEST_SUITE_P(Field, FormatNumberTest, testing::ValuesIn(kWriteCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReadValue, NumberRowsReadInTheBaseUnit)
{
    // Reading undoes the unit: (212 − 32) / 1.8 = 100 in the base unit.
    EXPECT_DOUBLE_EQ(readValue(*numField("%0.1f", dmFormat, 1.8, 32), "212.0").toDouble(), 100.0);
    EXPECT_DOUBLE_EQ(readValue(*numField("%0.1f"), " 1 234.5").toDouble(), 1234.5);   // normalised
    // An integer row reads as qlonglong, rounded half to even like the writer: 2.5 → 2, 3.5 → 4.
    EXPECT_EQ(readValue(*numField("%d"), "2.5"), QVariant(qlonglong{2}));
    EXPECT_EQ(readValue(*numField("%d"), "3.5"), QVariant(qlonglong{4}));
    // Letters are no number: the row keeps what was typed.
    EXPECT_EQ(readValue(*numField("%0.1f"), "abc"), QVariant(QString("abc")));
}

TEST(ReadValue, PairRowsGiveTextInBaseUnits)
{
    // A pair row reads into text, not a number. An empty cell becomes "0.0/0.0", each half is
    // rewritten with its own format, and a lone number such as "25.04" is kept as typed.
    TDelimNumField pair(fsNone, "%0.1f/%0.1f", 0, 0, 1);
    EXPECT_EQ(readValue(pair, ""), QVariant(QString("0.0/0.0")));
    EXPECT_EQ(readValue(pair, "25/17"), QVariant(QString("25.0/17.0")));
    EXPECT_EQ(readValue(pair, "25.04"), QVariant(QString("25.04")));
    pair.factor = 1.8;
    pair.offset = 32;
    // Each half is converted separately: 212 → 100 and 32 → (32 − 32) / 1.8 = 0. If either half is
    // no number, as in "25/x", the typed text comes back whole.
    EXPECT_EQ(readValue(pair, "212/32"), QVariant(QString("100.0/0.0")));
    EXPECT_EQ(readValue(pair, "25/x"), QVariant(QString("25/x")));
}

TEST(FormatValue, PairRowsWriteBothNumbersOrOne)
{
    TDelimNumField pair(fsNone, "%0.1f/%0.1f", 0, 0, 1);
    pair.factor = 1.8;
    pair.offset = 32;
    EXPECT_EQ(formatValue(pair, QVariant(QString("100/0"))), "212.0/32.0");
    // A value holding one number shows that number alone, as the editor writes it.
    EXPECT_EQ(formatValue(pair, QVariant(QString("100"))), "212.0");
    // When one half is not a number, nothing is written.
    EXPECT_EQ(formatValue(pair, QVariant(QString("x/1"))), "");
}

TEST(ChoiceRows, ReadThePositionAndWriteTheChoice)
{
    // A choice row reads a case-insensitive match as its position and an unknown text as −1.
    // Writing gives "" for −1, for a position past the list and for a non-integer value.
    const TEnumField mode({"Fast", "Slow"});
    EXPECT_EQ(readValue(mode, "Slow"), QVariant(1));
    EXPECT_EQ(readValue(mode, "fAST"), QVariant(0));
    EXPECT_EQ(readValue(mode, "Medium"), QVariant(-1));
    EXPECT_EQ(formatValue(mode, QVariant(1)), "Slow");
    EXPECT_EQ(formatValue(mode, QVariant(-1)), "");
    EXPECT_EQ(formatValue(mode, QVariant(2)), "");
    EXPECT_EQ(formatValue(mode, QVariant(QString("x"))), "");
}

TEST(TextRows, WriteTheValueWithTheirFormat)
{
    const TField name(fsNone, "%S");
    EXPECT_EQ(readValue(name, "Moist Air"), QVariant(QString("Moist Air")));
    // A text row writes any value as its text, so the double 2.5 shows as "2.5".
    EXPECT_EQ(formatValue(name, QVariant(QString("Moist Air"))), "Moist Air");
    EXPECT_EQ(formatValue(name, QVariant(2.5)), "2.5");
}

TEST(NumField, DecimalsFollowTheFormat)
{
    // decimals() follows valueFormat as it is now, so changing the format changes the count. The
    // constructor defaults are dmFormat, five significant digits, enabled and editable, and a
    // choice row's style is fsChoice even with an empty list.
    TNumField field(fsSpin, "%0.3f", -10, 10, 0.5);
    EXPECT_EQ(field.decimals(), 3);
    field.valueFormat = "%0.1f";
    EXPECT_EQ(field.decimals(), 1);
    EXPECT_EQ(field.style, fsSpin);
    EXPECT_EQ(field.displayMode, dmFormat);
    EXPECT_EQ(field.sigDigits, 5);
    EXPECT_TRUE(field.enabled && field.editable);
    EXPECT_EQ(TEnumField({}).style, fsChoice);
}

} // namespace
