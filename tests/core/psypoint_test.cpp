// The air state point: a named component under its owner, recalculated by the engine and validated,
// keeping its state when the engine finds none.
#include <QObject>
#include <cstring>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/psypoint.h"
#include "platform/errors.h"

namespace {

TMoistAirRecord stateAt(double pa, double db, double rh)
{
    TMoistAirRecord r{};
    SetState(&r, pa, db, rh, 3);
    return r;
}

TEST(AirconItemTest, NamesItselfFromPrefixAndNumber)
{
    QObject owner;
    auto* named = new TPsyPoint(&owner, "Moist Air", 0, "dbwb", stateAt(101.325, 25, 0.5));
    EXPECT_EQ(named->objectName(), "dbwb0");
    EXPECT_EQ(named->caption(), "Moist Air");
    EXPECT_EQ(named->number(), 0);
    EXPECT_EQ(named->parent(), &owner);
    QObject otherOwner;
    auto* unnamed = new TPsyPoint(&otherOwner, "", 0, "dbwb", stateAt(101.325, 25, 0.5));
    EXPECT_EQ(unnamed->caption(), "dbwb0");   // an empty caption becomes the component name
    auto* numbered = new TPsyPoint(&otherOwner, "", 12, "_p", stateAt(101.325, 25, 0.5));
    EXPECT_EQ(numbered->caption(), "_p12");
}

struct BadName {
    const char* name;
    const char* prefix;
    int number;
    const char* message;
};

const BadName kBadNames[] = {
    {"NegativeNumber", "dbwb", -1, "Component name 'dbwb-1' is not a valid identifier"},
    {"NoPrefix", "", 3, "Component name '3' is not a valid identifier"},
    {"Blank", "db wb", 0, "Component name 'db wb0' is not a valid identifier"},
    {"DigitFirst", "1db", 0, "Component name '1db0' is not a valid identifier"},
};

class AirconItemNameTest : public testing::TestWithParam<BadName> {};

TEST_P(AirconItemNameTest, RefusesANameThatIsNotAnIdentifier)
{
    const BadName& c = GetParam();
    QObject owner;
    try {
        TPsyPoint point(&owner, "x", c.number, c.prefix, TMoistAirRecord{});
        FAIL() << "created " << point.objectName().toStdString();
    } catch (const EComponentError& e) {
        EXPECT_STREQ(e.what(), c.message);
    }
    EXPECT_TRUE(owner.children().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Core, AirconItemNameTest, testing::ValuesIn(kBadNames),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AirconItemTest, UnderscoreAndLettersMakeAName)
{
    EXPECT_TRUE(TAirconItem::isValidIdent("_x9"));
    EXPECT_TRUE(TAirconItem::isValidIdent("dbwb0"));
    EXPECT_FALSE(TAirconItem::isValidIdent(""));
    EXPECT_FALSE(TAirconItem::isValidIdent("dbwb\xc3\xa9"));   // letters outside ASCII are not
}

class CalculateTest : public testing::Test {
protected:
    TMoistAirRecord record = stateAt(101.325, 25, 0.5);
    std::unique_ptr<TPsyPoint> point = std::make_unique<TPsyPoint>(nullptr, "Moist Air", 0, "dbwb", record);
};

TEST_F(CalculateTest, SolvesFromThePairAndKeepsTheInputs)
{
    point->state().db = 30.0;
    point->state().rh = 0.4;
    point->calculate(TStateMode::DbRh);
    EXPECT_EQ(point->state().db, 30.0);
    EXPECT_EQ(point->state().rh, 0.4);
    const TMoistAirRecord expected = stateAt(101.325, 30, 0.4);
    EXPECT_EQ(std::memcmp(&point->state(), &expected, sizeof expected), 0);
}

TEST_F(CalculateTest, NoStateFailsAsInvalidAndLeavesTheStateAlone)
{
    point->state().rh = 5.0;   // wet bulb with rh 500 %: the engine finds no state
    const TMoistAirRecord before = point->state();
    try {
        point->calculate(TStateMode::WbRh);
        FAIL();
    } catch (const EError& e) {
        EXPECT_STREQ(e.what(), "Invalid air state");
    }
    EXPECT_EQ(std::memcmp(&point->state(), &before, sizeof before), 0);
}

TEST_F(CalculateTest, ARangeCheckFailsWithTheComputedStateKept)
{
    point->state().db = 120.0;
    point->state().rh = 0.05;
    try {
        point->calculate(TStateMode::DbRh);
        FAIL();
    } catch (const EError& e) {
        EXPECT_STREQ(e.what(), "Dry bulb too high...");
    }
    EXPECT_EQ(point->state().db, 120.0);
    EXPECT_GT(point->state().wb, 50.0);   // calculated, not what was there before
}

TEST_F(CalculateTest, AnUntrustedStateIsBadData)
{
    // A dew point of -150 °C is past the correlations' -100 °C: the engine computes a state every
    // range check accepts and flags it with a non-zero status.
    point->state().td = -150.0;
    try {
        point->calculate(TStateMode::DbTd);
        FAIL();
    } catch (const EError& e) {
        EXPECT_STREQ(e.what(), "Bad data...");
    }
    EXPECT_EQ(point->state().td, -150.0);
}

// A wet bulb typed beside a dry bulb of 25 °C: the engine extrapolates past saturation and dry
// air, so the checks can say what is wrong (the dry-air wet bulb is 8.24 °C).
struct WetBulbCase {
    const char* name;
    double wb;
    const char* message;
};

const WetBulbCase kWetBulbs[] = {
    {"AboveDryBulb", 30.0, "Wet Bulb > Dry Bulb °C..."},
    {"JustBelowDryAir", 8.15, "Absolute Humidity < 0 g/kg..."},   // W -8e-5, rh -0.4 %
    {"BelowDryAir", 5.0, "Low Relative Humidity..."},             // rh -13 %
    {"FarBelow", -50.0, "Low Relative Humidity..."},
    {"BelowTheRange", -61.0, "Wet bulb too low..."},
    {"Acceptable", 17.0, ""},
};

class CalculateWetBulbTest : public testing::TestWithParam<WetBulbCase> {};

TEST_P(CalculateWetBulbTest, NamesWhatIsWrong)
{
    const WetBulbCase& c = GetParam();
    TPsyPoint point(nullptr, "", 0, "dbwb", stateAt(101.325, 25, 0.5));
    point.state().wb = c.wb;
    std::string message;
    try {
        point.calculate(TStateMode::DbWb);
    } catch (const EError& e) {
        message = e.what();
    }
    EXPECT_EQ(message, c.message);
    EXPECT_EQ(point.state().wb, c.wb);
}

INSTANTIATE_TEST_SUITE_P(Core, CalculateWetBulbTest, testing::ValuesIn(kWetBulbs),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
