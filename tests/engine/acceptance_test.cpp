// The acceptance rule on the engine's own states: the first failing check of each kind, the
// boundaries the calculator relies on, fog near the boiling point at the pressures of the operating
// window, and records that did not come from this engine.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/zervo43.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The rule's code for the state SetState gives, with the status it gave.
int32_t codeOf(double pa, double v1, double v2, int32_t mode)
{
    TMoistAirRecord r;
    SetState(&r, pa, v1, v2, mode);
    return PsyCheckState(&r, PsyStatus());
}

struct StateCase {
    const char* name;
    double pa, v1, v2;
    int32_t mode;
    int32_t code;
};

// W of 25 °C air at 101.325 kPa is 20.17 g/kg saturated.
const StateCase kStateCases[] = {
    {"Acceptable", 101.325, 25, 0.5, PSY_MODE_DB_RH, PSY_CHECK_OK},
    {"Saturated", 101.325, 25, 1.0, PSY_MODE_DB_RH, PSY_CHECK_OK},
    {"SaturatedByWetBulb", 101.325, 25, 25, PSY_MODE_DB_WB, PSY_CHECK_OK},
    {"SaturatedFrost", 101.325, -40, -40, PSY_MODE_DB_TD, PSY_CHECK_OK},
    {"DryAir", 101.325, 25, 0.0, PSY_MODE_DB_WA, PSY_CHECK_OK},
    {"PressureLowestTaken", 60, 25, 0.5, PSY_MODE_DB_RH, PSY_CHECK_OK},
    {"PressureHighestTaken", 130, 25, 0.5, PSY_MODE_DB_RH, PSY_CHECK_OK},
    {"Pressure30", 30, 25, 0.5, PSY_MODE_DB_RH, PSY_CHECK_PRESSURE},
    {"Pressure200", 200, 25, 0.5, PSY_MODE_DB_RH, PSY_CHECK_PRESSURE},
    {"PressureBeforeDryBulb", 200, 120, 0.01, PSY_MODE_DB_RH, PSY_CHECK_PRESSURE},
    {"DryBulb99", 101.325, 99, 0.3, PSY_MODE_DB_RH, PSY_CHECK_OK},
    {"DryBulbAbove99", 101.325, 99.001, 0.3, PSY_MODE_DB_RH, PSY_CHECK_DRY_BULB_HIGH},
    {"DryBulbMinus60", 101.325, -60, 1.0, PSY_MODE_DB_RH, PSY_CHECK_OK},
    {"DryBulbBelowMinus60", 101.325, -60.001, 0.5, PSY_MODE_DB_RH, PSY_CHECK_DRY_BULB_LOW},
    {"WetBulbBelowMinus60", 101.325, -50, -60.5, PSY_MODE_DB_WB, PSY_CHECK_WET_BULB_LOW},
    {"WetBulbFarAboveDryBulb", 101.325, 25, 25.2, PSY_MODE_DB_WB, PSY_CHECK_WET_ABOVE_DRY},
    // Within the 0.1 K slack for a rounded wet bulb, but fog: W above Ws.
    {"WetBulbJustAboveDryBulbIsFog", 101.325, 25, 25.05, PSY_MODE_DB_WB, PSY_CHECK_RH_HIGH},
    {"Rh1005", 101.325, 25, 1.005, PSY_MODE_DB_RH, PSY_CHECK_RH_HIGH},
    {"RhWithinRoundOff", 101.325, 25, 1.0 + 5e-10, PSY_MODE_DB_RH, PSY_CHECK_OK},
    {"HumidityJustAboveSaturation", 101.325, 25, 0.0202, PSY_MODE_DB_WA, PSY_CHECK_RH_HIGH},
    {"NegativeHumidity", 101.325, 25, -0.000005, PSY_MODE_DB_WA, PSY_CHECK_W_NEGATIVE},
    {"FarBelowDryAir", 101.325, 25, -0.001, PSY_MODE_DB_WA, PSY_CHECK_RH_LOW},
    {"NegativeHumidityWithinRoundOff", 101.325, 25, -1e-13, PSY_MODE_DB_WA, PSY_CHECK_OK},
    // Above the boiling point (85.9 °C at 60 kPa) no saturation exists: unsaturated steam and air.
    {"AboveBoiling", 60, 95, 0.3, PSY_MODE_DB_RH, PSY_CHECK_OK},
    // A dew point below -100 °C: computed, not to be trusted.
    {"Untrusted", 101.325, 25, -150, PSY_MODE_DB_TD, PSY_CHECK_BAD_DATA},
};

class AcceptanceTest : public testing::TestWithParam<StateCase> {};

TEST_P(AcceptanceTest, GivesTheFirstFailingCheck)
{
    const StateCase& c = GetParam();
    EXPECT_EQ(codeOf(c.pa, c.v1, c.v2, c.mode), c.code);
}

INSTANTIATE_TEST_SUITE_P(Engine, AcceptanceTest, testing::ValuesIn(kStateCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The boiling point at pa, where the saturation pressure of water reaches it.
double boilingPointC(double pa)
{
    double lo = 50.0, hi = 150.0;
    for (int i = 0; i < 200; ++i) {
        const double mid = 0.5 * (lo + hi);
        (PsySatPressure(mid, PSY_PHASE_LIQUID) < pa ? lo : hi) = mid;
    }
    return lo;
}

// Within 1 K of boiling, Ws grows without bound and rh = x_w/x_ws hides how far W lies beyond it:
// a fixed slack on rh once let W up to several times Ws pass. Every state beyond saturation is
// refused, and every saturated one is taken, right up to just below boiling (and to 99 °C, where
// the dry bulb's limit ends the search first, at 101.325 kPa).
TEST(AcceptanceNearBoilingTest, RefusesFogAndTakesSaturationUpToBoiling)
{
    int refused = 0, taken = 0;
    for (double pa : {60.0, 80.0, 101.325}) {
        const double tb = boilingPointC(pa);
        std::vector<double> dryBulbs;
        for (int k = 0; k < 50; ++k)
            dryBulbs.push_back(tb - 1.0 + k / 50.0);
        for (double below : {1e-2, 1e-3, 1e-4, 1e-5, 1e-6})
            dryBulbs.push_back(tb - below);
        for (double db : dryBulbs) {
            if (db > PSY_LIMIT_T_HI)
                continue;
            const double ws = PsySatHumidityRatio(pa, db);
            ASSERT_EQ(PsyStatus(), PSY_OK) << pa << " kPa, " << db << " °C";
            for (double times : {1.05, 2.0, 5.0}) {
                EXPECT_NE(codeOf(pa, db, times * ws, PSY_MODE_DB_WA), PSY_CHECK_OK)
                    << pa << " kPa, " << db << " °C, W = " << times << " Ws";
                ++refused;
            }
            EXPECT_EQ(codeOf(pa, db, ws * (1.0 - 1e-9), PSY_MODE_DB_WA), PSY_CHECK_OK) << pa << " kPa, " << db << " °C";
            EXPECT_EQ(codeOf(pa, db, 1.0, PSY_MODE_DB_RH), PSY_CHECK_OK) << pa << " kPa, " << db << " °C";
            taken += 2;
        }
    }
    EXPECT_GT(refused, 300);
    EXPECT_GT(taken, 200);
}

// The saturated state from every pair: what the solvers call saturated, the rule takes.
TEST(AcceptanceNearBoilingTest, TakesTheSaturatedStateFromEveryPair)
{
    constexpr double TMoistAirRecord::*kFields[] = {
        &TMoistAirRecord::pa, &TMoistAirRecord::db, &TMoistAirRecord::wb, &TMoistAirRecord::ha,
        &TMoistAirRecord::wa, &TMoistAirRecord::rh, &TMoistAirRecord::td, &TMoistAirRecord::pv,
        &TMoistAirRecord::ps, &TMoistAirRecord::ro, &TMoistAirRecord::cp};
    for (double pa : {60.0, 101.325, 130.0})
        for (double db : {-40.0, 0.003, 20.0, 60.0, std::min(boilingPointC(pa) - 1e-2, 98.9)}) {
            TMoistAirRecord saturated;
            SetState(&saturated, pa, db, 1.0, PSY_MODE_DB_RH);
            int32_t mode = 0, first = 0, second = 0;
            for (int32_t i = 0; PsyModePair(i, &mode, &first, &second) != 0; ++i) {
                TMoistAirRecord r;
                SetState(&r, pa, saturated.*kFields[first], saturated.*kFields[second], mode);
                EXPECT_EQ(PsyCheckState(&r, PsyStatus()), PSY_CHECK_OK) << pa << " kPa, " << db << " °C, mode " << mode;
            }
        }
}

// Records as a file or another program hands them: fields that need not agree with each other.
struct RecordCase {
    const char* name;
    double pa, db, wb, rh, wa;
    int32_t code;
};

const RecordCase kRecordCases[] = {
    // The rule computes Ws itself: the record's further fields may come from another engine.
    {"FogWithRhWrittenAsOne", 101.325, 25, 25, 1.0, 0.0205, PSY_CHECK_RH_HIGH},
    {"RhAboveOneBeforeHumidity", 101.325, 25, 24, 1.0101, 0.0, PSY_CHECK_RH_HIGH},
    {"OnlyTheFirstIsReported", 101.325, 120, 130, 5, -1, PSY_CHECK_DRY_BULB_HIGH},
    {"NegativeHumidityWithRhZero", 101.325, 25, 8, 0.0, -1e-6, PSY_CHECK_W_NEGATIVE},
    {"NaNPressure", kNaN, 25, 17, 0.5, 0.01, PSY_CHECK_PRESSURE},
    {"NaNDryBulb", 101.325, kNaN, 17, 0.5, 0.01, PSY_CHECK_DRY_BULB_LOW},
    {"NaNRh", 101.325, 25, 17, kNaN, 0.01, PSY_CHECK_RH_HIGH},
    {"NaNHumidity", 101.325, 25, 17, 0.5, kNaN, PSY_CHECK_W_NEGATIVE},
};

class AcceptanceRecordTest : public testing::TestWithParam<RecordCase> {};

TEST_P(AcceptanceRecordTest, GivesTheFirstFailingCheck)
{
    const RecordCase& c = GetParam();
    TMoistAirRecord r;
    SetState(&r, 101.325, 25, 0.5, PSY_MODE_DB_RH);
    r.ws = 1.0;   // a further field another engine filled otherwise: not read
    r.pa = c.pa;
    r.db = c.db;
    r.wb = c.wb;
    r.rh = c.rh;
    r.wa = c.wa;
    EXPECT_EQ(PsyCheckState(&r, PSY_OK), c.code);
}

INSTANTIATE_TEST_SUITE_P(Engine, AcceptanceRecordTest, testing::ValuesIn(kRecordCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AcceptanceTest, StatusIsTheCallersAndStaysUnchanged)
{
    TMoistAirRecord good;
    SetState(&good, 101.325, 25, 0.5, PSY_MODE_DB_RH);
    SetState(nullptr, 0, 0, 0, 0);   // the thread's status now says no state
    EXPECT_EQ(PsyCheckState(&good, PSY_OK), PSY_CHECK_OK);
    EXPECT_EQ(PsyCheckState(&good, PSY_NOT_CONVERGED), PSY_CHECK_BAD_DATA);
    EXPECT_EQ(PsyStatus(), PSY_NULL_RECORD);
    EXPECT_EQ(PsyCheckState(nullptr, PSY_OK), PSY_CHECK_BAD_DATA);
}

TEST(AcceptanceTest, ChecksWholeColumns)
{
    std::vector<TMoistAirRecord> states(3);
    std::vector<int32_t> status(3), codes(3, -1);
    const double pa[] = {101.325, 30.0, 101.325}, db[] = {25, 25, 25}, rh[] = {0.5, 0.5, 1.005};
    SetStates(states.data(), status.data(), pa, db, rh, 3, PSY_MODE_DB_RH);
    EXPECT_EQ(PsyCheckStates(states.data(), status.data(), codes.data(), 3), 2);
    EXPECT_EQ(codes, (std::vector<int32_t>{PSY_CHECK_OK, PSY_CHECK_PRESSURE, PSY_CHECK_RH_HIGH}));
    EXPECT_EQ(PsyCheckStates(nullptr, nullptr, nullptr, 3), 3);
}

TEST(AcceptanceTest, MessagesAreTheCalculators)
{
    const char* const expected[] = {"", "Pressure outside 60 to 130 kPa...", "Dry bulb too high...",
                                    "Wet bulb too high...", "Dry bulb too low...", "Wet bulb too low...",
                                    "Wet Bulb > Dry Bulb °C...", "Low Relative Humidity...",
                                    "High Relative Humidity...", "Absolute Humidity < 0 g/kg...", "Bad data..."};
    for (int32_t code = PSY_CHECK_OK; code <= PSY_CHECK_BAD_DATA; ++code)
        EXPECT_STREQ(PsyCheckMessage(code), expected[code]);
    EXPECT_EQ(PsyCheckMessage(-1), nullptr);
    EXPECT_EQ(PsyCheckMessage(PSY_CHECK_BAD_DATA + 1), nullptr);
}

}  // namespace
