// Random states over the whole domain of the interface (1 to 10,000 kPa, -100 to 200 °C, humid and
// nearly dry, below and above the boiling point), each solved back from every mode's pair: a state
// reported as computed (status 0) must be the state its dry bulb and wet bulb give.
#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "engine/zervo43.h"

namespace {

using Field = double TMoistAirRecord::*;

struct Pair {
    int mode;
    Field first, second;
};

const Pair kPairs[] = {
    {0, &TMoistAirRecord::db, &TMoistAirRecord::wb},   {1, &TMoistAirRecord::db, &TMoistAirRecord::ha},
    {2, &TMoistAirRecord::db, &TMoistAirRecord::wa},   {3, &TMoistAirRecord::db, &TMoistAirRecord::rh},
    {4, &TMoistAirRecord::db, &TMoistAirRecord::td},   {5, &TMoistAirRecord::db, &TMoistAirRecord::pv},
    {7, &TMoistAirRecord::db, &TMoistAirRecord::ro},   {8, &TMoistAirRecord::wb, &TMoistAirRecord::ha},
    {9, &TMoistAirRecord::wb, &TMoistAirRecord::wa},   {10, &TMoistAirRecord::wb, &TMoistAirRecord::rh},
    {11, &TMoistAirRecord::wb, &TMoistAirRecord::td},  {12, &TMoistAirRecord::wb, &TMoistAirRecord::pv},
    {13, &TMoistAirRecord::wb, &TMoistAirRecord::ps},  {14, &TMoistAirRecord::wb, &TMoistAirRecord::ro},
    {15, &TMoistAirRecord::ha, &TMoistAirRecord::wa},  {16, &TMoistAirRecord::ha, &TMoistAirRecord::rh},
    {17, &TMoistAirRecord::ha, &TMoistAirRecord::td},  {18, &TMoistAirRecord::ha, &TMoistAirRecord::pv},
    {19, &TMoistAirRecord::ha, &TMoistAirRecord::ps},  {25, &TMoistAirRecord::wa, &TMoistAirRecord::rh},
    {26, &TMoistAirRecord::wa, &TMoistAirRecord::ps},  {28, &TMoistAirRecord::rh, &TMoistAirRecord::td},
    {29, &TMoistAirRecord::rh, &TMoistAirRecord::pv},  {30, &TMoistAirRecord::rh, &TMoistAirRecord::ps},
    {31, &TMoistAirRecord::td, &TMoistAirRecord::ps},  {32, &TMoistAirRecord::pv, &TMoistAirRecord::ps},
};

// W of the state that db and wb give, against the record's own W: 1e-9 relative, and 1e-13 kg/kg
// below 1e-4 kg/kg, where the wet bulb hardly depends on W.
::testing::AssertionResult roundTripsThroughWetBulb(const TMoistAirRecord& r)
{
    TMoistAirRecord back;
    SetState(&back, r.pa, r.db, r.wb, 0);
    if (PsyStatus() != PSY_OK)
        return ::testing::AssertionFailure() << "db + wb has status " << PsyStatus();
    if (!(std::fabs(back.wa - r.wa) <= 1e-9 * std::max(std::fabs(r.wa), 1e-4)))
        return ::testing::AssertionFailure() << "db + wb gives W " << back.wa << " for " << r.wa;
    return ::testing::AssertionSuccess();
}

std::string describe(const TMoistAirRecord& s)
{
    char text[160];
    std::snprintf(text, sizeof text, "pa %.9g db %.9g W %.9g wb %.9g", s.pa, s.db, s.wa, s.wb);
    return text;
}

TEST(SweepTest, EveryComputedStateRoundTripsThroughDryAndWetBulb)
{
    std::mt19937_64 random(20261212);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int states = 0, boiling = 0;
    for (int i = 0; i < 1500; ++i) {
        const double pa = std::pow(10.0, 4.0 * unit(random));
        const double db = -100.0 + 300.0 * unit(random);
        // One in five nearly dry, down to rh = 1e-35. States are drawn inside saturation: pairs
        // with db extrapolate past it, where (at 10 MPa) h is no longer monotone in W.
        const double rh = i % 5 == 0 ? std::pow(10.0, -35.0 * unit(random)) : unit(random);
        TMoistAirRecord s;
        SetState(&s, pa, db, rh, 3);
        if (PsyStatus() != PSY_OK)
            continue;   // rh too high above boiling: pv would reach pa
        ++states;
        boiling += std::isnan(s.ws) ? 1 : 0;
        ASSERT_TRUE(roundTripsThroughWetBulb(s)) << describe(s);
        // The wet-bulb call solves the same balance from another starting point.
        EXPECT_NEAR(WetBulb(s.pa, s.db, s.rh, 3), s.wb, 1e-9 * std::max(1.0, std::fabs(s.wb))) << describe(s);
        for (const Pair& p : kPairs) {
            TMoistAirRecord in{};
            in.pa = s.pa;
            in.*p.first = s.*p.first;
            in.*p.second = s.*p.second;
            TMoistAirRecord r;
            Vaporix(&r, &in, p.mode);
            if (PsyStatus() == PSY_OK) {
                ASSERT_TRUE(roundTripsThroughWetBulb(r)) << "mode " << p.mode << " from " << describe(s);
            }
        }
    }
    // The sweep must reach both sides of the boiling point in numbers.
    EXPECT_GT(states, 1000);
    EXPECT_GT(boiling, 100);
}

}  // namespace
