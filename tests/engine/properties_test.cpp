// The property calls against the engine's own full states: each building block gives the field of
// the record it is part of (bit for bit where the record is made by the same call), the inverses
// give back what they invert, and the water a process adds closes the adiabatic-saturation balance.
// Then the statuses of bad input, the steam tables, and the status kept per thread.
#include <cfenv>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/zervo43.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A sweep of states: the operating window's pressures, dry bulbs from -60 to 99 °C with points
// around the melting point (0.0027 °C at 101.325 kPa) and above the boiling point at 60 kPa
// (85.9 °C), dry, half-saturated and saturated air; by rh (the wet bulb solved) and by dry and wet
// bulb (the wet bulb given, the balance's W exact).
std::vector<TMoistAirRecord> sweepStates()
{
    std::vector<TMoistAirRecord> states;
    for (double pa : {60.0, 80.0, 101.325, 130.0})
        for (double db : {-60.0, -20.0, -0.5, 0.001, 0.005, 5.0, 25.0, 50.0, 84.0, 90.0, 99.0})
            for (double rh : {0.0, 0.3, 0.5, 1.0}) {
                TMoistAirRecord r;
                SetState(&r, pa, db, rh, PSY_MODE_DB_RH);
                if (PsyStatus() != PSY_OK)
                    continue;   // above boiling, a high rh puts pv above pa
                states.push_back(r);
                if (rh == 0.5) {
                    TMoistAirRecord given;
                    SetState(&given, pa, db, r.wb - 0.25 * (db - r.wb), PSY_MODE_DB_WB);
                    if (PsyStatus() == PSY_OK && given.wa > 0.0)
                        states.push_back(given);
                }
            }
    return states;
}

std::string describe(const TMoistAirRecord& r)
{
    return "pa " + std::to_string(r.pa) + " db " + std::to_string(r.db) + " W " + std::to_string(r.wa);
}

TEST(PropertyCallTest, GiveTheFieldsOfTheEnginesOwnStates)
{
    const std::vector<TMoistAirRecord> states = sweepStates();
    ASSERT_GT(states.size(), 150u);
    for (const TMoistAirRecord& r : states) {
        SCOPED_TRACE(describe(r));
        // The record's fields are made by the same calls: equal bit for bit.
        EXPECT_EQ(PsyEnthalpy(r.pa, r.db, r.wa), r.ha);
        EXPECT_EQ(PsySpecificVolume(r.pa, r.db, r.wa), r.v);
        EXPECT_EQ(PsyDensity(r.pa, r.db, r.wa), r.ro);
        EXPECT_EQ(PsyVapourPressure(r.pa, r.wa), r.pv);
        EXPECT_EQ(PsySatPressure(r.db, r.db < 0.01 ? PSY_PHASE_ICE : PSY_PHASE_LIQUID), r.ps);
        const double ws = PsySatHumidityRatio(r.pa, r.db);
        if (std::isnan(r.ws)) {
            EXPECT_TRUE(std::isnan(ws) && PsyStatus() == PSY_VAPOUR_AT_PA);   // at or above boiling
        } else {
            EXPECT_EQ(ws, r.ws);
        }
        // f over the phase of saturation at db; the record's f is p_ws over the displayed ps, the
        // same but for rounding, and but for the few mK between the melting and the triple point.
        const double tx = PsyMeltingPoint(r.pa);
        if (!(r.db > tx && r.db < 0.01)) {
            EXPECT_NEAR(PsyEnhancementFactor(r.pa, r.db, r.db < tx ? PSY_PHASE_ICE : PSY_PHASE_LIQUID), r.f, 1e-15);
        }
        // Solved by searches from other starting points than the record's: to their tolerance.
        if (r.wa > 0.0 && r.td > -100.0) {
            EXPECT_NEAR(PsyDewPoint(r.pa, r.wa), r.td, 1e-9);
        }
        EXPECT_NEAR(PsyHumidityRatio(r.pa, r.pv), r.wa, 1e-15 * r.wa);
        EXPECT_NEAR(PsyHumidityRatioFromWetBulb(r.pa, r.db, r.wb), r.wa, 1e-12 * (1.0 + r.wa));
    }
}

TEST(PropertyCallTest, InversesGiveBackWhatTheyInvert)
{
    for (const TMoistAirRecord& r : sweepStates()) {
        SCOPED_TRACE(describe(r));
        const double fromH = PsyDryBulbFromEnthalpy(r.pa, r.ha, r.wa);
        ASSERT_EQ(PsyStatus(), PSY_OK);
        EXPECT_NEAR(fromH, r.db, 1e-9);
        EXPECT_NEAR(PsyEnthalpy(r.pa, fromH, r.wa), r.ha, 1e-12 * (1.0 + std::fabs(r.ha)));
        const double fromV = PsyDryBulbFromVolume(r.pa, r.v, r.wa);
        ASSERT_EQ(PsyStatus(), PSY_OK);
        EXPECT_NEAR(fromV, r.db, 1e-9);
        EXPECT_NEAR(PsySpecificVolume(r.pa, fromV, r.wa), r.v, 1e-14 * r.v);
    }
}

// h(db, W) + (Ws(wb) - W)·h_w(wb) = h(wb, Ws(wb)): the adiabatic saturator, with the water at the
// wet bulb in the wick's phase. With the wet bulb given, W comes from this very balance, so it
// closes to round-off; with the wet bulb solved, to the solver's tolerance on it (1e-12 K or so).
TEST(PropertyCallTest, WaterEnthalpyClosesTheAdiabaticSaturationBalance)
{
    for (const TMoistAirRecord& r : sweepStates()) {
        if (!std::isfinite(PsySatHumidityRatio(r.pa, r.wb)))
            continue;
        SCOPED_TRACE(describe(r));
        const double wsAtWb = PsySatHumidityRatio(r.pa, r.wb);
        const double water = PsyWaterEnthalpy(r.wb, static_cast<int32_t>(r.wick));
        const double in = PsyEnthalpy(r.pa, r.db, r.wa) + (wsAtWb - r.wa) * water;
        const double out = PsyEnthalpy(r.pa, r.wb, wsAtWb);
        EXPECT_NEAR(in, out, 1e-9 * (1.0 + std::fabs(out)));
    }
    // A state fixed by its wet bulb, in each phase of the wick.
    for (const auto& [db, wb] : {std::pair{25.0, 17.0}, std::pair{4.0, -0.8}, std::pair{-10.0, -12.0}}) {
        TMoistAirRecord r;
        SetState(&r, 93.0, db, wb, PSY_MODE_DB_WB);
        const double wsAtWb = PsySatHumidityRatio(93.0, wb);
        const double water = PsyWaterEnthalpy(wb, static_cast<int32_t>(r.wick));
        EXPECT_NEAR(r.ha + (wsAtWb - r.wa) * water, PsyEnthalpy(93.0, wb, wsAtWb), 4e-15 * (1.0 + std::fabs(r.ha)))
            << db << "/" << wb;
    }
}

// IAPWS-95 (Wagner & Pruß 2002) enthalpy of saturated vapour, as steam tables print it to 0.1 kJ/kg.
// The engine's steam is its vapour with the second-virial departure only: the error grows with the
// saturation pressure, the higher virial terms it leaves out.
struct SteamCase {
    const char* name;
    double tC, tableKjKg, tolerance;
};

const SteamCase kSteamCases[] = {
    {"At20C", 20.0, 2537.4, 0.1},
    {"At100C", 100.0, 2675.6, 0.5},
    {"At110C", 110.0, 2691.1, 0.7},
    {"At120C", 120.0, 2706.0, 1.1},
    {"At150C", 150.0, 2745.9, 3.8},
};

class SteamEnthalpyTest : public testing::TestWithParam<SteamCase> {};

TEST_P(SteamEnthalpyTest, AgreesWithTheSteamTables)
{
    const SteamCase& c = GetParam();
    EXPECT_NEAR(PsySteamEnthalpy(c.tC), c.tableKjKg, c.tolerance);
    EXPECT_EQ(PsyStatus(), PSY_OK);
}

INSTANTIATE_TEST_SUITE_P(Engine, SteamEnthalpyTest, testing::ValuesIn(kSteamCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PropertyCallTest, SteamIsTheVapourOfTheStatesEnthalpy)
{
    // Pure vapour in the state's enthalpy: h(t, W) - h(t, 0) per kg of water tends to the steam's
    // enthalpy as W grows (x_w -> 1 puts pv at pa); at pa = ps(t), 1e6 kg/kg leaves x_a = 6e-7.
    const double t = 80.0, ps = PsySatPressure(t, PSY_PHASE_LIQUID);
    const double pa = ps * (1.0 + 1e-9);
    const double perKg = (PsyEnthalpy(pa, t, 1e6) - PsyEnthalpy(pa, t, 0.0)) / 1e6;
    EXPECT_NEAR(perKg, PsySteamEnthalpy(t), 1e-4);
}

TEST(PropertyCallTest, MeltingPointIsTheEnginesSwitchToIce)
{
    EXPECT_NEAR(PsyMeltingPoint(101.325), 0.0027, 5e-5);
    // Below it the saturation humidity ratio is the one over ice, from it up the one over water.
    const double tx = PsyMeltingPoint(101.325);
    for (const auto& [t, phase] : {std::pair{tx - 1e-3, PSY_PHASE_ICE}, std::pair{tx + 1e-3, PSY_PHASE_LIQUID}}) {
        const double pws = PsyEnhancementFactor(101.325, t, phase) * PsySatPressure(t, phase);
        EXPECT_EQ(PsySatHumidityRatio(101.325, t), PsyHumidityRatio(101.325, pws)) << t;
    }
}

// --- Bad input: NaN and the documented status, or a value with a status not to be trusted. ---

struct CallCase {
    const char* name;
    std::function<double()> call;
    int status;
};

const CallCase kCallCases[] = {
    {"NaNPressure", [] { return PsyEnthalpy(kNaN, 25, 0.01); }, PSY_NON_FINITE_INPUT},
    {"InfiniteHumidity", [] { return PsyDewPoint(101.325, kInf); }, PSY_NON_FINITE_INPUT},
    {"NaNTemperature", [] { return PsySatPressure(kNaN, PSY_PHASE_LIQUID); }, PSY_NON_FINITE_INPUT},
    {"ZeroPressure", [] { return PsySatHumidityRatio(0.0, 25); }, PSY_BAD_PRESSURE},
    {"PressureTooHigh", [] { return PsyMeltingPoint(20000); }, PSY_BAD_PRESSURE},
    {"UnknownPhase", [] { return PsySatPressure(25, 2); }, PSY_UNKNOWN_MODE},
    {"UnknownPhaseOfWater", [] { return PsyWaterEnthalpy(25, -1); }, PSY_UNKNOWN_MODE},
    {"TemperatureBeyondEvaluation", [] { return PsyEnthalpy(101.325, 500, 0.01); }, PSY_TEMPERATURE_DOMAIN},
    {"WetBulbBeyondEvaluation", [] { return PsyHumidityRatioFromWetBulb(101.325, 25, -200); }, PSY_TEMPERATURE_DOMAIN},
    {"HumidityAtMinusEps", [] { return PsyEnthalpy(101.325, 25, -0.621945); }, PSY_VAPOUR_AT_PA},
    {"VapourAtPa", [] { return PsyHumidityRatio(101.325, 101.325); }, PSY_VAPOUR_AT_PA},
    {"SaturationAboveBoiling", [] { return PsySatHumidityRatio(60.0, 90.0); }, PSY_VAPOUR_AT_PA},
    {"WetBulbAboveBoiling", [] { return PsyHumidityRatioFromWetBulb(101.325, 25, 100.5); }, PSY_VAPOUR_AT_PA},
    {"EnthalpyBeyond200C", [] { return PsyDryBulbFromEnthalpy(101.325, 500, 0.0); }, PSY_INCONSISTENT},
    {"EnthalpyWithNegativeHumidity", [] { return PsyDryBulbFromEnthalpy(101.325, 30, -0.001); }, PSY_INCONSISTENT},
    {"NoVolume", [] { return PsyDryBulbFromVolume(101.325, 0.0, 0.01); }, PSY_INCONSISTENT},
};

class CallFailureTest : public testing::TestWithParam<CallCase> {};

TEST_P(CallFailureTest, GivesNaNAndItsStatus)
{
    const CallCase& c = GetParam();
    EXPECT_TRUE(std::isnan(c.call()));
    EXPECT_EQ(PsyStatus(), c.status);
}

INSTANTIATE_TEST_SUITE_P(Engine, CallFailureTest, testing::ValuesIn(kCallCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct UntrustedCase {
    const char* name;
    std::function<double()> call;
    double value;   // NaN: any finite value
};

const UntrustedCase kUntrustedCases[] = {
    // No dew point for dry air, nor one above -100 °C for a trace of water: the record's -100.
    {"DewPointOfDryAir", [] { return PsyDewPoint(101.325, 0.0); }, -100.0},
    {"DewPointBelowMinus100", [] { return PsyDewPoint(101.325, 1e-12); }, -100.0},
    // Evaluated, but beyond the range of the correlations.
    {"SatPressureBelowMinus100", [] { return PsySatPressure(-150.0, PSY_PHASE_ICE); }, kNaN},
    {"EnthalpyAbove200C", [] { return PsyEnthalpy(101.325, 250.0, 0.01); }, kNaN},
};

class CallUntrustedTest : public testing::TestWithParam<UntrustedCase> {};

TEST_P(CallUntrustedTest, GivesTheValueWithStatusOutOfRange)
{
    const UntrustedCase& c = GetParam();
    const double value = c.call();
    EXPECT_EQ(PsyStatus(), PSY_OUT_OF_RANGE);
    if (std::isnan(c.value)) {
        EXPECT_TRUE(std::isfinite(value));
    } else {
        EXPECT_EQ(value, c.value);
    }
}

INSTANTIATE_TEST_SUITE_P(Engine, CallUntrustedTest, testing::ValuesIn(kUntrustedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PropertyCallTest, RaiseNoFloatingPointTrapAndRestoreTheCallersEnvironment)
{
    std::feclearexcept(FE_ALL_EXCEPT);
    feenableexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
    PsyEnthalpy(kNaN, kInf, -kInf);
    PsyDryBulbFromVolume(1e-300, 1e300, 1e300);
    PsyDewPoint(10000, 1e308);
    PsySteamEnthalpy(370);
    PsySatHumidityRatio(1.0, 369.0);
    const int enabled = fegetexcept();
    fedisableexcept(FE_ALL_EXCEPT);
    EXPECT_EQ(enabled, FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
    EXPECT_EQ(std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW), 0);
}

TEST(PropertyCallTest, StatusIsKeptPerThread)
{
    PsySatHumidityRatio(60.0, 90.0);   // no saturated air above boiling
    int other = -1;
    std::thread([&other] {
        PsyEnthalpy(101.325, 25.0, 0.01);
        other = PsyStatus();
    }).join();
    EXPECT_EQ(other, PSY_OK);
    EXPECT_EQ(PsyStatus(), PSY_VAPOUR_AT_PA);
}

}  // namespace
