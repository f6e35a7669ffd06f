#include "units/conversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "platform/numtext.h"
#include "tests/units/cataloguetable.h"

namespace {

// A stored value shown in another unit, end to end: conversion, scaling and the written text.
struct ConversionCase {
    const char* name;
    int kind, displayUnit, internalUnit;
    const char* label;
    double factor, offset;
    const char* format;
    double stored;
    const char* shown;
};
class ConversionTest : public testing::TestWithParam<ConversionCase> {};

TEST_P(ConversionTest, ShowsTheStoredValue)
{
    const ConversionCase& c = GetParam();
    std::string label, format;
    double factor = -1, offset = -1;
    unitConversion(static_cast<TQuantityKind>(c.kind), c.displayUnit, c.internalUnit, label, factor,
                   offset, format);
    EXPECT_EQ(label, c.label);
    EXPECT_DOUBLE_EQ(factor, c.factor);
    EXPECT_DOUBLE_EQ(offset, c.offset);
    EXPECT_EQ(format, c.format);
    EXPECT_EQ(formatFloat(format, scaleToUnit(c.stored, factor, offset)), c.shown);
}

// Expected values by hand: 20 °C = 20 × 1.8 + 32 °F = 293.15 K.
const ConversionCase kConversionCases[] = {
    {"CelsiusToFahrenheit", 43, 1, 0, "\xC2\xB0" "F", 1.8, 32, "%0.1f", 20, "68.0"},
    {"CelsiusToKelvin", 43, 2, 0, "K", 1, 273.15, "%0.2f", 20, "293.15"},
    {"CelsiusToCelsius", 43, 0, 0, "\xC2\xB0" "C", 1, 0, "%0.1f", 20, "20.0"},
    {"DifferenceHasNoOffset", 44, 1, 0, "\xC2\xB0" "F", 1.8, 0, "%0.1f", 20, "36.0"},
    {"FractionToPercent", 40, 1, 0, "%", 100, 0, "%0.1f", 0.5, "50.0"},
    {"KgPerKgToGramsPerKg", 22, 1, 0, "g/kg", 1000, 0, "%0.2f", 0.0105, "10.50"},
    {"LitresPerSecondToCfm", 1, 4, 3, "cfm", 60 / (0.3048 * 0.3048 * 0.3048) / 1000, 0, "%0.2f", 1000,
     "2118.88"},
    {"DensityTwoSignificantDigits", 12, 1, 0, "mg/L", 1000, 0, "%0.1g", 1.2, "1.2E003"},
    // The standard atmosphere: 14.695949 psi, 29.921 inHg, 1 atm (by their definitions).
    {"BarometricKpaToPsi", 36, 1, 0, "Psi", 1 / 6.894757293168361, 0, "%0.4f", 101.325, "14.6959"},
    {"BarometricKpaToInchHg", 36, 4, 0, "InchHg", 1 / 3.386389, 0, "%0.4f", 101.325, "29.9213"},
    {"BarometricKpaToAtm", 36, 3, 0, "Atm", 1 / 101.325, 0, "%0.5f", 101.325, "1.00000"},
    // A temperature held in another unit than °C: its own offset comes off first.
    {"KelvinToFahrenheit", 43, 1, 2, "\xC2\xB0" "F", 1.8, 32 - 273.15 * 1.8, "%0.1f", 293.15,
     "68.0"},
    {"FahrenheitToCelsius", 43, 0, 1, "\xC2\xB0" "C", 1 / 1.8, -32 / 1.8, "%0.1f", 68, "20.0"},
    // 86 °F / 66.3 °F at sea level, 54.04 kJ/kg: inch-pound charts read about 31 Btu/lb.
    {"EnthalpyFromZeroFahrenheit", 18, 2, 0, "Btu/lb (0 \xC2\xB0" "F)", 0.4299226139294927,
     7.68643600885558, "%0.1f", 54.04, "30.9"},
    {"EnthalpyWithTheSiZero", 18, 1, 0, "Btu/lb", 0.4299226139294927, 0, "%0.1f", 54.04, "23.2"},
    {"EnthalpyBetweenTheTwoZeros", 18, 1, 2, "Btu/lb", 1, -7.68643600885558, "%0.1f", 30.9176, "23.2"},
};
INSTANTIATE_TEST_SUITE_P(Units, ConversionTest, testing::ValuesIn(kConversionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ConversionTest, KindNoneKeepsTheCallersFactorAndOffset)
{
    std::string label = "old", format;
    double factor = 2.5, offset = -7;
    unitConversion(0, 3, 9, label, factor, offset, format);
    EXPECT_EQ(label, "");
    EXPECT_EQ(format, "%0.1f");
    EXPECT_EQ(factor, 2.5);
    EXPECT_EQ(offset, -7);
    EXPECT_EQ(unitLabel(0, 99), "");
    EXPECT_EQ(unitFormat(0, -5), "%0.1f");
}

// Every unit of the table, shown from its kind's reference unit and from each other unit of the
// kind: the label and format of the shown unit, the factor between the two and the offset that
// takes the held unit's own off first. A value then shows as the table's factor and offset say.
TEST(ConversionTest, EveryUnitConvertsByItsTableRow)
{
    for (const CatalogueUnit& shown : kCatalogue)
        for (const CatalogueUnit& held : kCatalogue) {
            if (held.kind != shown.kind)
                continue;
            SCOPED_TRACE(std::string(shown.label) + " from " + held.label + ", kind " + std::to_string(shown.kind));
            std::string label, format;
            double factor = -1, offset = -1;
            unitConversion(static_cast<TQuantityKind>(shown.kind), shown.unit, held.unit, label, factor, offset, format);
            EXPECT_EQ(label, shown.label);
            EXPECT_EQ(format, shown.format);
            // The table's factors are the definitions, which may differ from the catalogue's in
            // the last bits (see cataloguetable.h).
            const double expectedFactor = shown.factor / held.factor;
            EXPECT_NEAR(factor, expectedFactor, 1e-12 * expectedFactor);
            const double heldOffset = held.offset * expectedFactor;
            const double offsetTolerance = 1e-12 * (std::fabs(shown.offset) + std::fabs(heldOffset));
            EXPECT_NEAR(offset, shown.offset - heldOffset, offsetTolerance);
            if (held.unit == 0) {
                const double expected = 25.5 * shown.factor + shown.offset;
                EXPECT_NEAR(scaleToUnit(25.5, factor, offset), expected, 1e-12 * std::fabs(expected) + offsetTolerance);
            }
        }
}

struct ClampCase {
    int kind, index, expected;
};
class ClampUnitTest : public testing::TestWithParam<ClampCase> {};

TEST_P(ClampUnitTest, BringsTheIndexIntoRange)
{
    const ClampCase& c = GetParam();
    EXPECT_EQ(clampUnit(static_cast<TQuantityKind>(c.kind), c.index), c.expected);
}

const ClampCase kClampCases[] = {
    {43, 5, 2}, {43, -1, 0}, {43, 1, 1}, {0, 7, 7}, {0, -3, -3},
    {49, 6, 6}, {49, 7, 6}, {49, INT_MAX, 6}, {1, INT_MIN, 0},
};
INSTANTIATE_TEST_SUITE_P(Units, ClampUnitTest, testing::ValuesIn(kClampCases));

// A kind or unit out of range is reported, never read: the sanitizer pass would catch a read
// past a kind's array.
struct BadUnitCase {
    const char* name;
    int kind, unit;
};
class BadUnitTest : public testing::TestWithParam<BadUnitCase> {};

TEST_P(BadUnitTest, IsAnError)
{
    const BadUnitCase& c = GetParam();
    const auto kind = static_cast<TQuantityKind>(c.kind);
    std::string label, format;
    double factor = 1, offset = 0;
    EXPECT_THROW(unitLabel(kind, c.unit), EUnitError);
    EXPECT_THROW(unitFormat(kind, c.unit), EUnitError);
    EXPECT_THROW(unitConversion(kind, c.unit, 0, label, factor, offset, format), EUnitError);
    if (c.kind != 0) {
        EXPECT_THROW(unitConversion(kind, 0, c.unit, label, factor, offset, format), EUnitError);
    }
}

const BadUnitCase kBadUnitCases[] = {
    {"PastTheLastUnit", 43, 3},     {"Negative", 43, -1},
    {"PastTheLongestKind", 49, 7},  {"FarNegative", 1, INT_MIN},
    {"FarPast", 53, INT_MAX},       {"KindAfterTheLast", 54, 0},
    {"KindAtByteEnd", 255, 0},
};
INSTANTIATE_TEST_SUITE_P(Units, BadUnitTest, testing::ValuesIn(kBadUnitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ConversionTest, ErrorsNameWhatIsWrong)
{
    try {
        unitLabel(43, 3);
        FAIL() << "no error";
    } catch (const EUnitError& e) {
        EXPECT_STREQ(e.what(), "Unit 3 is out of range for the quantity \"Temperature\" (0 to 2)");
    }
    EXPECT_THROW(clampUnit(54, 0), EUnitError);
}

}   // namespace
