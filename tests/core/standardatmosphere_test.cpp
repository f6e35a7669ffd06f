// The standard atmosphere: pressure from altitude and back.
#include <gtest/gtest.h>

#include <cmath>

#include "core/standardatmosphere.h"

namespace {

struct AltitudeCase {
    const char* name;
    double altitudeM;
    double pKpa;
};

class StandardAtmosphereTest : public testing::TestWithParam<AltitudeCase> {};

// Printed to 0.001 kPa in the table; the formula it comes from rounds the same way.
TEST_P(StandardAtmosphereTest, GivesTheHandbookTable)
{
    const AltitudeCase& c = GetParam();
    EXPECT_NEAR(standardPressureKpa(c.altitudeM), c.pKpa, 0.0015);
    EXPECT_NEAR(standardAltitudeM(standardPressureKpa(c.altitudeM)), c.altitudeM, 1e-8);
}

// ASHRAE Handbook - Fundamentals 2017, ch. 1, Table 1 (standard atmospheric data).
const AltitudeCase kAltitudeCases[] = {
    {"BelowSeaLevel", -500, 107.478}, {"SeaLevel", 0, 101.325}, {"At500m", 500, 95.461},
    {"At1000m", 1000, 89.875},        {"At1500m", 1500, 84.556}, {"At2000m", 2000, 79.495},
    {"At3000m", 3000, 70.108},        {"At4000m", 4000, 61.640},
};

INSTANTIATE_TEST_SUITE_P(Core, StandardAtmosphereTest, testing::ValuesIn(kAltitudeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Beyond the pressures the engine solves (1...10000 kPa) there is no value, not a number made of a
// power of a negative base.
TEST(StandardAtmosphere, HasNoValueBeyondThePressuresTheEngineSolves)
{
    EXPECT_TRUE(std::isnan(standardPressureKpa(50000.0)));
    EXPECT_TRUE(std::isnan(standardAltitudeM(0.5)));
    EXPECT_TRUE(std::isnan(standardAltitudeM(-5.0)));
    EXPECT_NEAR(standardPressureKpa(5000.0), 54.020, 0.0015);
}

} // namespace
