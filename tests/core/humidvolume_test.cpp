// Specific volume of a record, computed by the engine from its pressure, dry bulb and moisture.
#include <cmath>

#include <gtest/gtest.h>

#include "core/psyengine.h"
#include "core/humidvolume.h"

namespace {

// The check value of the engine's formula set: pa 93.0, db 31.7, rh 0.37 gives v 0.9585731.
TEST(SpecificVolume, IsTheEnginesVolumeOfTheRecord)
{
    TMoistAirRecord state{};
    callSetState(state, 93.0, 31.7, 0.37, TStateMode::DbRh);
    EXPECT_EQ(specificVolumeM3Kg(state), state.v);
    EXPECT_NEAR(specificVolumeM3Kg(state), 0.9585731, 1e-7);
}

// A document from another engine may hold anything in the further fields: v is not read from it.
TEST(SpecificVolume, IgnoresTheFurtherFieldAndHasNoneWithoutAState)
{
    TMoistAirRecord state{};
    callSetState(state, 101.325, 25.0, 17.0, TStateMode::DbWb);
    const double v = state.v;
    state.v = 0.0;
    EXPECT_EQ(specificVolumeM3Kg(state), v);
    state.wa = -1.0;   // no moisture content gives a vapour pressure below the barometric one
    EXPECT_TRUE(std::isnan(specificVolumeM3Kg(state)));
}

} // namespace
