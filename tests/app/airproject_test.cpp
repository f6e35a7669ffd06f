// The project's points and processes: ids stay with their points, a process follows its inputs,
// and removing a point takes the processes that use it.
#include <gtest/gtest.h>

#include "core/airproject.h"
#include "core/psyengine.h"

namespace {

// A state from dry bulb in °C and relative humidity as a fraction (0.8 for 80 %) at 101.325 kPa.
TMoistAirRecord stateAt(double db, double rh)
{
    TMoistAirRecord r{};
    callSetState(r, 101.325, db, rh, TStateMode::DbRh);
    return r;
}

// Two streams of 1.0 kg/s dry air each, so the mix's humidity ratio is the plain mean of its
// inputs' ratios.
const TProcessSetup kHalfAndHalf{TProcessKind::Mixing, 0.0, 0.0, {TAirflow::Basis::DryAirKgs, 1.0},
                                 {TAirflow::Basis::DryAirKgs, 1.0}};
// Heats one stream sensibly to 30 °C; the empty second airflow goes with the empty second input.
const TProcessSetup kHeatTo30{TProcessKind::Sensible, 30.0, 0.0, {TAirflow::Basis::VolumeM3s, 1.0}, {}};

TEST(AirProjectTest, ChainedProcessesFollowTheirInputs)
{
    TAirProject project;
    const int a = project.addPoint("A", stateAt(10.0, 0.8));
    const int b = project.addPoint("B", stateAt(20.0, 0.4));
    const int mix = project.addProcess(kHalfAndHalf, a, b, "Mix");
    // Ids start at 1 (A is id 1, as indexOf(1) shows below), so 0 gives no second input; a result
    // can itself be an input.
    const int heated = project.addProcess(kHeatTo30, mix, 0, "Heated");
    EXPECT_TRUE(project.isResult(mix));
    EXPECT_FALSE(project.isResult(a));
    EXPECT_EQ(project.point(heated)->state.wa, project.point(mix)->state.wa);

    project.point(b)->state = stateAt(30.0, 0.6);
    // Recompute runs Mix before Heated, so the new B reaches Heated through Mix.
    project.recompute();
    // For example, B's ratio at 30 °C and 60 % replaces its ratio at 20 °C and 40 %, and Mix takes
    // half of the new sum.
    EXPECT_DOUBLE_EQ(project.point(mix)->state.wa, 0.5 * (stateAt(10.0, 0.8).wa + stateAt(30.0, 0.6).wa));
    EXPECT_EQ(project.point(heated)->state.wa, project.point(mix)->state.wa);
    EXPECT_NEAR(project.point(heated)->state.db, 30.0, 1e-12);
}

TEST(AirProjectTest, AFailingProcessKeepsItsLastResultAndSaysWhy)
{
    TAirProject project;
    const int a = project.addPoint("A", stateAt(25.0, 0.5));
    const int r = project.addProcess({TProcessKind::EvaporativeToRh, 0.9, 0.0, {}, {}}, a, 0, "Wet");
    const TMoistAirRecord before = project.point(r)->state;
    project.processes[0].setup.value1 = 0.2;   // below the entering humidity
    // The target of 0.2 is below the entering 0.5, so the process fails, records its message and
    // keeps the state it made at 0.9.
    project.recompute();
    EXPECT_EQ(project.processes[0].error,
              "An evaporative humidifier reaches a relative humidity from the entering one to 100 %");
    EXPECT_EQ(project.point(r)->state.db, before.db);
}

TEST(AirProjectTest, RemovingAPointRemovesTheProcessesThatUseIt)
{
    TAirProject project;
    const int a = project.addPoint("A", stateAt(10.0, 0.8));
    const int b = project.addPoint("B", stateAt(20.0, 0.4));
    project.addProcess(kHalfAndHalf, a, b, "Mix");
    project.addProcess(kHeatTo30, a, 0, "Heated");
    // Only Mix uses B, so only that process goes; the Mix point stays as a plain point.
    project.removePoint(b);
    ASSERT_EQ(project.processes.size(), 1u);
    EXPECT_EQ(project.processes[0].setup.kind, TProcessKind::Sensible);
    EXPECT_EQ(project.points.size(), 3u);   // A, Mix (now nobody's result), Heated
    EXPECT_EQ(project.nextId(), 5);         // ids are never reused while higher ones exist
}

TEST(AirProjectTest, MovingAPointKeepsItsId)
{
    TAirProject project;
    for (const char* name : {"A", "B", "C", "D"})
        project.addPoint(name, stateAt(20.0, 0.5));
    // Indexes, not ids: A goes from the front to index 2, giving B, C, A, D.
    project.movePoint(0, 2);
    EXPECT_EQ(project.points[2].name, "A");
    EXPECT_EQ(project.points[0].name, "B");
    EXPECT_EQ(project.indexOf(1), 2);
    // D goes to the front: D, B, C, A.
    project.movePoint(3, 0);
    EXPECT_EQ(project.points[0].name, "D");
    project.movePoint(0, 9);   // out of range: nothing moves
    EXPECT_EQ(project.points[0].name, "D");
}

}  // namespace
