#include "units/conversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "platform/numtext.h"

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
    {"LitresPerSecondToCfm", 1, 4, 3, "cfm", 2118.8800032893155 / 1000, 0, "%0.2f", 1000,
     "2118.88"},
    {"DensityTwoSignificantDigits", 12, 1, 0, "mg/L", 1000, 0, "%0.1g", 1.2, "1.2E003"},
    {"BarometricKpaToPsi", 36, 1, 0, "Psi", 0.1450376807894691, 0, "%0.4f", 101.325, "14.6959"},
    // A temperature held in another unit than °C: its own offset comes off first.
    {"KelvinToFahrenheit", 43, 1, 2, "\xC2\xB0" "F", 1.8, 32 - 273.15 * 1.8, "%0.1f", 293.15,
     "68.0"},
    {"FahrenheitToCelsius", 43, 0, 1, "\xC2\xB0" "C", 1 / 1.8, -32 / 1.8, "%0.1f", 68, "20.0"},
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

// Every unit's conversion undoes itself, and going through the reference unit gives the same
// value as converting directly between two units (which checks the offsets of kind 43).
// Relative 1e-12 throughout: a few roundings of a double, nothing more.
TEST(ConversionTest, EveryUnitConvertsBothWays)
{
    const double values[] = {-40, 0, 1e-3, 25.5, 101.325, 1e6};
    const auto near = [](double got, double want) {
        EXPECT_NEAR(got, want, 1e-12 * std::max(1.0, std::fabs(want)));
    };
    std::string label, format;
    for (int kind = 1; kind <= kLastQuantityKind; ++kind) {
        const auto k = static_cast<TQuantityKind>(kind);
        for (int shown = 0; shown < unitCount(k); ++shown) {
            SCOPED_TRACE("kind " + std::to_string(kind) + " unit " + std::to_string(shown));
            double toShown = 1, shownOffset = 0;
            unitConversion(k, shown, 0, label, toShown, shownOffset, format);
            for (double x : values)
                near(scaleFromUnit(scaleToUnit(x, toShown, shownOffset), toShown, shownOffset), x);
            for (int held = 0; held < unitCount(k); ++held) {
                SCOPED_TRACE("held in unit " + std::to_string(held));
                double toHeld = 1, heldOffset = 0, direct = 1, directOffset = 0;
                unitConversion(k, held, 0, label, toHeld, heldOffset, format);
                unitConversion(k, shown, held, label, direct, directOffset, format);
                for (double x : values)
                    near(scaleToUnit(scaleToUnit(x, toHeld, heldOffset), direct, directOffset),
                         scaleToUnit(x, toShown, shownOffset));
            }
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
