#include "units/unitcatalogue.h"

#include <gtest/gtest.h>

#include "tests/units/cataloguetable.h"

#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

struct KindCase {
    int kind;
    const char* name;
    int count;
};
class KindTest : public testing::TestWithParam<KindCase> {};

TEST_P(KindTest, HasItsNameAndUnitCount)
{
    const KindCase& c = GetParam();
    const TKindDef& k = quantityKind(static_cast<TQuantityKind>(c.kind));
    EXPECT_STREQ(k.name, c.name);
    EXPECT_EQ(unitCount(static_cast<TQuantityKind>(c.kind)), c.count);
}

// Names and counts from the catalogue table of the design, one row per kind.
const KindCase kKindCases[] = {
    {0, "None", 0},
    {1, "Air Flow - Primary", 5},
    {2, "Air Flow - Secondary", 5},
    {3, "Air Flow - Small", 3},
    {4, "Air Flow Rate", 5},
    {5, "Air Pressure Drop", 8},
    {6, "Altitude", 2},
    {7, "Angular Speed", 3},
    {8, "Area", 5},
    {9, "Condensate Rate", 4},
    {10, "Conductance", 4},
    {11, "Conductivity", 4},
    {12, "Density", 3},
    {13, "Diameter", 5},
    {14, "Duty - Primary", 5},
    {15, "Duty - Secondary", 5},
    {16, "Duty Rate", 5},
    {17, "Energy", 5},
    {18, "Enthalpy", 3},
    {19, "Fin Density", 4},
    {20, "Heat of Respiration", 2},
    {21, "Heat Transfer Coefficient", 2},
    {22, "Humidity", 3},
    {23, "Length - Big", 2},
    {24, "Length - Measurement", 5},
    {25, "Length - Primary", 5},
    {26, "Length - Secondary", 5},
    {27, "Length - Small", 3},
    {28, "Mass", 3},
    {29, "MassFlow", 6},
    {30, "MassFlow - Refrig./Steam", 6},
    {31, "MassFlux", 6},
    {32, "Metabolic Rate", 2},
    {33, "People Density", 2},
    {34, "Power", 3},
    {35, "Pressure - Absolute or Gauge", 8},
    {36, "Pressure - Barometric", 6},
    {37, "Pressure - Steam", 8},
    {38, "Pressure Rate - Gas", 4},
    {39, "Pressure Rate - Liquid", 4},
    {40, "Proportion", 3},
    {41, "Specific Heat", 2},
    {42, "Specific Volume", 2},
    {43, "Temperature", 3},
    {44, "Temperature Change", 3},
    {45, "Thermal Capacity", 2},
    {46, "Thermal Resistance", 2},
    {47, "Time", 3},
    {48, "Velocity", 2},
    {49, "Viscosity", 7},
    {50, "Volume", 5},
    {51, "Fluid Volume", 4},
    {52, "Water Flow", 6},
    {53, "Water Pressure Drop", 8},
};
INSTANTIATE_TEST_SUITE_P(Units, KindTest, testing::ValuesIn(kKindCases),
                         [](const auto& info) { return "Kind" + std::to_string(info.param.kind); });

// Every unit of every kind against the table: label, factor and offset against their definitions
// to 1e-12 relative (a rounded factor such as 0.295 for the inch of mercury is off by 1e-3, a
// rounding of 1055.056 J for the Btu by 1e-7), format, and no unit the table lacks.
TEST(UnitCatalogueTest, EveryUnitIsAsTheTableLists)
{
    int total = 0;
    for (int kind = 0; kind <= kLastQuantityKind; ++kind) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        const TKindDef& k = quantityKind(static_cast<TQuantityKind>(kind));
        int listed = 0;
        for (const CatalogueUnit& row : kCatalogue) {
            if (row.kind != kind)
                continue;
            SCOPED_TRACE(row.label);
            ASSERT_LT(row.unit, static_cast<int>(k.units.size()));
            const TUnitDef& u = k.units[static_cast<std::size_t>(row.unit)];
            EXPECT_EQ(row.unit, listed);   // the table is in index order
            EXPECT_STREQ(u.label, row.label);
            EXPECT_NEAR(u.factor, row.factor, 1e-12 * row.factor);
            EXPECT_NEAR(u.offset, row.offset, 1e-12 * std::fabs(row.offset));
            EXPECT_STREQ(u.format, row.format);
            ++listed;
        }
        EXPECT_EQ(static_cast<int>(k.units.size()), listed);
        total += listed;
    }
    EXPECT_EQ(total, 220);
}

TEST(UnitCatalogueTest, KindAbove53IsAnError)
{
    EXPECT_THROW(quantityKind(54), EUnitError);
    EXPECT_THROW(unitCount(255), EUnitError);
}

// Every unit is well formed: unit 0 is the reference, formats are "%0.Nf" or "%0.Ng" as the
// decimal-count reader expects, labels are non-empty and distinct within their kind (the units
// picker tells them apart by label), and only temperatures and enthalpy have offsets.
TEST(UnitCatalogueTest, EveryUnitIsWellFormed)
{
    for (int kind = 1; kind <= kLastQuantityKind; ++kind) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        const TKindDef& k = quantityKind(static_cast<TQuantityKind>(kind));
        ASSERT_FALSE(k.units.empty());
        EXPECT_EQ(k.units[0].factor, 1.0);
        EXPECT_EQ(k.units[0].offset, 0.0);
        std::set<std::string> labels;
        for (const TUnitDef& u : k.units) {
            SCOPED_TRACE(u.label);
            EXPECT_GT(std::strlen(u.label), 0u);
            EXPECT_TRUE(labels.insert(u.label).second) << "label repeated";
            EXPECT_GT(u.factor, 0.0);
            const std::string f = u.format;
            ASSERT_EQ(f.size(), 5u);
            EXPECT_EQ(f.substr(0, 3), "%0.");
            EXPECT_TRUE(f[3] >= '0' && f[3] <= '9');
            EXPECT_TRUE(f[4] == 'f' || f[4] == 'g');
            if (kind != 43 && kind != 18) {
                EXPECT_EQ(u.offset, 0.0);
            }
        }
    }
}

// Kinds with identical units hold one definition, so they cannot drift apart.
TEST(UnitCatalogueTest, KindsWithIdenticalUnitsShareThem)
{
    const std::vector<std::vector<int>> groups = {
        {1, 2}, {14, 15}, {24, 25, 26}, {29, 30}, {38, 39}, {5, 35, 37, 53}};
    for (const auto& group : groups)
        for (int kind : group)
            EXPECT_EQ(quantityKind(static_cast<TQuantityKind>(kind)).units.data(),
                      quantityKind(static_cast<TQuantityKind>(group[0])).units.data())
                << "kind " << kind;
}

// A temperature difference converts without offsets: kind 44 is kind 43 less its offsets.
TEST(UnitCatalogueTest, TemperatureChangeIsTemperatureWithoutOffsets)
{
    const auto temperature = quantityKind(43).units;
    const auto change = quantityKind(44).units;
    ASSERT_EQ(change.size(), temperature.size());
    for (std::size_t i = 0; i < change.size(); ++i) {
        EXPECT_STREQ(change[i].label, temperature[i].label);
        EXPECT_EQ(change[i].factor, temperature[i].factor);
        EXPECT_STREQ(change[i].format, temperature[i].format);
        EXPECT_EQ(change[i].offset, 0.0);
    }
    EXPECT_EQ(temperature[1].offset, 32.0);
    EXPECT_EQ(temperature[2].offset, 273.15);
}

// Labels are UTF-8 byte for byte (written here as escapes so that the check does not depend on
// how this file is encoded), including the two that end in a double quote.
struct LabelCase {
    const char* name;
    int kind, unit;
    const char* bytes;
};
class LabelTest : public testing::TestWithParam<LabelCase> {};

TEST_P(LabelTest, IsUtf8AsWritten)
{
    const LabelCase& c = GetParam();
    EXPECT_STREQ(quantityKind(static_cast<TQuantityKind>(c.kind)).units[c.unit].label, c.bytes);
}

const LabelCase kLabelCases[] = {
    {"CubicMetresPerSecond", 1, 0, "m\xC2\xB3/s"},
    {"SquareMetres", 8, 0, "m\xC2\xB2"},
    {"KilowattPerDegree", 10, 0, "kW/\xC2\xB0" "C"},
    {"MiddleDot", 11, 3, "Btu/hr\xC2\xB7" "ft\xC2\xB0" "F"},
    {"EighthInch", 13, 3, "1/8\""},
    {"Thou", 27, 2, "Thou\""},
    {"Fahrenheit", 43, 1, "\xC2\xB0" "F"},
    {"Percent", 40, 1, "%"},
    {"ThermalResistance", 46, 1, "ft\xC2\xB2\xC2\xB7hr\xC2\xB7\xC2\xB0" "F/Btu"},
    {"MicroPascalSecond", 49, 2, "\xC2\xB5Pa\xC2\xB7s"},
    {"InchesWaterPer100Feet", 38, 2, "iwg/100'"},
};
INSTANTIATE_TEST_SUITE_P(Units, LabelTest, testing::ValuesIn(kLabelCases),
                         [](const auto& info) { return std::string(info.param.name); });

}   // namespace
