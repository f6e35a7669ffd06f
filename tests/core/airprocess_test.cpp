// Air processes and their loads against the worked examples of ASHRAE Handbook - Fundamentals (SI),
// ch. 1, and the properties every mixing and coil result must have.
//
// The examples are Example 1 (a state read off Chart 1) and Examples 2 to 5 ("Typical
// Air-Conditioning Processes"): sensible heating, cooling and dehumidifying, adiabatic mixing of
// two streams, steam injection. Each input is the handbook's; each expected figure is the one it
// prints, as the 2021 edition prints it (the 2017 edition carries the same examples), checked within
// half a unit of its last printed digit. The handbook reads its states off Chart 1 and carries
// rounded intermediate figures through its arithmetic; where that, or its ideal-gas equations, put
// a printed figure further from the engine's real-gas value than that, the tolerance is wider and
// the line says by how much and why. The engine agrees with the handbook's own real-gas Table 2
// (saturated air: W_s, v_s, h_s) to its printed digits, which is how most of those gaps are told
// apart from faults here.
//
// Beside the printed figures, each example checks its main results against a hand calculation with
// the handbook's ideal-gas equations, written out below (Hyland-Wexler saturation over water,
// eq. 6; W from pw, eq. 22; h, eq. 32; v, eq. 26; the wet bulb, eq. 33): tighter than the chart
// readings, so that a fault the rounding would hide still shows. The engine puts the enhancement
// factor f (about 1.004) on the saturation pressure and virial terms on h and v. That moves W at
// saturation 0.4 % above the ideal-gas W, v by about 4e-4 and h by up to 0.1 %, so those results
// are compared within 0.5 % at most (1 % where a small difference of two such values is taken),
// and temperatures within 0.1 K.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iomanip>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "core/airprocess.h"
#include "core/checkstate.h"
#include "core/psyengine.h"

namespace {

constexpr double kPa = 101.325;

// --- The hand calculation: the handbook's ideal-gas equations -------------------------------------

// ch. 1, eq. (6): saturation pressure over liquid water, kPa.
double idealPwsKpa(double tC)
{
    const double t = tC + 273.15;
    return 1e-3 * std::exp(-5.8002206e3 / t + 1.3914993 - 4.8640239e-2 * t + 4.1764768e-5 * t * t
                           - 1.4452093e-8 * t * t * t + 6.5459673 * std::log(t));
}
// ch. 1, eq. (22): humidity ratio from the vapour pressure.
double idealW(double pwKpa) { return 0.621945 * pwKpa / (kPa - pwKpa); }
// ch. 1, eq. (32): enthalpy, kJ/kg dry air.
double idealH(double tC, double w) { return 1.006 * tC + w * (2501.0 + 1.86 * tC); }
// ch. 1, eq. (26): specific volume, m³/kg dry air.
double idealV(double tC, double w) { return 0.287042 * (tC + 273.15) * (1.0 + 1.607858 * w) / kPa; }
// ch. 1, eq. (33): W from the dry bulb and the thermodynamic wet bulb (liquid water).
double idealWFromWetBulb(double tC, double wbC)
{
    const double wsStar = idealW(idealPwsKpa(wbC));
    return ((2501.0 - 2.326 * wbC) * wsStar - 1.006 * (tC - wbC)) / (2501.0 + 1.86 * tC - 4.186 * wbC);
}
// The dry bulb of an enthalpy and W: eq. (32) solved for t.
double idealT(double h, double w) { return (h - 2501.0 * w) / (1.006 + 1.86 * w); }
// The wet bulb of (t, W): eq. (33) solved for t* by bisection.
double idealWetBulb(double tC, double w)
{
    double lo = -20.0, hi = tC;
    for (int i = 0; i < 100; ++i) {
        const double mid = 0.5 * (lo + hi);
        (idealWFromWetBulb(tC, mid) < w ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
}

TMoistAirRecord state(double v1, double v2, TStateMode mode)
{
    TMoistAirRecord r{};
    callSetState(r, kPa, v1, v2, mode);
    return r;
}

void expectRelative(double actual, double expected, double tolerance, const char* what)
{
    EXPECT_NEAR(actual, expected, std::abs(expected) * tolerance) << what;
}

// A figure the handbook prints, our value for it, and how close the two must be: half a unit of the
// last printed digit, unless the case says why more.
struct PrintedFigure {
    const char* what;
    double ours;
    double printed;
    double tolerance;
};

void expectPrinted(std::initializer_list<PrintedFigure> figures)
{
    for (const PrintedFigure& f : figures)
        EXPECT_NEAR(f.ours, f.printed, f.tolerance)
            << f.what << ": the handbook prints " << std::setprecision(12) << f.printed;
}

// --- The worked examples ------------------------------------------------------------------------

// Example 1: moist air at 40 °C db, 20 °C wb and 101.325 kPa; its W, h, dew point, rh and v as read
// off Chart 1.
TEST(HandbookExampleTest, MoistAirProperties)
{
    const TMoistAirRecord s = state(40.0, 20.0, TStateMode::DbWb);
    expectPrinted({
        {"W, g/kg", s.wa * 1e3, 6.5, 0.05},
        // Eqs. (32) and (33) give the printed 56.72; the engine's f = 1.004 on the saturation
        // pressure at the wet bulb, which eq. (33) amplifies, puts W 0.05 g/kg and h 0.14 above.
        {"h, kJ/kg", s.ha, 56.7, 0.2},
        {"dew point, °C", s.td, 7.0, 0.5},
        {"rh, %", s.rh * 100.0, 14.0, 0.5},
        {"v, m³/kg", s.v, 0.896, 0.0005},
    });
    const double w = idealWFromWetBulb(40.0, 20.0);
    expectRelative(s.wa, w, 1e-2, "humidity ratio");
    expectRelative(s.ha, idealH(40.0, w), 5e-3, "enthalpy");
    expectRelative(s.v, idealV(40.0, w), 1e-3, "specific volume");
}

// Example 2, sensible heating: air saturated at 2 °C enters a heating coil at 10 m³/s and leaves at
// 40 °C. The heat is m·(h2 − h1).
TEST(HandbookExampleTest, SensibleHeating)
{
    const TMoistAirRecord in = saturatedState(kPa, 2.0);
    const TProcessResult r =
        runProcess({TProcessKind::Sensible, 40.0, 0.0, {TAirflow::Basis::VolumeM3s, 10.0}, {}}, in, in);
    const TMoistAirRecord& out = r.out;
    const TProcessLoads& loads = r.loads;
    expectPrinted({
        {"h1, kJ/kg", in.ha, 13.0, 0.05},
        {"W1, g/kg", in.wa * 1e3, 4.38, 0.005},
        {"v1, m³/kg", in.v, 0.785, 0.0005},   // Table 2's v_s at 2 °C is 0.7845, ours 0.78450
        {"h2, kJ/kg", out.ha, 51.5, 0.05},
        // 10/0.785 with v rounded: 10/0.78450 is 12.747.
        {"dry-air flow, kg/s", loads.massFlowKgs, 12.74, 0.01},
        // 12.74·(51.5 − 13.0): the rounded h give a Δh of 38.5 for 38.55, the rounded v 0.06 % less
        // air; 491.4 kW without the rounding (the ideal-gas equations: 491.0).
        {"heat added, kW", loads.totalKw, 490.0, 2.0},
    });

    const double w = idealW(idealPwsKpa(2.0));
    const double m = 10.0 / idealV(2.0, w);
    const double q = m * (idealH(40.0, w) - idealH(2.0, w));
    expectRelative(loads.massFlowKgs, m, 1e-3, "dry-air mass flow");
    expectRelative(loads.totalKw, q, 2e-3, "heat added");
    EXPECT_EQ(out.wa, in.wa);
    EXPECT_DOUBLE_EQ(loads.sensibleKw, loads.totalKw);   // heating at constant W is all sensible
    EXPECT_EQ(loads.latentKw, 0.0);
    EXPECT_EQ(loads.waterKgs, 0.0);
    EXPECT_DOUBLE_EQ(loads.sensibleHeatRatio, 1.0);
}

// Example 3, cooling and dehumidifying: 30 °C and 50 % at 5 m³/s leave saturated at 10 °C, the
// condensate at 10 °C. The refrigeration load is m·[(h1 − h2) − (W1 − W2)·hw2].
TEST(HandbookExampleTest, CoolingAndDehumidifying)
{
    const TMoistAirRecord in = state(30.0, 0.5, TStateMode::DbRh);
    const TProcessResult r =
        runProcess({TProcessKind::CoilByLeaving, 10.0, 1.0, {TAirflow::Basis::VolumeM3s, 5.0}, {}}, in, in);
    ASSERT_TRUE(r.hasApparatus);
    EXPECT_NEAR(r.apparatus.adp.db, 10.0, 1e-9);   // the leaving state is its own apparatus dew point
    EXPECT_NEAR(r.apparatus.bypassFactor, 0.0, 1e-9);
    const TMoistAirRecord& out = r.out;
    const TProcessLoads& loads = r.loads;
    expectPrinted({
        // The engine's rh puts f = 1.0044 on the saturation pressure: W 0.06 g/kg and h 0.14 kJ/kg
        // above eqs. (22) and (32)'s 13.31 and 64.21; 0.07 g/kg and 0.06 kJ/kg above the readings.
        {"h1, kJ/kg", in.ha, 64.3, 0.1},
        {"W1, g/kg", in.wa * 1e3, 13.3, 0.1},
        {"v1, m³/kg", in.v, 0.877, 0.0005},
        // A chart reading: Table 2 gives h_s = 29.354 at 10 °C, ours 29.353 (eq. 32: 29.28).
        {"h2, kJ/kg", out.ha, 29.5, 0.2},
        {"W2, g/kg", out.wa * 1e3, 7.66, 0.005},
        // Table 3's IAPWS value; the 4.186·t of eq. (33) is 0.16 kJ/kg under it, 0.005 kW here.
        {"hw2, kJ/kg", liquidWaterEnthalpyKjKg(r.apparatus.adp.db), 42.02, 0.2},
        {"dry-air flow, kg/s", loads.massFlowKgs, 5.70, 0.005},
        // From the chart-read h: their Δh of 34.8 is 0.2 kJ/kg under ours (35.00), 1.2 kW.
        {"refrigeration, kW", -loads.apparatusKw, 197.0, 1.5},
    });

    const double w1 = idealW(0.5 * idealPwsKpa(30.0)), w2 = idealW(idealPwsKpa(10.0));
    const double m = 5.0 / idealV(30.0, w1);
    const double q = m * ((idealH(30.0, w1) - idealH(10.0, w2)) - (w1 - w2) * 4.186 * 10.0);   // ~198 kW
    expectRelative(loads.massFlowKgs, m, 5e-3, "dry-air mass flow");
    expectRelative(-loads.apparatusKw, q, 1e-2, "refrigeration load");
    expectRelative(-loads.waterKgs, m * (w1 - w2), 1e-2, "condensate");
    EXPECT_GT(loads.sensibleHeatRatio, 0.5);
    EXPECT_LT(loads.sensibleHeatRatio, 1.0);
}

// Example 4, adiabatic mixing: 2 m³/s of outdoor air at 4 °C db and 2 °C wb with 6.25 m³/s of
// recirculated air at 25 °C and 50 %: the mixture's dry bulb and wet bulb.
TEST(HandbookExampleTest, AdiabaticMixing)
{
    const TMoistAirRecord outdoor = state(4.0, 2.0, TStateMode::DbWb);
    const TMoistAirRecord ret = state(25.0, 0.5, TStateMode::DbRh);
    const TProcessResult r = runProcess({TProcessKind::Mixing, 0.0, 0.0, {TAirflow::Basis::VolumeM3s, 2.0},
                                         {TAirflow::Basis::VolumeM3s, 6.25}},
                                        outdoor, ret);
    const double m1 = dryAirMassFlowKgs(outdoor, 2.0), m2 = dryAirMassFlowKgs(ret, 6.25);
    const TMoistAirRecord& mix = r.out;
    EXPECT_DOUBLE_EQ(r.loads.massFlowKgs, m1 + m2);
    expectPrinted({
        {"v1, m³/kg", outdoor.v, 0.789, 0.0005},
        {"v2, m³/kg", ret.v, 0.858, 0.0005},
        {"outdoor dry air, kg/s", m1, 2.535, 0.001},   // 2/0.789 with v rounded: 2/0.78921 is 2.5342
        {"recirculated dry air, kg/s", m2, 7.284, 0.003},   // 6.25/0.858 for 6.25/0.85780: 7.2861
        {"segment 1-3 over line 1-2", m2 / (m1 + m2), 0.742, 0.0005},
        // Located with a ruler on the chart: the balances give 19.63, with the ideal-gas equations too.
        {"mixed dry bulb, °C", mix.db, 19.5, 0.2},
        {"mixed wet bulb, °C", mix.wb, 14.6, 0.05},
    });

    const double w1 = idealWFromWetBulb(4.0, 2.0), w2 = idealW(0.5 * idealPwsKpa(25.0));
    const double hm1 = 2.0 / idealV(4.0, w1), hm2 = 6.25 / idealV(25.0, w2);
    const double w3 = (hm1 * w1 + hm2 * w2) / (hm1 + hm2);
    const double h3 = (hm1 * idealH(4.0, w1) + hm2 * idealH(25.0, w2)) / (hm1 + hm2);
    expectRelative(m1, hm1, 5e-3, "outdoor dry-air flow");
    expectRelative(m2, hm2, 5e-3, "return dry-air flow");
    expectRelative(mix.wa, w3, 1e-2, "mixed humidity ratio");
    EXPECT_NEAR(mix.db, idealT(h3, w3), 0.1);
    EXPECT_NEAR(mix.wb, idealWetBulb(idealT(h3, w3), w3), 0.1);
}

// Example 5, water injected as steam: air at 20 °C db and 8 °C wb brought to a dew point of 13 °C
// with saturated steam at 110 °C, 2 kg/s of dry air: the leaving dry bulb and the steam flow.
TEST(HandbookExampleTest, SteamHumidification)
{
    const TMoistAirRecord in = state(20.0, 8.0, TStateMode::DbWb);
    const double w2 = saturatedState(kPa, 13.0).wa;
    const TProcessResult r =
        runProcess({TProcessKind::Steam, w2, 110.0, {TAirflow::Basis::DryAirKgs, 2.0}, {}}, in, in);
    const TMoistAirRecord& out = r.out;
    const TProcessLoads& loads = r.loads;
    EXPECT_NEAR(out.td, 13.0, 1e-6);
    EXPECT_NEAR(loads.apparatusKw, 0.0, 1e-9);   // the steam brings all the heat
    expectPrinted({
        // Table 3's IAPWS value; the second-virial vapour of the engine is 0.66 kJ/kg above it.
        {"hg at 110 °C, kJ/kg", saturatedSteamEnthalpyKjKg(110.0), 2691.07, 0.7},
        {"leaving dry bulb, °C", out.db, 21.0, 0.5},
        {"W1", in.wa, 0.0018, 0.00005},
        // A chart reading: Table 2 gives W_s = 0.0093720 at 13 °C, ours 0.009371 (eq. 22: 0.00933).
        {"W2", out.wa, 0.0093, 0.0001},
        // 2000·(0.0093 − 0.0018) from the chart-read W; 15.14 with Table 2's W_s, 15.11 in ideal gas.
        {"steam flow, g/s", loads.waterKgs * 1e3, 15.0, 0.2},
    });

    // The hand calculation takes the steam's enthalpy from Table 3, as the handbook does.
    const double w1 = idealWFromWetBulb(20.0, 8.0), iw2 = idealW(idealPwsKpa(13.0));
    const double h2 = idealH(20.0, w1) + (iw2 - w1) * 2691.07;
    EXPECT_NEAR(out.db, idealT(h2, iw2), 0.1);
    expectRelative(loads.waterKgs, 2.0 * (iw2 - w1), 1e-2, "steam flow");
}

// Evaporative humidification, the outdoor air of the summer design case (35 °C db, 24 °C wb) at 80 %
// saturation effectiveness: the dry bulb falls by 80 % of the wet-bulb depression along the wet-bulb
// line. The handbook has no printed example of this; the expectation is eq. (33) at both ends.
TEST(HandbookExampleTest, EvaporativeHumidification)
{
    const TMoistAirRecord in = state(35.0, 24.0, TStateMode::DbWb);
    const TMoistAirRecord out = evaporativeByEffectiveness(in, 0.8);
    const TProcessLoads loads = processLoads(in, out, 1.0, liquidWaterEnthalpyKjKg(in.wb));

    const double t2 = 35.0 - 0.8 * (35.0 - 24.0);
    EXPECT_NEAR(out.db, t2, 1e-9);
    EXPECT_EQ(out.wb, in.wb);
    expectRelative(out.wa, idealWFromWetBulb(t2, 24.0), 5e-3, "leaving humidity ratio");
    expectRelative(loads.waterKgs, idealWFromWetBulb(t2, 24.0) - idealWFromWetBulb(35.0, 24.0), 1e-2, "water");
    // Adiabatic: the air's enthalpy gain is exactly the water's enthalpy at the wet bulb.
    EXPECT_NEAR(loads.apparatusKw, 0.0, 1e-9);
    EXPECT_LT(loads.sensibleKw, 0.0);
    EXPECT_GT(loads.latentKw, 0.0);
}

TEST(EvaporativeTest, ToRelativeHumidityKeepsTheWetBulb)
{
    const TMoistAirRecord in = state(35.0, 24.0, TStateMode::DbWb);
    const TMoistAirRecord out = evaporativeToRh(in, 0.9);
    EXPECT_NEAR(out.rh, 0.9, 1e-12);
    EXPECT_EQ(out.wb, in.wb);
    EXPECT_NEAR(evaporativeToRh(in, 1.0).db, in.wb, 1e-9);
    EXPECT_THROW(evaporativeToRh(in, in.rh - 0.05), EProcessError);
    EXPECT_THROW(evaporativeToRh(in, 1.05), EProcessError);
    EXPECT_THROW(evaporativeByEffectiveness(in, 1.2), EProcessError);
}

// Steam tables (IAPWS-95) at saturation, kJ/kg. The second-virial vapour drifts high as the
// saturation pressure rises: 0.7 kJ/kg at 110 °C, 3.7 at 150 °C (0.13 %).
TEST(SteamEnthalpyTest, MatchesTheSteamTables)
{
    const struct { double t, hg, tolerance; } rows[] = {
        {100.0, 2675.6, 0.7}, {110.0, 2691.1, 0.7}, {120.0, 2706.0, 1.1}, {150.0, 2746.0, 3.8}};
    for (const auto& r : rows)
        EXPECT_NEAR(saturatedSteamEnthalpyKjKg(r.t), r.hg, r.tolerance) << r.t << " °C";
}

TEST(SteamHumidifyTest, RefusesDryingAndFog)
{
    const TMoistAirRecord in = state(20.0, 0.3, TStateMode::DbRh);
    EXPECT_THROW(steamHumidify(in, in.wa - 1e-3, 110.0), EProcessError);
    try {
        steamHumidify(in, 0.05, 110.0);
        FAIL() << "50 g/kg at about 20 °C is fog";
    } catch (const EProcessError& e) {
        EXPECT_STREQ(e.what(), "The result lies beyond saturation: the air would fog");
    }
}

// --- Mixing --------------------------------------------------------------------------------------

struct MixCase {
    const char* name;
    double db1, rh1, m1, db2, rh2, m2;
};
const MixCase kMixCases[] = {
    {"SummerOutdoorAndReturn", 35.0, 0.41, 0.3, 24.0, 0.5, 0.7},
    {"WinterOutdoorAndReturn", -10.0, 0.8, 1.2, 22.0, 0.4, 3.4},
    {"TinyShareOfB", 30.0, 0.6, 1.0, 15.0, 0.9, 1e-9},
    {"HotAndHumid", 60.0, 0.7, 2.0, 10.0, 0.2, 0.5},
};

class MixingTest : public testing::TestWithParam<MixCase> {};

TEST_P(MixingTest, GivesTheMassWeightedMeans)
{
    const MixCase& c = GetParam();
    const TMoistAirRecord a = state(c.db1, c.rh1, TStateMode::DbRh), b = state(c.db2, c.rh2, TStateMode::DbRh);
    const TMoistAirRecord mix = mixStreams(a, c.m1, b, c.m2);
    const double w = (c.m1 * a.wa + c.m2 * b.wa) / (c.m1 + c.m2);
    const double h = (c.m1 * a.ha + c.m2 * b.ha) / (c.m1 + c.m2);
    EXPECT_NEAR(mix.wa, w, 1e-12 * std::abs(w));
    EXPECT_NEAR(mix.ha, h, 1e-12 * std::max(1.0, std::abs(h)));
    EXPECT_EQ(checkState(mix), "");
}

TEST_P(MixingTest, WithItselfGivesTheSameState)
{
    const MixCase& c = GetParam();
    const TMoistAirRecord a = state(c.db1, c.rh1, TStateMode::DbRh);
    const TMoistAirRecord mix = mixStreams(a, c.m1, a, c.m2);
    EXPECT_EQ(mix.wa, a.wa);
    EXPECT_EQ(mix.ha, a.ha);
    EXPECT_NEAR(mix.db, a.db, 1e-9);
    EXPECT_NEAR(mix.rh, a.rh, 1e-9);
    EXPECT_NEAR(mix.wb, a.wb, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Core, MixingTest, testing::ValuesIn(kMixCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MixingTest, ByVolumeUsesEachStreamsDensity)
{
    const TMoistAirRecord cold = state(-10.0, 0.8, TStateMode::DbRh), warm = state(30.0, 0.5, TStateMode::DbRh);
    const double mCold = dryAirMassFlowKgs(cold, 1.0), mWarm = dryAirMassFlowKgs(warm, 1.0);
    EXPECT_NEAR(mCold, 1.0 / cold.v, 1e-12);   // V·ρ/(1 + W) is V over the specific volume
    EXPECT_GT(mCold, mWarm);                   // a cubic metre of cold air holds more of it
    const TMoistAirRecord mix = mixStreams(cold, mCold, warm, mWarm);
    // Equal volumes, but the cold stream carries more dry air: the mixture lies below the 10 °C
    // a mean by volume would give.
    EXPECT_LT(mix.db, 0.5 * (cold.db + warm.db) - 1.0);
    EXPECT_GT(mix.db, cold.db);
}

TEST(MixingTest, RefusesStreamsItCannotMix)
{
    const TMoistAirRecord a = state(20.0, 0.5, TStateMode::DbRh);
    TMoistAirRecord b{};
    callSetState(b, 90.0, 20.0, 0.5, TStateMode::DbRh);
    EXPECT_THROW(mixStreams(a, 1.0, b, 1.0), EProcessError);
    EXPECT_THROW(mixStreams(a, 0.0, a, 1.0), EProcessError);
    EXPECT_THROW(mixStreams(a, 1.0, a, -1.0), EProcessError);
}

// --- The coil ------------------------------------------------------------------------------------

struct CoilCase {
    const char* name;
    double db, rh;   // entering
    double adp, bf;
    bool dry;        // the ADP lies at or above the entering dew point
};
const CoilCase kCoilCases[] = {
    {"SummerMix", 27.3, 0.49, 10.5, 0.12, false},
    {"HumidOutdoor", 35.0, 0.6, 12.0, 0.2, false},
    {"NoBypass", 28.0, 0.5, 9.0, 0.0, false},
    {"AllBypass", 28.0, 0.5, 9.0, 1.0, false},
    {"ColdCoil", 24.0, 0.5, 2.0, 0.05, false},
    {"DryEnteringAir", 30.0, 0.1, 5.0, 0.3, true},   // dew point -4.4 °C
    {"DryCoilAtTwelve", 30.0, 0.2, 12.0, 0.2, true},  // dew point 4.6 °C; the wet model added 2.8 g/kg
};

class CoilTest : public testing::TestWithParam<CoilCase> {};

TEST_P(CoilTest, LeavingStateFollowsTheBypassFactorModel)
{
    const CoilCase& c = GetParam();
    const TMoistAirRecord a = state(c.db, c.rh, TStateMode::DbRh);
    const TMoistAirRecord adp = saturatedState(kPa, c.adp);
    const TMoistAirRecord out = coilLeaving(a, c.adp, c.bf);
    EXPECT_EQ(coilAtApparatus(a, c.adp, c.bf).dry, c.dry);
    if (c.dry) {
        // Nothing condenses on a surface above the dew point: W stays, the dry bulb approaches the
        // ADP's by the bypass factor.
        EXPECT_EQ(out.wa, a.wa);
        EXPECT_NEAR(out.db, c.adp + c.bf * (c.db - c.adp), 1e-12 * c.db);
        return;
    }
    // Its h and W are those of ADP + BF·(A − ADP), to round-off.
    EXPECT_NEAR(out.ha, adp.ha + c.bf * (a.ha - adp.ha), 1e-12 * std::abs(a.ha));
    EXPECT_NEAR(out.wa, adp.wa + c.bf * (a.wa - adp.wa), 1e-12 * a.wa);
    // On the line: the cross product of (out − ADP) and (A − ADP), W on h's scale, vanishes.
    const double cross = (out.ha - adp.ha) * (a.wa - adp.wa) * 2501.0 - (out.wa - adp.wa) * 2501.0 * (a.ha - adp.ha);
    EXPECT_NEAR(cross, 0.0, 1e-9 * (a.ha - adp.ha) * (a.ha - adp.ha));
}

TEST_P(CoilTest, ApparatusDewPointRoundTrips)
{
    const CoilCase& c = GetParam();
    const TMoistAirRecord a = state(c.db, c.rh, TStateMode::DbRh);
    if (c.bf == 1.0) {   // all air bypassed: the leaving state is the entering one, no line
        EXPECT_THROW(coilApparatus(a, coilLeaving(a, c.adp, c.bf)), EProcessError);
        return;
    }
    const TMoistAirRecord leaving = coilLeaving(a, c.adp, c.bf);
    const TCoilApparatus coil = coilApparatus(a, leaving);
    EXPECT_EQ(coil.dry, c.dry);
    EXPECT_NEAR(coil.adp.rh, 1.0, 1e-12);
    if (c.dry) {
        // A dry coil's leaving state fixes no ADP of its own: any surface from the dew point up to
        // it would do. The answer is the dew point, with the bypass factor that gives it back.
        EXPECT_NEAR(coil.adp.db, a.td, 1e-9);
        EXPECT_NEAR(coilLeaving(a, coil).db, leaving.db, 1e-9);
        return;
    }
    EXPECT_NEAR(coil.adp.db, c.adp, 1e-8);
    EXPECT_NEAR(coil.bypassFactor, c.bf, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Core, CoilTest, testing::ValuesIn(kCoilCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CoilTest, LeavingDryBulbAndRhGiveTheApparatusDewPoint)
{
    // The summer case: a mix at about 27 °C cooled to 13 °C and 90 %.
    const TMoistAirRecord a = state(27.3, 0.49, TStateMode::DbRh);
    const TMoistAirRecord leaving = state(13.0, 0.9, TStateMode::DbRh);
    const TCoilApparatus coil = coilApparatus(a, leaving);
    EXPECT_LT(coil.adp.db, leaving.td);
    EXPECT_GT(coil.bypassFactor, 0.0);
    EXPECT_LT(coil.bypassFactor, 1.0);
    const TMoistAirRecord back = coilLeaving(a, coil.adp.db, coil.bypassFactor);
    EXPECT_NEAR(back.db, leaving.db, 1e-7);
    EXPECT_NEAR(back.wa, leaving.wa, 1e-12);
}

TEST(CoilTest, SaysWhenTheLineNeverMeetsSaturation)
{
    // Cooled and dried so steeply that the extended line runs to dry air above the curve.
    const TMoistAirRecord a = state(30.0, 0.5, TStateMode::DbRh);
    const TMoistAirRecord steep = state(29.0, 0.05, TStateMode::DbRh);
    try {
        coilApparatus(a, steep);
        FAIL() << "found an apparatus dew point";
    } catch (const EProcessError& e) {
        EXPECT_STREQ(e.what(), "The coil line never meets the saturation curve");
    }
    EXPECT_THROW(coilApparatus(a, a), EProcessError);
    EXPECT_THROW(coilLeaving(a, 10.0, 1.5), EProcessError);
    EXPECT_THROW(coilLeaving(a, 31.0, 0.1), EProcessError);
}

}  // namespace

namespace {

// The classic summer case: outdoor 35 °C / 24 °C wb, return 24 °C / 50 %, 30 % outdoor air by mass,
// the mix cooled to 13 °C and 90 %, 10,000 m³/h of mixed air. Each step as a setup gives what the
// functions give directly.
TEST(RunProcessTest, SummerCaseThroughSetups)
{
    const TMoistAirRecord outdoor = state(35.0, 24.0, TStateMode::DbWb);
    const TMoistAirRecord ret = state(24.0, 0.5, TStateMode::DbRh);
    TProcessSetup mixing{TProcessKind::Mixing, 0.0, 0.0, {TAirflow::Basis::DryAirKgs, 0.3}, {TAirflow::Basis::DryAirKgs, 0.7}};
    const TProcessResult mix = runProcess(mixing, outdoor, ret);
    EXPECT_EQ(mix.out.wa, mixStreams(outdoor, 0.3, ret, 0.7).wa);
    EXPECT_DOUBLE_EQ(mix.loads.massFlowKgs, 1.0);
    EXPECT_EQ(mix.loads.totalKw, 0.0);

    TProcessSetup coil{TProcessKind::CoilByLeaving, 13.0, 0.9, {TAirflow::Basis::VolumeM3s, 10000.0 / 3600.0}, {}};
    const TProcessResult cooled = runProcess(coil, mix.out, mix.out);
    ASSERT_TRUE(cooled.hasApparatus);
    EXPECT_NEAR(cooled.out.db, 13.0, 1e-9);
    const double m = dryAirMassFlowKgs(mix.out, 10000.0 / 3600.0);
    EXPECT_DOUBLE_EQ(cooled.loads.massFlowKgs, m);
    EXPECT_DOUBLE_EQ(cooled.loads.totalKw, m * (cooled.out.ha - mix.out.ha));
    EXPECT_NEAR(cooled.loads.apparatusKw,
                cooled.loads.totalKw - cooled.loads.waterKgs * 4.186 * cooled.apparatus.adp.db, 1e-9);
    EXPECT_LT(cooled.loads.totalKw, 0.0);
    EXPECT_LT(cooled.loads.waterKgs, 0.0);

    TProcessSetup byAdp{TProcessKind::CoilByApparatus, cooled.apparatus.adp.db, cooled.apparatus.bypassFactor,
                        coil.flowA, {}};
    EXPECT_NEAR(runProcess(byAdp, mix.out, mix.out).out.db, 13.0, 1e-7);
}

}  // namespace

namespace {

// --- Every kind of process: its balances close, or it is refused with its reason ------------------
//
// Per kg of dry air in steady flow (ASHRAE 2017 ch. 1, "Typical Air-Conditioning Processes"):
//   dry air   m is the same in and out (mixing: m3 = m1 + m2),
//   water     m·(W2 − W1) = the water load (added > 0, condensate < 0),
//   energy    m·(h2 − h1) = apparatus heat + water load × the water's enthalpy.
// The water's enthalpy is worked out here from what the water is, not read from the code: the
// condensate at the ADP, the spray water at the entering wet bulb, each as ice below 0 °C (no case
// lies within 0.1 K of the melting point, 0.0027 °C), the steam at its temperature. The liquid and
// ice enthalpies are those the engine's wet-bulb balance uses (behind ASHRAE 2017 eqs. 33 and 35).

double expectedWaterEnthalpy(double tC)
{
    return tC < 0.0 ? -333.4 + 2.1 * tC : 4.186 * tC;
}

// Which water the process moves, and so what its enthalpy is.
enum class Water {
    None,         // W stays: no water load, no latent load, the apparatus is the total
    Condensate,   // removed, at the apparatus dew point
    Wick,         // added by evaporation, at the entering wet bulb: adiabatic, no apparatus heat
    Steam,        // added as saturated steam at Value2: adiabatic too
};

struct Entering {
    double v1, v2;
    TStateMode mode;
};

struct ProcessCase {
    const char* name;
    TProcessSetup setup;
    Entering a;
    Entering b;          // mixing only
    Water water;
    bool shr;            // whether a sensible heat ratio means something here
    const char* error;   // the refusal; nullptr: the process runs
};

constexpr TAirflow kOneM3s{TAirflow::Basis::VolumeM3s, 1.0};
constexpr TAirflow kTenThousandM3h{TAirflow::Basis::VolumeM3s, 10000.0 / 3600.0};
constexpr Entering kNone{0.0, 0.0, TStateMode::DbRh};
constexpr Entering kWarmHumid{30.0, 0.6, TStateMode::DbRh};   // dew point 21.4 °C
constexpr Entering kWarmDry{30.0, 0.2, TStateMode::DbRh};     // dew point 4.6 °C, W 5.28 g/kg
constexpr Entering kSummer{30.0, 0.5, TStateMode::DbRh};
constexpr Entering kOutdoor{35.0, 24.0, TStateMode::DbWb};
constexpr Entering kFrosty{-5.0, -7.3, TStateMode::DbWb};     // the wet bulb on an ice wick

using K = TProcessKind;
const ProcessCase kProcessCases[] = {
    {"SensibleHeating", {K::Sensible, 40.0, 0.0, {TAirflow::Basis::VolumeM3s, 10.0}, {}}, {2.0, 1.0, TStateMode::DbRh}, kNone, Water::None, true, nullptr},
    {"SensibleCooling", {K::Sensible, 25.0, 0.0, kOneM3s, {}}, kWarmHumid, kNone, Water::None, true, nullptr},
    {"SensibleToItself", {K::Sensible, 30.0, 0.0, kOneM3s, {}}, kWarmHumid, kNone, Water::None, false, nullptr},
    {"SensibleCoolingIntoFog", {K::Sensible, 15.0, 0.0, kOneM3s, {}}, kWarmHumid, kNone, Water::None, false,
     "The leaving dry bulb 15.0 °C lies below the dew point 21.4 °C: the air would condense; use a cooling coil"},
    // The dew point is 21.392 °C: as many decimals as tell the two apart.
    {"SensibleJustBelowTheDewPoint", {K::Sensible, 21.39, 0.0, kOneM3s, {}}, kWarmHumid, kNone, Water::None, false,
     "The leaving dry bulb 21.390 °C lies below the dew point 21.392 °C: the air would condense; use a cooling coil"},
    {"SensibleAboveTheWindow", {K::Sensible, 120.0, 0.0, kOneM3s, {}}, kWarmHumid, kNone, Water::None, false,
     "The result's dry bulb 120.0 °C lies outside -60 to 99 °C"},
    {"SensibleBackwardsAirflow", {K::Sensible, 35.0, 0.0, {TAirflow::Basis::VolumeM3s, -1.0}, {}}, kWarmHumid, kNone,
     Water::None, false, "The airflow must be above zero"},

    {"WetCoil", {K::CoilByApparatus, 10.0, 0.1, {TAirflow::Basis::VolumeM3s, 5.0}, {}}, kSummer, kNone, Water::Condensate, true, nullptr},
    {"DryCoil", {K::CoilByApparatus, 12.0, 0.2, kTenThousandM3h, {}}, kWarmDry, kNone, Water::None, true, nullptr},
    {"FrostingCoil", {K::CoilByApparatus, -8.0, 0.15, kOneM3s, {}}, {10.0, 0.5, TStateMode::DbRh}, kNone, Water::Condensate, true, nullptr},
    {"CoilLineThroughFog", {K::CoilByApparatus, 2.0, 0.5, kOneM3s, {}}, {30.0, 0.95, TStateMode::DbRh}, kNone,
     Water::None, false, "The result lies beyond saturation: the air would fog"},
    {"CoilBypassAboveOne", {K::CoilByApparatus, 10.0, 1.5, kOneM3s, {}}, kSummer, kNone, Water::None, false,
     "The bypass factor lies outside 0 to 1"},
    {"CoilAdpAboveTheAir", {K::CoilByApparatus, 31.0, 0.1, kOneM3s, {}}, kSummer, kNone, Water::None, false,
     "The apparatus dew point must lie below the entering dry bulb"},
    {"CoilWithoutAir", {K::CoilByApparatus, 10.0, 0.1, {TAirflow::Basis::DryAirKgs, 0.0}, {}}, kSummer, kNone,
     Water::None, false, "The airflow must be above zero"},
    {"CoilToSaturation", {K::CoilByLeaving, 10.0, 1.0, {TAirflow::Basis::VolumeM3s, 5.0}, {}}, kSummer, kNone, Water::Condensate, true, nullptr},
    {"CoilToLeavingState", {K::CoilByLeaving, 13.0, 0.9, kTenThousandM3h, {}}, {27.3, 0.49, TStateMode::DbRh}, kNone,
     Water::Condensate, true, nullptr},
    {"CoilToWetterAir", {K::CoilByLeaving, 13.0, 0.95, kTenThousandM3h, {}}, kWarmDry, kNone, Water::None, false,
     "A cooling coil cannot add water: the leaving humidity ratio 8.90 g/kg lies above the entering 5.28 g/kg"},
    {"CoilToWarmerAir", {K::CoilByLeaving, 28.0, 0.3, kOneM3s, {}}, {25.0, 0.5, TStateMode::DbRh}, kNone, Water::None,
     false, "A cooling coil cannot warm the air: the leaving dry bulb 28.0 °C lies above the entering 25.0 °C"},
    {"CoilToOversaturated", {K::CoilByLeaving, 10.0, 1.2, kOneM3s, {}}, kSummer, kNone, Water::None, false,
     "The leaving relative humidity lies outside 0 to 100 %"},
    {"CoilLineMissesSaturation", {K::CoilByLeaving, 29.0, 0.05, kOneM3s, {}}, kSummer, kNone, Water::None, false,
     "The coil line never meets the saturation curve"},

    {"MixingByMass", {K::Mixing, 0.0, 0.0, {TAirflow::Basis::DryAirKgs, 0.3}, {TAirflow::Basis::DryAirKgs, 0.7}},
     kOutdoor, {24.0, 0.5, TStateMode::DbRh}, Water::None, false, nullptr},
    {"MixingByVolume", {K::Mixing, 0.0, 0.0, {TAirflow::Basis::VolumeM3s, 2.0}, {TAirflow::Basis::VolumeM3s, 6.25}},
     {4.0, 2.0, TStateMode::DbWb}, {25.0, 0.5, TStateMode::DbRh}, Water::None, false, nullptr},
    {"MixingSaturatedStreams", {K::Mixing, 0.0, 0.0, kOneM3s, kOneM3s}, {5.0, 1.0, TStateMode::DbRh},
     {35.0, 1.0, TStateMode::DbRh}, Water::None, false, "The result lies beyond saturation: the air would fog"},
    {"MixingWithoutSecondAir", {K::Mixing, 0.0, 0.0, kOneM3s, {TAirflow::Basis::VolumeM3s, 0.0}}, kSummer, kSummer,
     Water::None, false, "The second airflow must be above zero"},

    // Evaporative cooling: sensible heat turned latent, so no SHR.
    {"EvaporativeToRh", {K::EvaporativeToRh, 0.9, 0.0, kOneM3s, {}}, kOutdoor, kNone, Water::Wick, false, nullptr},
    {"EvaporativeOnIce", {K::EvaporativeToRh, 0.9, 0.0, kTenThousandM3h, {}}, kFrosty, kNone, Water::Wick, false, nullptr},
    {"EvaporativeByEffectiveness", {K::EvaporativeByEffectiveness, 0.8, 0.0, kOneM3s, {}}, kOutdoor, kNone, Water::Wick, false, nullptr},
    {"EvaporativeOnIceByEffectiveness", {K::EvaporativeByEffectiveness, 0.5, 0.0, kOneM3s, {}}, kFrosty, kNone, Water::Wick, false, nullptr},
    {"EvaporativeDrying", {K::EvaporativeToRh, 0.2, 0.0, kOneM3s, {}}, {25.0, 0.5, TStateMode::DbRh}, kNone, Water::None,
     false, "An evaporative humidifier reaches a relative humidity from the entering one to 100 %"},

    {"Steam", {K::Steam, 0.009371, 110.0, {TAirflow::Basis::DryAirKgs, 2.0}, {}}, {20.0, 8.0, TStateMode::DbWb}, kNone,
     Water::Steam, true, nullptr},
    {"SteamIntoFog", {K::Steam, 0.05, 110.0, kOneM3s, {}}, {20.0, 0.3, TStateMode::DbRh}, kNone, Water::None, false,
     "The result lies beyond saturation: the air would fog"},
};

// A failing case names itself rather than dumping its bytes.
void PrintTo(const ProcessCase& c, std::ostream* os)
{
    *os << c.name;
}

class ProcessBalanceTest : public testing::TestWithParam<ProcessCase> {};

TEST_P(ProcessBalanceTest, ClosesItsBalancesOrSaysWhy)
{
    const ProcessCase& c = GetParam();
    const TMoistAirRecord a = state(c.a.v1, c.a.v2, c.a.mode);
    const TMoistAirRecord b = c.setup.kind == K::Mixing ? state(c.b.v1, c.b.v2, c.b.mode) : a;
    if (c.error) {
        try {
            runProcess(c.setup, a, b);
            ADD_FAILURE() << "ran; expected the refusal: " << c.error;
        } catch (const EProcessError& e) {
            EXPECT_STREQ(e.what(), c.error);
        }
        return;
    }
    const TProcessResult r = runProcess(c.setup, a, b);
    const TMoistAirRecord& out = r.out;
    const TProcessLoads& l = r.loads;

    // Never a state beyond saturation or outside the window.
    EXPECT_LE(out.rh, 1.0 + 1e-9);
    EXPECT_GE(out.db, -60.0);
    EXPECT_LE(out.db, 99.0);
    for (double load : {l.sensibleKw, l.latentKw, l.totalKw, l.apparatusKw, l.waterKgs})
        EXPECT_FALSE(load == 0.0 && std::signbit(load)) << "a load of -0";
    EXPECT_EQ(std::isfinite(l.sensibleHeatRatio), c.shr) << "SHR " << l.sensibleHeatRatio;

    // The dry-air flow by the volume over the specific volume, another route than the code's.
    const auto massOf = [](const TAirflow& f, const TMoistAirRecord& at) {
        return f.basis == TAirflow::Basis::DryAirKgs ? f.value : f.value / at.v;
    };
    const double m = massOf(c.setup.flowA, a);
    const double hScale = std::max({1.0, std::abs(a.ha), std::abs(b.ha), std::abs(out.ha)});
    if (c.setup.kind == K::Mixing) {
        const double mb = massOf(c.setup.flowB, b), m3 = l.massFlowKgs;
        EXPECT_NEAR(m3, m + mb, 1e-12 * m3);
        EXPECT_NEAR(m3 * out.wa, m * a.wa + mb * b.wa, 1e-12 * m3 * out.wa);
        EXPECT_NEAR(m3 * out.ha, m * a.ha + mb * b.ha, 1e-12 * m3 * hScale);
        EXPECT_EQ(l.totalKw, 0.0);
        EXPECT_EQ(l.waterKgs, 0.0);
        return;
    }
    EXPECT_NEAR(l.massFlowKgs, m, 1e-12 * m);
    EXPECT_NEAR(l.waterKgs, m * (out.wa - a.wa), 1e-12 * m * std::max(a.wa, out.wa));
    EXPECT_NEAR(l.sensibleKw + l.latentKw, l.totalKw, 1e-12 * m * hScale);
    double hw = 0.0;
    switch (c.water) {
    case Water::None:
        EXPECT_EQ(out.wa, a.wa);
        EXPECT_EQ(l.waterKgs, 0.0);
        EXPECT_EQ(l.latentKw, 0.0);
        break;
    case Water::Condensate:
        ASSERT_TRUE(r.hasApparatus);
        EXPECT_LT(l.waterKgs, 0.0);
        EXPECT_LT(r.apparatus.adp.db, a.td);
        hw = expectedWaterEnthalpy(r.apparatus.adp.db);
        break;
    case Water::Wick:
        EXPECT_GT(l.waterKgs, 0.0);
        hw = expectedWaterEnthalpy(a.wb);
        break;
    case Water::Steam:
        EXPECT_GT(l.waterKgs, 0.0);
        hw = saturatedSteamEnthalpyKjKg(c.setup.value2);   // against the steam tables below
        break;
    }
    EXPECT_NEAR(m * (out.ha - a.ha), l.apparatusKw + l.waterKgs * hw, 1e-9 * m * hScale);
    if (c.water == Water::Wick || c.water == Water::Steam) {   // adiabatic: the water brings all the heat
        EXPECT_NEAR(l.apparatusKw, 0.0, 1e-9 * m * hScale);
    }
}

INSTANTIATE_TEST_SUITE_P(Core, ProcessBalanceTest, testing::ValuesIn(kProcessCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
