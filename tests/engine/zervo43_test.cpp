// The engine through its C interface: published and computed reference values, the record and
// status of every kind of failure, states extrapolated past saturation, and bad input of any kind.
#include <cfenv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/zervo43.h"

namespace {

using Field = double TMoistAirRecord::*;
// Quiet NaN and infinity feed the non-finite rows of the failure table and the special values of
// the random test; copying a quiet NaN raises no floating-point flag, so the trap test can hold
// them too.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Returns only the record, so a caller reads the outcome through PsyStatus() next, before any
// other engine call replaces it. Because the record starts all NaN, a field the engine skips stays
// NaN and fails namedFieldsFinite or the comparison in FailureTest.
TMoistAirRecord solve(double pa, double v1, double v2, int mode)
{
    TMoistAirRecord r;
    std::memset(&r, 0xff, sizeof r);   // every field NaN: the engine must write them all
    SetState(&r, pa, v1, v2, mode);
    return r;
}

// Eleven fields that every computed state must give as finite numbers; ws is left out because it
// is NaN above the boiling point (see SaturatedAboveBoilingHasNoSaturationHumidity).
const Field kNamedFields[] = {&TMoistAirRecord::pa, &TMoistAirRecord::db, &TMoistAirRecord::wb,
                              &TMoistAirRecord::ha, &TMoistAirRecord::wa, &TMoistAirRecord::rh,
                              &TMoistAirRecord::td, &TMoistAirRecord::pv, &TMoistAirRecord::ps,
                              &TMoistAirRecord::ro, &TMoistAirRecord::cp};

const Field kAllFields[] = {&TMoistAirRecord::pa, &TMoistAirRecord::db, &TMoistAirRecord::wb,
                            &TMoistAirRecord::ha, &TMoistAirRecord::wa, &TMoistAirRecord::rh,
                            &TMoistAirRecord::td, &TMoistAirRecord::pv, &TMoistAirRecord::ps,
                            &TMoistAirRecord::ro, &TMoistAirRecord::cp, &TMoistAirRecord::v,
                            &TMoistAirRecord::ws, &TMoistAirRecord::f, &TMoistAirRecord::wick};

// Stops at the first NaN or infinite named field; v, ws, f and wick are not checked here.
bool namedFieldsFinite(const TMoistAirRecord& r)
{
    for (const Field f : kNamedFields)
        if (!std::isfinite(r.*f))
            return false;
    return true;
}

// --- Check values computed with the engine's formula set (its reference gives them to 7 or 8
// digits; each tolerance is half a unit of the last digit given). ---

struct CheckValue {
    const char* name;
    double pa, v1, v2;
    int mode;
    // Member pointer to the one output field this row checks.
    Field field;
    double expected;
    // Absolute: half a unit of the last digit given, e.g. 5e-6 for 62.21458.
    double tolerance;
};

const CheckValue kCheckValues[] = {
    {"PsIce37", 93.0, -37.5, 0.5, 3, &TMoistAirRecord::ps, 0.016988626, 5e-10},
    {"PsIce055", 93.0, -0.55, 0.5, 3, &TMoistAirRecord::ps, 0.58403373, 5e-9},
    {"PsWater12", 93.0, 12.3, 0.5, 3, &TMoistAirRecord::ps, 1.4307445, 5e-8},
    {"PsWater67", 93.0, 67.8, 0.5, 3, &TMoistAirRecord::ps, 28.350398, 5e-7},
    {"FIce37", 93.0, -37.5, 0.5, 3, &TMoistAirRecord::f, 1.0050065, 5e-8},
    {"FIce055", 93.0, -0.55, 0.5, 3, &TMoistAirRecord::f, 1.0038665, 5e-8},
    {"FWater12", 93.0, 12.3, 0.5, 3, &TMoistAirRecord::f, 1.0037897, 5e-8},
    {"FWater67", 93.0, 67.8, 0.5, 3, &TMoistAirRecord::f, 1.0057076, 5e-8},
    {"WarmW", 93.0, 31.7, 0.37, 3, &TMoistAirRecord::wa, 0.01184911, 5e-9},
    {"WarmH", 93.0, 31.7, 0.37, 3, &TMoistAirRecord::ha, 62.21458, 5e-6},
    {"WarmWb", 93.0, 31.7, 0.37, 3, &TMoistAirRecord::wb, 20.44502, 5e-6},
    {"WarmTd", 93.0, 31.7, 0.37, 3, &TMoistAirRecord::td, 15.23860, 5e-6},
    {"WarmRho", 93.0, 31.7, 0.37, 3, &TMoistAirRecord::ro, 1.055578, 5e-7},
    {"WarmCp", 93.0, 31.7, 0.37, 3, &TMoistAirRecord::cp, 1.028945, 5e-7},
    {"WarmV", 93.0, 31.7, 0.37, 3, &TMoistAirRecord::v, 0.9585731, 5e-8},
    {"FrostW", 93.0, -12.4, 0.8, 3, &TMoistAirRecord::wa, 0.001127869, 5e-10},
    {"FrostH", 93.0, -12.4, 0.8, 3, &TMoistAirRecord::ha, -9.676943, 5e-7},
    {"FrostWb", 93.0, -12.4, 0.8, 3, &TMoistAirRecord::wb, -12.98872, 5e-6},
    {"FrostWick", 93.0, -12.4, 0.8, 3, &TMoistAirRecord::wick, 1.0, 0.0},
    {"FrostTd", 93.0, -12.4, 0.8, 3, &TMoistAirRecord::td, -14.84471, 5e-6},
    {"IceBranchWb", 93.0, 4.0, 0.0021, 2, &TMoistAirRecord::wb, -0.8793911, 5e-8},
    {"IceBranchWick", 93.0, 4.0, 0.0021, 2, &TMoistAirRecord::wick, 1.0, 0.0},
    {"IceBranchRh", 93.0, 4.0, 0.0021, 2, &TMoistAirRecord::rh, 0.3832538, 5e-8},
    {"IceBranchTd", 93.0, 4.0, 0.0021, 2, &TMoistAirRecord::td, -7.934811, 5e-7},
    {"BoilingW", 62.0, 97.0, 0.3, 3, &TMoistAirRecord::wa, 0.4896068, 5e-8},
    {"BoilingH", 62.0, 97.0, 0.3, 3, &TMoistAirRecord::ha, 1409.440, 5e-4},
    {"BoilingWb", 62.0, 97.0, 0.3, 3, &TMoistAirRecord::wb, 67.47657, 5e-6},
    {"BoilingTd", 62.0, 97.0, 0.3, 3, &TMoistAirRecord::td, 66.85596, 5e-6},
    {"BoilingF", 62.0, 97.0, 0.3, 3, &TMoistAirRecord::f, 1.0, 0.0},
    {"HighPW", 118.0, 44.0, 28.0, 0, &TMoistAirRecord::wa, 0.01390732, 5e-9},
    {"HighPH", 118.0, 44.0, 28.0, 0, &TMoistAirRecord::ha, 80.18216, 5e-6},
    {"HighPRh", 118.0, 44.0, 28.0, 0, &TMoistAirRecord::rh, 0.2816884, 5e-8},
    {"HighPTd", 118.0, 44.0, 28.0, 0, &TMoistAirRecord::td, 21.52086, 5e-6},
    {"HighPRho", 118.0, 44.0, 28.0, 0, &TMoistAirRecord::ro, 1.285795, 5e-7},
};

class CheckValueTest : public testing::TestWithParam<CheckValue> {};

TEST_P(CheckValueTest, AgreesToTheDigitsGiven)
{
    const CheckValue& c = GetParam();
    // Status is asserted before the field is read; a failed solve leaves mostly zeros that would
    // give a misleading mismatch.
    const TMoistAirRecord r = solve(c.pa, c.v1, c.v2, c.mode);
    ASSERT_EQ(PsyStatus(), PSY_OK);
    // A 1e-12 relative slack on top of the row's tolerance, e.g. 5e-4 + 1.4e-9 for BoilingH at
    // 1409.440.
    EXPECT_NEAR(r.*c.field, c.expected, c.tolerance + 1e-12 * std::fabs(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Engine, CheckValueTest, testing::ValuesIn(kCheckValues),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EngineTest, SaturatedAboveBoilingHasNoSaturationHumidity)
{
    // 97 °C lies above the boiling point at 62 kPa, so the saturated state has no saturation
    // humidity while the rest of the record stays finite.
    const TMoistAirRecord r = solve(62.0, 97.0, 0.3, 3);
    EXPECT_TRUE(std::isnan(r.ws));   // the one field allowed to be NaN, and only above boiling
    EXPECT_TRUE(namedFieldsFinite(r));
}

// --- ASHRAE Handbook - Fundamentals 2017, ch. 1: Table 3 (saturation pressure; over ice below
// 0.01 °C) and Table 2 (saturated air at 101.325 kPa, and dry air). ---

struct TableValue {
    const char* name;
    double db;
    int rhPercent;   // 100: the saturated row; 0: dry air
    Field field;
    double expected;
    double relTolerance;
};

// All rows are solved at 101.325 kPa with mode 3. Ps100 uses the dry row because ps at 100 °C
// (101.418 kPa) exceeds the pressure, so rh = 1 would put pv above pa and fail; dry air still
// reports ps.
const TableValue kTableValues[] = {
    {"Ps20Below", -20, 100, &TMoistAirRecord::ps, 0.10324, 1e-4},
    {"Ps5Below", -5, 100, &TMoistAirRecord::ps, 0.40174, 1e-4},
    {"Ps5", 5, 100, &TMoistAirRecord::ps, 0.8726, 1e-4},
    {"Ps25", 25, 100, &TMoistAirRecord::ps, 3.1697, 1e-4},
    {"Ps50", 50, 100, &TMoistAirRecord::ps, 12.3513, 1e-4},
    {"Ps100", 100, 0, &TMoistAirRecord::ps, 101.418, 1e-4},
    {"Ps60Below", -60, 100, &TMoistAirRecord::ps, 0.00108, 5e-3},   // printed to 3 figures
    {"Ws50Below", -50, 100, &TMoistAirRecord::wa, 0.0000243, 3e-3},  // printed to 3 figures
    {"Ws20Below", -20, 100, &TMoistAirRecord::wa, 0.0006373, 2e-4},
    {"Ws5Below", -5, 100, &TMoistAirRecord::wa, 0.0024863, 2e-4},
    {"Ws5", 5, 100, &TMoistAirRecord::wa, 0.005425, 2e-4},
    {"Ws25", 25, 100, &TMoistAirRecord::wa, 0.020173, 2e-4},
    {"Ws50", 50, 100, &TMoistAirRecord::wa, 0.086863, 2e-4},
    {"Ws85", 85, 100, &TMoistAirRecord::wa, 0.838105, 2e-4},
    {"Hs50Below", -50, 100, &TMoistAirRecord::ha, -50.222, 2e-4},
    {"Hs20Below", -20, 100, &TMoistAirRecord::ha, -18.542, 2e-4},
    {"Hs5Below", -5, 100, &TMoistAirRecord::ha, 1.164, 1e-3},   // near zero: within 0.001 kJ/kg
    {"Hs5", 5, 100, &TMoistAirRecord::ha, 18.639, 2e-4},
    {"Hs25", 25, 100, &TMoistAirRecord::ha, 76.504, 2e-4},
    {"Hs50", 50, 100, &TMoistAirRecord::ha, 275.353, 2e-4},
    {"Hs85", 85, 100, &TMoistAirRecord::ha, 2307.539, 2e-4},
    {"DryH25", 25, 0, &TMoistAirRecord::ha, 25.148, 2e-4},
    {"DryV25", 25, 0, &TMoistAirRecord::v, 0.8443, 1e-4},
};

class HandbookTableTest : public testing::TestWithParam<TableValue> {};

TEST_P(HandbookTableTest, MatchesThePublishedValue)
{
    const TableValue& c = GetParam();
    const TMoistAirRecord r = solve(101.325, c.db, c.rhPercent / 100.0, 3);
    ASSERT_EQ(PsyStatus(), PSY_OK);
    // A ratio, so expected must not be zero; e.g. Hs5Below, 1.164 with 1e-3, allows about ±0.0012
    // kJ/kg.
    EXPECT_NEAR(r.*c.field / c.expected, 1.0, c.relTolerance);
}

INSTANTIATE_TEST_SUITE_P(Engine, HandbookTableTest, testing::ValuesIn(kTableValues),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Pairs that have no state, and states not to be trusted. ---

struct Failure {
    const char* name;
    double pa;
    int mode;
    // Member pointers for where the engine must leave v1 and v2 in its record.
    Field first;    // where the two inputs go (null for a code that is not a mode)
    double v1;
    Field second;
    double v2;
    int status;
};

// Short names that keep the rows of kFailures on one line each.
constexpr Field kDb = &TMoistAirRecord::db, kWb = &TMoistAirRecord::wb, kHa = &TMoistAirRecord::ha,
                kWa = &TMoistAirRecord::wa, kRh = &TMoistAirRecord::rh, kTd = &TMoistAirRecord::td,
                kPv = &TMoistAirRecord::pv, kPs = &TMoistAirRecord::ps, kRo = &TMoistAirRecord::ro;

// Pressure above 10,000 kPa is refused outright, while dry bulbs past the evaluation range give
// PSY_TEMPERATURE_DOMAIN, unlike the finite out-of-range states of kUntrusted.
const Failure kFailures[] = {
    {"NaNPressure", kNaN, 3, kDb, 25, kRh, 0.5, PSY_NON_FINITE_INPUT},
    {"InfiniteDryBulb", 101.325, 3, kDb, kInf, kRh, 0.5, PSY_NON_FINITE_INPUT},
    {"NaNSecondValue", 101.325, 0, kDb, 25, kWb, kNaN, PSY_NON_FINITE_INPUT},
    {"ZeroPressure", 0, 3, kDb, 25, kRh, 0.5, PSY_BAD_PRESSURE},
    {"NegativePressure", -101.325, 3, kDb, 25, kRh, 0.5, PSY_BAD_PRESSURE},
    {"PressureTooHigh", 20000, 3, kDb, 25, kRh, 0.5, PSY_BAD_PRESSURE},
    {"Mode6", 101.325, 6, nullptr, 25, nullptr, 0.5, PSY_UNKNOWN_MODE},
    {"Mode27", 101.325, 27, nullptr, 25, nullptr, 0.5, PSY_UNKNOWN_MODE},
    {"Mode33", 101.325, 33, nullptr, 25, nullptr, 0.5, PSY_UNKNOWN_MODE},
    {"NegativeMode", 101.325, -1, nullptr, 25, nullptr, 0.5, PSY_UNKNOWN_MODE},
    {"RhGivesPvAbovePa", 101.325, 3, kDb, 25, kRh, 50, PSY_VAPOUR_AT_PA},
    {"PvAtPa", 101.325, 5, kDb, 25, kPv, 101.325, PSY_VAPOUR_AT_PA},
    {"WetBulbAboveBoiling", 101.325, 0, kDb, 25, kWb, 100.5, PSY_VAPOUR_AT_PA},
    {"DewPointAboveBoiling", 101.325, 4, kDb, 25, kTd, 100.5, PSY_VAPOUR_AT_PA},
    {"HumidityBelowMinusEps", 101.325, 2, kDb, 25, kWa, -0.7, PSY_VAPOUR_AT_PA},
    {"WetBulbRhAbove1", 101.325, 10, kWb, 20, kRh, 5, PSY_INCONSISTENT},
    {"WetBulbRhBelow0", 101.325, 10, kWb, 20, kRh, -0.5, PSY_INCONSISTENT},
    {"MoreWaterThanWetBulbHolds", 101.325, 9, kWb, 10, kWa, 0.02, PSY_INCONSISTENT},
    {"EnthalpyHumidityBeyondSaturation", 101.325, 15, kHa, 30, kWa, 0.05, PSY_INCONSISTENT},
    {"DewPointAboveResultingDryBulb", 101.325, 17, kHa, 20, kTd, 15, PSY_INCONSISTENT},
    {"RhAbove1WithDewPoint", 101.325, 28, kRh, 1.5, kTd, 10, PSY_INCONSISTENT},
    {"SatPressureBeyond200C", 101.325, 13, kWb, 20, kPs, 5000, PSY_INCONSISTENT},
    {"DewPointAboveWetBulb", 101.325, 11, kWb, 10, kTd, 12, PSY_INCONSISTENT},
    {"ZeroDensityWithWetBulb", 101.325, 14, kWb, 20, kRo, 0.0, PSY_INCONSISTENT},
    {"NegativeDensityWithWetBulb", 101.325, 14, kWb, 20, kRo, -0.5, PSY_INCONSISTENT},
    {"RhZeroWithHumidity", 101.325, 25, kWa, 0.01, kRh, 0, PSY_DEGENERATE},
    {"RhZeroWithDewPoint", 101.325, 28, kRh, 0, kTd, 10, PSY_DEGENERATE},
    {"RhZeroWithVapour", 101.325, 29, kRh, 0, kPv, 1, PSY_DEGENERATE},
    {"LiquidWickAt0C", 200.0, 8, kWb, 0.0, kHa, 10, PSY_DEGENERATE},   // tx < 0 at 200 kPa: h_c = 0
    {"DryBulbBeyondEvaluation", 101.325, 2, kDb, 500, kWa, 0.01, PSY_TEMPERATURE_DOMAIN},
    {"WetBulbBeyondEvaluation", 101.325, 0, kDb, 25, kWb, -200, PSY_TEMPERATURE_DOMAIN},
};

bool sameValue(double a, double b)
{
    // NaN never equals itself, so two NaNs count as the same; this lets NaNPressure expect its NaN
    // back in pa. 0.0 and -0.0 compare equal.
    return a == b || (std::isnan(a) && std::isnan(b));
}

class FailureTest : public testing::TestWithParam<Failure> {};

TEST_P(FailureTest, GivesItsStatusAndARecordOfOnlyTheInputs)
{
    const Failure& c = GetParam();
    // The record starts all NaN, so any field the engine does not reset on failure shows up as a
    // mismatch against 0.
    const TMoistAirRecord r = solve(c.pa, c.v1, c.v2, c.mode);
    EXPECT_EQ(PsyStatus(), c.status);
    // Nothing uninitialised leaves the engine: pa, the two inputs in their own fields, 0 elsewhere.
    TMoistAirRecord expected{};
    // pa is expected back as given, even when it is the reason for failure, e.g. -101.325 or NaN.
    expected.pa = c.pa;
    // Unknown-mode rows give no fields: the engine cannot know where the inputs belong, so all but
    // pa must be 0.
    if (c.first != nullptr) {
        expected.*c.first = c.v1;
        expected.*c.second = c.v2;
    }
    for (const Field f : kAllFields)
        EXPECT_TRUE(sameValue(r.*f, expected.*f)) << r.*f << " where " << expected.*f << " belongs";
}

INSTANTIATE_TEST_SUITE_P(Engine, FailureTest, testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EngineTest, WetBulbIsNaNWithoutAState)
{
    // WetBulb has no record to return, so a failure comes back as NaN with the status set as
    // SetState would set it.
    EXPECT_TRUE(std::isnan(WetBulb(101.325, 25, 50, 3)));   // rh 50: pv above pa
    EXPECT_EQ(PsyStatus(), PSY_VAPOUR_AT_PA);
}

// Inputs outside -100 to 200 °C that still give a state: a full finite record, flagged
// PSY_OUT_OF_RANGE instead of a failure status.
struct Untrusted {
    const char* name;
    double pa, v1, v2;
    int mode;
};

const Untrusted kUntrusted[] = {
    {"DryBulbAbove200", 101.325, 250, 0.01, 3},
    {"DryBulbBelowMinus100", 101.325, -120, 0.0, 2},
    {"DewPointBelowMinus100", 101.325, 25, -150, 4},
};

class UntrustedTest : public testing::TestWithParam<Untrusted> {};

TEST_P(UntrustedTest, KeepsAFiniteRecordWithStatusOutOfRange)
{
    const Untrusted& c = GetParam();
    const TMoistAirRecord r = solve(c.pa, c.v1, c.v2, c.mode);
    EXPECT_EQ(PsyStatus(), PSY_OUT_OF_RANGE);
    EXPECT_TRUE(namedFieldsFinite(r));
}

INSTANTIATE_TEST_SUITE_P(Engine, UntrustedTest, testing::ValuesIn(kUntrusted),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Pairs with db are extrapolated past saturation and dryness, so the caller's range checks
// can name the problem. ---

TEST(EngineTest, WetBulbAboveDryBulbGivesRhAboveOne)
{
    // Mode 0 keeps the given wet bulb exactly, even above the dry bulb, and extrapolates the rest.
    const TMoistAirRecord r = solve(101.325, 25, 30, 0);
    ASSERT_EQ(PsyStatus(), PSY_OK);
    EXPECT_EQ(r.wb, 30.0);
    EXPECT_GT(r.rh, 1.01);
    EXPECT_GT(r.td, r.db);
    EXPECT_GT(r.wa, r.ws);
}

TEST(EngineTest, WetBulbFarBelowGivesNegativeHumidity)
{
    // Below the dry-air wet bulb (8.24 °C at 25 °C) W turns negative; far below, so does rh.
    const TMoistAirRecord slightly = solve(101.325, 25, 8.0, 0);
    ASSERT_EQ(PsyStatus(), PSY_OK);
    // Just below the dry-air wet bulb W is slightly negative while rh stays within -0.02 of zero.
    EXPECT_LT(slightly.wa, -0.00001);
    EXPECT_GE(slightly.rh, -0.02);
    const TMoistAirRecord far = solve(101.325, 25, -50, 0);
    ASSERT_EQ(PsyStatus(), PSY_OK);
    EXPECT_LT(far.rh, -0.01);
    EXPECT_EQ(far.td, -100.0);   // no dew point for pv <= 0: the bottom of the range
}

TEST(EngineTest, RhAboveOneWithDryBulbIsExtrapolated)
{
    // rh above 1 is passed through, not clipped to saturation.
    const TMoistAirRecord r = solve(101.325, 25, 1.2, 3);
    ASSERT_EQ(PsyStatus(), PSY_OK);
    EXPECT_DOUBLE_EQ(r.rh, 1.2);
    EXPECT_GT(r.td, r.db);
    EXPECT_GT(r.wb, r.db);
}

TEST(EngineTest, DryAirHasTheBottomDewPoint)
{
    // W of exactly 0 gives rh of exactly 0 and the -100 °C dew point used when there is no vapour.
    const TMoistAirRecord r = solve(101.325, 25, 0.0, 2);
    ASSERT_EQ(PsyStatus(), PSY_OK);
    EXPECT_EQ(r.td, -100.0);
    EXPECT_EQ(r.rh, 0.0);
    EXPECT_NEAR(r.wb, 8.24, 0.01);   // the dry-air wet bulb at 25 °C
}

TEST(EngineTest, SaturatedStatesSitExactlyOnTheirLimits)
{
    // 0.001 and 0.0027 °C bracket the melting point at 101.325 kPa, so both wick branches are
    // checked at saturation.
    for (double db : {-40.0, -0.5, 0.001, 0.0027, 0.005, 20.0, 80.0}) {
        const TMoistAirRecord r = solve(101.325, db, 1.0, 3);
        ASSERT_EQ(PsyStatus(), PSY_OK) << db;
        EXPECT_NEAR(r.wb, db, 1e-9) << db;
        EXPECT_NEAR(r.td, db, 1e-9) << db;
        // Absolute, since ws ranges over orders of magnitude across these dry bulbs.
        EXPECT_NEAR(r.wa, r.ws, 1e-15) << db;
    }
}

TEST(EngineTest, StatusIsZeroAgainAfterASuccess)
{
    // The status belongs to the last call only: a success resets it, so it must be read right
    // after each call.
    solve(0, 25, 0.5, 3);
    ASSERT_EQ(PsyStatus(), PSY_BAD_PRESSURE);
    solve(101.325, 25, 0.5, 3);
    EXPECT_EQ(PsyStatus(), PSY_OK);
}

TEST(EngineTest, VaporixReadsOnlyThePairAndMayWriteOverItsInput)
{
    TMoistAirRecord r = solve(101.325, 25, 0.5, 3);
    const TMoistAirRecord expected = r;
    r.wb = r.ha = r.wa = r.td = r.pv = r.ps = r.ro = r.cp = 12345.0;   // stale values, ignored
    // Same record as input and output: mode 3 reads only pa, db and rh, so the stale values must
    // not leak into the result.
    Vaporix(&r, &r, 3);
    ASSERT_EQ(PsyStatus(), PSY_OK);
    // Bytewise comparison is stricter than ==: it also tells -0.0 from 0.0 and one NaN pattern
    // from another.
    EXPECT_EQ(std::memcmp(&r, &expected, sizeof r), 0);
}

TEST(EngineTest, NullRecordsAreRefused)
{
    TMoistAirRecord r{};
    // Each null pointer, input or output, is refused with the same status.
    SetState(nullptr, 101.325, 25, 0.5, 3);
    EXPECT_EQ(PsyStatus(), PSY_NULL_RECORD);
    Vaporix(&r, nullptr, 3);
    EXPECT_EQ(PsyStatus(), PSY_NULL_RECORD);
    Vaporix(nullptr, &r, 3);
    EXPECT_EQ(PsyStatus(), PSY_NULL_RECORD);
}

TEST(EngineTest, WetBulbTakesOnlyPairsWithDryBulbFirst)
{
    // Mode 0 hands the given wet bulb straight back, hence the zero tolerance.
    EXPECT_NEAR(WetBulb(101.325, 25, 17, 0), 17.0, 0.0);
    EXPECT_EQ(PsyStatus(), PSY_OK);
    EXPECT_NEAR(WetBulb(101.325, 25, 0.5, 3), solve(101.325, 25, 0.5, 3).wb, 1e-12);
    // Mode 8 gives wet bulb and enthalpy, not a dry bulb, so WetBulb refuses it.
    EXPECT_TRUE(std::isnan(WetBulb(101.325, 25, 0.5, 8)));
    EXPECT_EQ(PsyStatus(), PSY_UNKNOWN_MODE);
}

// --- Bad input of any kind: a documented status, never a crash, a hang, a trap or a NaN reported
// as success. ---

TEST(EngineTest, RaisesNoFloatingPointTrapAndRestoresTheCallersEnvironment)
{
    // A caller that traps invalid operations, division by zero and overflow: NaN inputs and
    // absurd values must still come back as statuses.
    std::feclearexcept(FE_ALL_EXCEPT);
    // A glibc extension: from here an invalid operation, division by zero or overflow inside the
    // engine raises SIGFPE and kills the test instead of failing an assertion.
    feenableexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
    TMoistAirRecord r{};
    SetState(&r, kNaN, kInf, -kInf, 3);
    const int nanStatus = PsyStatus();
    // Pressure near the smallest double and dry bulbs near the largest, chosen to overflow or
    // underflow any unguarded arithmetic.
    SetState(&r, 1e-300, 1e300, -1e300, 0);
    const double wb = WetBulb(101.325, 370, 1e308, 3);
    // -173.15 °C is 100 K.
    SetState(&r, 101.325, -173.15, 0, 2);
    // Read before disabling, to see whether the engine restored the caller's trap mask.
    const int enabled = fegetexcept();
    // Traps go off before the assertions so gtest's own arithmetic cannot trap.
    fedisableexcept(FE_ALL_EXCEPT);
    EXPECT_EQ(nanStatus, PSY_NON_FINITE_INPUT);
    // Any finite value or NaN passes; only an infinity fails.
    EXPECT_TRUE(std::isnan(wb) || std::isfinite(wb));
    EXPECT_EQ(enabled, FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
    // Flags were cleared before the calls, so any raised flag came from the engine.
    EXPECT_EQ(std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW), 0);   // no flags leak out
}

TEST(EngineTest, NearlyDryAirAtExtremePressuresIsAnOrdinaryState)
{
    // 8 to 9 MPa with W of 1e-30 and less: the dew point lies far below -100 °C, where the search
    // once ran into temperatures the virial terms cannot be evaluated at.
    std::mt19937_64 random(8);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < 3000; ++i) {
        const double pa = 8000.0 + 1000.0 * unit(random);
        const double db = -100.0 + 300.0 * unit(random);
        // One in three exactly dry; otherwise W between 1e-40 and 1e-30.
        const double w = i % 3 == 0 ? 0.0 : std::pow(10.0, -30.0 - 10.0 * unit(random));
        // Odd draws use mode 3 with rh = W·1e10, so rh spans 1e-30 to 1e-20.
        const TMoistAirRecord r = i % 2 == 0 ? solve(pa, db, w, 2) : solve(pa, db, w * 1e10, 3);
        const int status = PsyStatus();
        ASSERT_TRUE(status == PSY_OK || status == PSY_OUT_OF_RANGE)
            << "status " << status << " pa " << pa << " db " << db << " W " << w;
        EXPECT_TRUE(namedFieldsFinite(r));
        EXPECT_EQ(r.td, -100.0);
    }
}

TEST(EngineTest, RandomRecordsAndModesGiveDocumentedResults)
{
    std::mt19937_64 random(20240611);
    const double specials[] = {kNaN, kInf, -kInf, 0.0, -0.0, 1e300, -1e300, 1e-300, 5.0, -5.0,
                               1.0, -1.0, 1.0 + 1e-9, 100.0, 101.325, 374.0, -273.15};
    // One draw in eight is a special value; otherwise uniform in the field's range. A braced list
    // evaluates its elements left to right, so the seed fixes every record.
    auto pick = [&](double lo, double hi) {
        if (random() % 8 == 0)
            return specials[random() % std::size(specials)];
        return std::uniform_real_distribution<double>(lo, hi)(random);
    };
    for (int i = 0; i < 20000; ++i) {
        TMoistAirRecord in{pick(-10, 300), pick(-150, 300), pick(-150, 300), pick(-200, 5000),
                           pick(-1, 5), pick(-2, 6), pick(-150, 300), pick(-10, 300),
                           pick(-10, 3000), pick(-1, 5), pick(0, 2), kNaN, kNaN, kNaN, kNaN};
        // One in eight modes from -10 to 89, mostly unknown codes; otherwise 0 to 32, covering the
        // six gaps among the listed modes.
        const int mode = random() % 8 == 0 ? static_cast<int>(random() % 100) - 10 : static_cast<int>(random() % 33);
        TMoistAirRecord out;
        std::memset(&out, 0xff, sizeof out);
        Vaporix(&out, &in, mode);
        const int status = PsyStatus();
        // Relies on success statuses running from 0 to PSY_WET_BULB_LIMIT and failures from
        // PSY_NO_STATE to PSY_INTERNAL; any value outside both is undocumented.
        ASSERT_TRUE((status >= 0 && status <= PSY_WET_BULB_LIMIT) || (status >= PSY_NO_STATE && status <= PSY_INTERNAL))
            << status;
        // Any status below PSY_NO_STATE still means a record: all named fields finite and wick
        // exactly 0 or 1.
        if (status < PSY_NO_STATE) {
            ASSERT_TRUE(namedFieldsFinite(out)) << "mode " << mode << " status " << status;
            ASSERT_TRUE(out.wick == 0.0 || out.wick == 1.0);
        } else {
            ASSERT_EQ(out.v, 0.0);   // the further fields are zeroed on failure
            ASSERT_EQ(out.wick, 0.0);
        }
        // Uses the record's db and rh whatever the mode, so modes 1 to 8 read rh as their second
        // value; NaN must come back exactly when the status is a failure.
        const double wb = WetBulb(in.pa, in.db, in.rh, static_cast<int>(random() % 9));
        ASSERT_EQ(std::isnan(wb), PsyStatus() >= PSY_NO_STATE);
    }
}

// The table of modes a caller reads is the one the engine solves: a code is listed exactly when
// SetState takes it, and the two values of a state in the listed fields give that state back.
TEST(EngineTest, TheListedModesAreThoseItSolvesWithTheirFields)
{
    // One reference state whose fields supply each listed pair.
    const TMoistAirRecord reference = solve(95.0, 28.0, 0.45, PSY_MODE_DB_RH);
    // 64 slots cover every code PsyModePair may report; -1 marks a code not yet listed.
    std::vector<int> listed(64, -1);   // entry index by mode code
    int32_t mode = 0, first = 0, second = 0;
    // PsyModePair returns nonzero while entry i exists; the first 0 ends the table.
    for (int32_t i = 0; PsyModePair(i, &mode, &first, &second) != 0; ++i) {
        ASSERT_TRUE(mode >= 0 && mode < 64) << mode;
        ASSERT_EQ(listed[static_cast<std::size_t>(mode)], -1) << "mode " << mode << " listed twice";
        listed[static_cast<std::size_t>(mode)] = i;
        // Field numbers index kAllFields, so each pair must name two different fields among the
        // fifteen.
        ASSERT_TRUE(first >= 0 && first < 15 && second >= 0 && second < 15 && first != second) << mode;
        const TMoistAirRecord r = solve(95.0, reference.*kAllFields[first], reference.*kAllFields[second], mode);
        // Looser than the round-trip test, since the reference fields pass through every mode's
        // own solve.
        EXPECT_NEAR(r.db, reference.db, 1e-6) << "mode " << mode;
        EXPECT_NEAR(r.wa, reference.wa, 1e-9) << "mode " << mode;
    }
    for (int code = 0; code < 64; ++code) {
        // db 25 and rh 0.5 are fed whatever the code, so only a PSY_UNKNOWN_MODE status matters
        // here.
        solve(101.325, 25.0, 0.5, code);
        EXPECT_EQ(PsyStatus() != PSY_UNKNOWN_MODE, listed[static_cast<std::size_t>(code)] >= 0) << code;
    }
    // A negative index lists nothing.
    EXPECT_EQ(PsyModePair(-1, &mode, &first, &second), 0);
}

}  // namespace
