// The known pair: the most recently edited property with the most recent other property that makes
// a valid pair with it, older pairs only when there is none.
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/aircombin.h"

namespace {

// Property indexes: 1 dry bulb, 2 wet bulb, 3 enthalpy, 4 humidity, 5 rh, 6 dew point, 7 vapour
// pressure, 8 saturation pressure, 9 density, 10 specific heat.
struct EditCase {
    const char* name;
    std::vector<int> edits;   // property indexes, in the order edited from creation
    const char* order;
    const char* pair;         // its two letters, either order
    TStateMode mode;
};

const EditCase kEdits[] = {
    {"NothingEdited", {}, "tb", "", TStateMode::DbWb},
    {"RhAfterCreation", {5}, "ftb", "ft", TStateMode::DbRh},
    {"EnthalpyThenRh", {5, 3}, "hftb", "hf", TStateMode::HaRh},
    {"DewPointPairsWithEnthalpy", {5, 3, 6}, "dhftb", "dh", TStateMode::HaTd},
    {"VapourSkipsDewPoint", {5, 3, 6, 7}, "vdhftb", "vh", TStateMode::HaPv},
    {"SpecificHeatPairsWithNothing", {5, 3, 6, 7, 10}, "cvdhftb", "vh", TStateMode::HaPv},
    {"SameEditAgain", {5, 3, 6, 7, 10, 10}, "cvdhftb", "vh", TStateMode::HaPv},
    {"DryBulbAfterAll", {5, 3, 6, 7, 10, 1}, "tcvdhfb", "tv", TStateMode::DbPv},
    {"SatPressureSkipsDryBulb", {8}, "stb", "sb", TStateMode::WbPs},
    {"PasteDryThenWet", {5, 1, 2}, "btf", "bt", TStateMode::DbWb},
    {"DensityWithWetBulb", {9}, "rtb", "rt", TStateMode::DbRo},
    {"HumidityWithDensityNotValid", {2, 4, 9}, "rwbt", "rb", TStateMode::WbRo},
};

class AirCombinTest : public testing::TestWithParam<EditCase> {};

TEST_P(AirCombinTest, FindsTheMostRecentValidPair)
{
    const EditCase& c = GetParam();
    TAirCombin combin;
    for (const int index : c.edits)
        combin.propertyChanged(static_cast<std::uint8_t>(index));
    EXPECT_EQ(combin.order, c.order);
    EXPECT_EQ(combin.mode, c.mode);
    const std::string pair = c.pair;
    EXPECT_EQ(combin.pair.count(), pair.size());
    if (pair.size() == 2) {
        EXPECT_TRUE(combin.includes(pair[0], pair[1]));
    }
}

INSTANTIATE_TEST_SUITE_P(Core, AirCombinTest, testing::ValuesIn(kEdits),
                         [](const auto& info) { return std::string(info.param.name); });

// The pair table itself: every unordered pair of the twelve letters, valid exactly when listed.
struct TablePair {
    char a, b;
    TStateMode mode;
};

const TablePair kTable[] = {
    {'t', 'b', TStateMode::DbWb}, {'t', 'h', TStateMode::DbHa}, {'t', 'w', TStateMode::DbWa},
    {'t', 'f', TStateMode::DbRh}, {'t', 'd', TStateMode::DbTd}, {'t', 'v', TStateMode::DbPv},
    {'t', 'r', TStateMode::DbRo}, {'b', 'h', TStateMode::WbHa}, {'b', 'w', TStateMode::WbWa},
    {'b', 'f', TStateMode::WbRh}, {'b', 'd', TStateMode::WbTd}, {'b', 'v', TStateMode::WbPv},
    {'b', 's', TStateMode::WbPs}, {'b', 'r', TStateMode::WbRo}, {'h', 'w', TStateMode::HaWa},
    {'h', 'f', TStateMode::HaRh}, {'h', 'd', TStateMode::HaTd}, {'h', 'v', TStateMode::HaPv},
    {'h', 's', TStateMode::HaPs}, {'w', 'f', TStateMode::WaRh}, {'w', 's', TStateMode::WaPs},
    {'f', 'd', TStateMode::RhTd}, {'f', 'v', TStateMode::RhPv}, {'f', 's', TStateMode::RhPs},
    {'d', 's', TStateMode::TdPs}, {'v', 's', TStateMode::PvPs},
};

TEST(AirCombinTableTest, ValidExactlyForTheListedPairs)
{
    const std::string codes = TAirCombin::kCodes;
    int valid = 0;
    for (std::size_t i = 0; i < codes.size(); ++i)
        for (std::size_t j = i + 1; j < codes.size(); ++j) {
            TAirCombin combin;
            combin.mode = TStateMode::WbRo;   // so that a reset to 0 shows
            combin.pair.set(static_cast<unsigned char>(codes[i]));
            combin.pair.set(static_cast<unsigned char>(codes[j]));
            const bool isValid = combin.pairIsValid();
            TStateMode expected = TStateMode::DbWb;
            bool listed = false;
            for (const TablePair& p : kTable)
                if ((p.a == codes[i] && p.b == codes[j]) || (p.a == codes[j] && p.b == codes[i])) {
                    listed = true;
                    expected = p.mode;
                }
            EXPECT_EQ(isValid, listed) << codes[i] << codes[j];
            EXPECT_EQ(combin.mode, expected) << codes[i] << codes[j];
            valid += isValid;
        }
    EXPECT_EQ(valid, 26);
}

TEST(AirCombinTableTest, NoValidPairLeavesTheLastPairTriedAndModeZero)
{
    // Only c, p and z edited beyond the start: every pair with them fails, t b still succeeds; with
    // t and b gone from the order, nothing is valid.
    TAirCombin combin;
    combin.order = "cpz";
    combin.mode = TStateMode::HaRh;
    combin.propertyChanged(11);   // z moves to the front: z c p
    EXPECT_EQ(combin.order, "zcp");
    EXPECT_TRUE(combin.includes('c', 'p'));
    EXPECT_EQ(combin.pair.count(), 2u);
    EXPECT_EQ(combin.mode, TStateMode::DbWb);
}

TEST(AirCombinTableTest, IndexBeyondTheCodesIsRefused)
{
    TAirCombin combin;
    EXPECT_THROW(combin.propertyChanged(12), std::out_of_range);
    EXPECT_EQ(combin.order, "tb");
}

}  // namespace
