// What the chart draws of a project: its points, and for each process its arrow, its mixing line
// or its coil's line to the apparatus dew point.
#include <gtest/gtest.h>

#include "chart/chartoverlay.h"
#include "core/airproject.h"
#include "core/psyengine.h"

namespace {

// The coil line runs to saturation only where the coil takes water out: a dry coil (its
// apparatus dew point above the entering dew point, 4.6 °C here) draws the arrow alone.
TEST(ChartOverlayTest, OnlyAWetCoilDrawsItsLineToSaturation)
{
    TAirProject project;
    TMoistAirRecord outdoor{};
    callSetState(outdoor, 101.325, 30.0, 0.2, TStateMode::DbRh);
    const int from = project.addPoint("Outdoor", outdoor);
    for (const double adp : {12.0, 2.0}) {
        project.addProcess({TProcessKind::CoilByApparatus, adp, 0.2, {TAirflow::Basis::VolumeM3s, 1.0}, {}}, from, 0, "Coil");
        const TChartOverlay overlay = projectOverlay(project);
        const bool wet = adp < 4.6;
        ASSERT_EQ(overlay.segments.size(), wet ? 2u : 1u) << adp;
        EXPECT_EQ(overlay.segments[0].kind, TChartOverlay::Segment::Kind::Arrow);
        if (wet) {
            EXPECT_EQ(overlay.segments[1].kind, TChartOverlay::Segment::Kind::CoilToApparatus);
        }
        project.processes.clear();
    }
}

}  // namespace
