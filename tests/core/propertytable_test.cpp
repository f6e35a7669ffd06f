// The property table against what the program promises its users: the window's row definitions,
// the units of the SI and inch-pound sets (README), the record's base units; and the pair table
// against the engine that solves the pairs.
#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "core/pairtable.h"
#include "core/propertytable.h"
#include "core/psyengine.h"

namespace {

struct RowCase {
    TPropertyId id;
    const char* definition;   // the window's row, as it has always read
    const char* baseLabel;    // the record's unit (zervo43.h)
    const char* siLabel;      // the SI set: kPa, °C, kJ/kg, g/kg, %, kg/m³, kJ/kg·K, m³/kg
    const char* ipLabel;      // inHg for the barometer, psia for the vapour pressures, °F,
                              // Btu/lb from dry air at 0 °F, gr/lb, %, lb/ft³, Btu/lb°F, ft³/lb
};

const RowCase kRows[] = {
    {TPropertyId::Pressure, "Pressure;%0.3f; kPa;;60;130", "kPa", "kPa", "InchHg"},
    {TPropertyId::DryBulb, "Dry Bulb;%0.1f; °C;;-60;150", "°C", "°C", "°F"},
    {TPropertyId::WetBulb, "Wet Bulb;%0.1f; °C;;-60;150", "°C", "°C", "°F"},
    {TPropertyId::Enthalpy, "Enthalpy;%0.1f; kJ/kg;;-60.35;3867.599", "kJ/kg", "kJ/kg", "Btu/lb (0 °F)"},
    {TPropertyId::AbsHumidity, "Abs Humidity;%0.1f; g/kg;;1E-7;1.42031", "kg/kg", "g/kg", "gr/lb"},
    {TPropertyId::RelHumidity, "Rel Humidity;%0.1f; %;;0;1", "fraction", "%", "%"},
    {TPropertyId::DewPoint, "Dew Point;%0.1f; °C;;-60;150", "°C", "°C", "°F"},
    {TPropertyId::VapPressure, "Vap Pressure;%0.1f; kPa;;0.00108;70.182", "kPa", "kPa", "Psi"},
    {TPropertyId::SatPressure, "Sat Pressure;%0.1f; kPa;;0.00108;70.182", "kPa", "kPa", "Psi"},
    {TPropertyId::Density, "Density;%0.1f; kg/m³;;0.5;2", "kg/m³", "kg/m³", "lb/ft³"},
    {TPropertyId::SpecificHeat, "Specific Heat;%0.1f; kJ/kg·K;;0;0", "kJ/kg·K", "kJ/kg·K", "Btu/lb°F"},
    {TPropertyId::SpecificVolume, "Specific Volume;%0.3f; m³/kg;;0;0", "m³/kg", "m³/kg", "ft³/lb"},
};

class PropertyRowTest : public testing::TestWithParam<RowCase> {};

TEST_P(PropertyRowTest, DefinitionAndUnitsAsDocumented)
{
    const RowCase& c = GetParam();
    const TPropertyDef& p = property(c.id);
    EXPECT_EQ(rowDefinition(p), c.definition);
    // The base unit is what the record holds: the window and the engine exchange values unscaled.
    const TUnitDef& base = propertyUnit(p, 0);
    EXPECT_STREQ(base.label, c.baseLabel);
    EXPECT_EQ(base.factor, 1.0);
    EXPECT_EQ(base.offset, 0.0);
    EXPECT_STREQ(propertyUnit(p, p.siUnit).label, c.siLabel);
    EXPECT_STREQ(propertyUnit(p, p.ipUnit).label, c.ipLabel);
    EXPECT_EQ(findProperty(p.code), &p);
}

INSTANTIATE_TEST_SUITE_P(Core, PropertyRowTest, testing::ValuesIn(kRows), [](const auto& info) {
    std::string name;
    for (const char* c = property(info.param.id).caption; *c != '\0'; ++c)
        if (*c != ' ')
            name += *c;
    return name;
});

TEST(PropertyTableTest, EveryRowHasACaseAndTheRecordRowsComeFirst)
{
    ASSERT_EQ(std::size(kRows), kProperties.size());
    for (std::size_t i = 0; i < kProperties.size(); ++i)
        EXPECT_EQ(kRows[i].id, kProperties[i].id) << i;
    // The eleven named fields of the record, in its order, then the further field v.
    const TMoistAirRecord r{};
    for (std::size_t i = 0; i < recordProperties().size(); ++i) {
        const auto* at = reinterpret_cast<const char*>(&(r.*recordProperties()[i].field));
        EXPECT_EQ(at - reinterpret_cast<const char*>(&r), static_cast<std::ptrdiff_t>(i * sizeof(double)))
            << recordProperties()[i].code;
    }
    EXPECT_EQ(kProperties.back().field, &TMoistAirRecord::v);
}

TEST(PropertyTableTest, FindsNothingForWhatIsNoProperty)
{
    EXPECT_EQ(findProperty("DB"), nullptr);   // codes are matched exactly
    EXPECT_EQ(findProperty(""), nullptr);
    EXPECT_EQ(findProperty("ws"), nullptr);
    EXPECT_THROW(propertyUnit(property(TPropertyId::DryBulb), 3), EUnitError);   // °C, °F and K only
}

// Every pair the engine lists, given the first and second property of a known state in that order,
// gives that state back: the places it names are the fields it reads.
TEST(PairTableTest, EachPairSolvesBackToTheState)
{
    TMoistAirRecord reference{};
    callSetState(reference, 95.0, 28.0, 0.45, TStateMode::DbRh);
    ASSERT_EQ(knownPairs().size(), 26u);
    for (const TKnownPair& pair : knownPairs()) {
        const TPropertyDef& first = property(pair.first);
        const TPropertyDef& second = property(pair.second);
        TMoistAirRecord solved{};
        callSetState(solved, 95.0, reference.*first.field, reference.*second.field, pair.mode);
        EXPECT_NEAR(solved.db, reference.db, 1e-6) << first.code << " " << second.code;
        EXPECT_NEAR(solved.wa, reference.wa, 1e-9) << first.code << " " << second.code;
    }
}

TEST(PairTableTest, OnlyEditablePropertiesPairAndEitherOrderFindsThePair)
{
    std::set<std::pair<TPropertyId, TPropertyId>> listed;
    for (const TKnownPair& pair : knownPairs()) {
        EXPECT_TRUE(property(pair.first).editable);
        EXPECT_TRUE(property(pair.second).editable);
        EXPECT_NE(pair.first, TPropertyId::Pressure);
        listed.insert({pair.first, pair.second});
    }
    for (const TPropertyDef& a : kProperties)
        for (const TPropertyDef& b : kProperties) {
            const std::optional<TKnownPair> found = findKnownPair(a.id, b.id);
            const bool isListed = listed.contains({a.id, b.id}) || listed.contains({b.id, a.id});
            EXPECT_EQ(found.has_value(), isListed) << a.code << " " << b.code;
            if (found) {
                EXPECT_EQ(findKnownPair(b.id, a.id)->mode, found->mode);
            }
        }
}

TEST(PairTableTest, TheEngineListsNothingPastItsTable)
{
    int32_t mode = -1, first = -1, second = -1;
    EXPECT_EQ(PsyModePair(static_cast<int32_t>(knownPairs().size()), &mode, &first, &second), 0);
    EXPECT_EQ(PsyModePair(-1, &mode, &first, &second), 0);
    EXPECT_EQ(PsyModePair(0, nullptr, &first, &second), 0);
    EXPECT_EQ(mode, -1);   // nothing written
}

}  // namespace
