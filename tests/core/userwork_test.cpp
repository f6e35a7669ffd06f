// The user's work without a window: every action of the calculator and the project is one undo
// step, undone it gives back the calculator (state, known pair, units, status) and the project bit
// for bit, and redone it gives back what the action made.
#include <QUndoStack>
#include <cstring>
#include <functional>

#include <gtest/gtest.h>

#include "core/psyengine.h"
#include "core/psypoint.h"
#include "core/userwork.h"
#include "platform/errors.h"

namespace {

using TScope = TUserWork::TScope;

TMoistAirRecord stateOf(double db, double wb)
{
    TMoistAirRecord r{};
    callSetState(r, 101.325, db, wb, TStateMode::DbWb);
    return r;
}

// The whole work as one comparable value: the calculator's snapshot and the project file's text
// with the selection and whether it is modified.
struct TWorkView {
    TCalcModel::TSnapshot calc;
    std::vector<std::tuple<int, std::string, std::string>> points;   // id, name, state bytes
    std::vector<std::tuple<int, int, int, double, double>> processes;
    int selected = 0;
    bool modified = false;
    bool operator==(const TWorkView&) const = default;
};

TWorkView viewOf(const TUserWork& work)
{
    TWorkView v{work.calc().snapshot(), {}, {}, work.project().selectedId(), work.project().modified()};
    for (const TProjectPoint& p : work.project().project().points)
        v.points.emplace_back(p.id, p.name, std::string(reinterpret_cast<const char*>(&p.state), sizeof p.state));
    for (const TProjectProcess& p : work.project().project().processes)
        v.processes.emplace_back(p.fromId, p.withId, p.resultId, p.setup.value1, p.setup.flowA.value);
    return v;
}

class UserWorkTest : public testing::Test {
public:
    void SetUp() override
    {
        work.calc().setPoint(&point);
        // Two points and a sensible process from the first: the project the actions start from.
        const int a = work.project().addPoint("Outdoor", stateOf(35, 24));
        work.project().addPoint("Return", stateOf(24, 17));
        work.project().addProcess({TProcessKind::Sensible, 20.0, 0.0, {TAirflow::Basis::VolumeM3s, 1.0}, {}}, a, 0,
                                  "Cooled");
        work.project().markSaved("start.vxp");
        work.calc().enterValue(TCalcModel::DryBulb, 25.0);
    }

    // The id of the point named Name; the cases' actions find points by name.
    int idOf(const char* name) const
    {
        for (const TProjectPoint& p : work.project().project().points)
            if (p.name == name)
                return p.id;
        return 0;
    }

    TPsyPoint point{nullptr, "Moist Air", 0, "dbwb", stateOf(25, 17)};
    TUserWork work;
};

struct ActionCase {
    const char* name;
    TScope scope;
    std::function<void(UserWorkTest&, TUserWork&)> action;
};

class UserWorkActionTest : public UserWorkTest, public testing::WithParamInterface<ActionCase> {};

TEST_P(UserWorkActionTest, IsOneStepUndoneAndRedoneBitForBit)
{
    const ActionCase& c = GetParam();
    const TWorkView before = viewOf(work);
    const int steps = work.undoStack()->count();
    work.act(c.name, c.scope, [&] { c.action(*this, work); });
    const TWorkView after = viewOf(work);
    ASSERT_FALSE(after == before) << "the action changed nothing";
    EXPECT_EQ(work.undoStack()->count(), steps + 1);
    work.undo();
    EXPECT_TRUE(viewOf(work) == before);
    work.redo();
    EXPECT_TRUE(viewOf(work) == after);
}

const ActionCase kActions[] = {
    {"TypedDryBulb", TScope::Calc, [](auto&, TUserWork& w) { w.calc().enterValue(TCalcModel::DryBulb, 30.5); }},
    {"TypedRelHumidityChangesThePair", TScope::Calc,
     [](auto&, TUserWork& w) { w.calc().enterValue(static_cast<int>(TPropertyId::RelHumidity), 0.4); }},
    {"PressureLimitedToItsBound", TScope::Calc, [](auto&, TUserWork& w) { w.calc().enterValue(TCalcModel::Pressure, 130.0, true); }},
    {"InvalidState", TScope::Calc, [](auto&, TUserWork& w) { w.calc().enterValue(TCalcModel::WetBulb, 40.0); }},
    {"TextThatIsNoNumber", TScope::Calc, [](auto&, TUserWork& w) { w.calc().refuseEntry("'x' is not a valid floating point value"); }},
    {"Name", TScope::Calc, [](auto&, TUserWork& w) { w.calc().setCaption("Office"); }},
    {"Paste", TScope::Calc, [](auto&, TUserWork& w) { w.calc().pasteDbWb("22/15"); }},
    {"Load", TScope::Calc, [](auto&, TUserWork& w) { w.calc().load(stateOf(18, 12)); }},
    {"ChartPick", TScope::Calc, [](auto&, TUserWork& w) { w.calc().pickDryBulbAndHumidity(28.0, 0.009); }},
    {"ChartPickAboveSaturation", TScope::Calc, [](auto&, TUserWork& w) { w.calc().pickDryBulbAndHumidity(20.0, 0.025); }},
    {"Unit", TScope::Calc, [](auto&, TUserWork& w) { w.calc().setUnit(TCalcModel::DryBulb, 1); }},
    {"UnitSystem", TScope::Calc, [](auto&, TUserWork& w) { w.calc().switchUnitSystem(); }},
    {"AddPoint", TScope::Project, [](auto&, TUserWork& w) { w.project().addPoint("Room", stateOf(22, 16)); }},
    {"RenamePoint", TScope::Project, [](auto& t, TUserWork& w) { w.project().renamePoint(t.idOf("Return"), "Back"); }},
    {"MovePoint", TScope::Project, [](auto& t, TUserWork& w) { w.project().movePoint(t.idOf("Return"), -1); }},
    {"DeletePointWithItsProcess", TScope::Project, [](auto& t, TUserWork& w) { w.project().removePoint(t.idOf("Outdoor")); }},
    {"EditProcess", TScope::Project,
     [](auto& t, TUserWork& w) {
         w.project().editProcess(t.idOf("Cooled"), {TProcessKind::Sensible, 25.0, 0.0, {TAirflow::Basis::VolumeM3s, 2.0}, {}},
                                 t.idOf("Outdoor"), 0);
     }},
    {"AddProcess", TScope::Project,
     [](auto& t, TUserWork& w) {
         w.project().addProcess({TProcessKind::Mixing, 0, 0, {TAirflow::Basis::VolumeM3s, 1.0}, {TAirflow::Basis::VolumeM3s, 1.0}},
                                t.idOf("Outdoor"), t.idOf("Return"), "Mixed");
     }},
    {"SelectPoint", TScope::Both, [](auto& t, TUserWork& w) { w.selectPoint(t.idOf("Return")); }},
};

INSTANTIATE_TEST_SUITE_P(Core, UserWorkActionTest, testing::ValuesIn(kActions),
                         [](const auto& info) { return std::string(info.param.name); });

// Actions on both models, interleaved, undone one by one, each back to the work before it.
TEST_F(UserWorkTest, InterleavedActionsUndoInOrder)
{
    std::vector<TWorkView> views{viewOf(work)};
    work.act("Edit", TScope::Calc, [&] { work.calc().enterValue(TCalcModel::DryBulb, 31.0); });
    views.push_back(viewOf(work));
    work.act("Add", TScope::Project, [&] { work.project().addPoint("Room", work.calc().state()); });
    views.push_back(viewOf(work));
    work.act("SI/IP", TScope::Calc, [&] { work.calc().switchUnitSystem(); });
    views.push_back(viewOf(work));
    work.selectPoint(idOf("Outdoor"));
    views.push_back(viewOf(work));
    work.act("Rename", TScope::Project, [&] { work.project().renamePoint(idOf("Room"), "Office"); });
    ASSERT_EQ(work.undoStack()->count(), 5);
    for (auto it = views.rbegin(); it != views.rend(); ++it) {
        work.undo();
        EXPECT_TRUE(viewOf(work) == *it) << "after undoing to step " << (views.rend() - it - 1);
    }
    EXPECT_FALSE(work.project().modified());   // back to the project as saved
}

// The moves of one drag make one step; the next drag is another; an action that changes nothing
// makes none; the history keeps the last 100 actions of the user.
TEST_F(UserWorkTest, StepsCountUserActions)
{
    const TWorkView start = viewOf(work);
    const int drag = work.newDrag();
    for (int i = 0; i < 150; ++i)
        work.act("Chart", TScope::Calc, [&] { work.calc().pickDryBulbAndHumidity(20.0 + 0.05 * i, 0.008); }, drag);
    EXPECT_EQ(work.undoStack()->count(), 1);
    const int next = work.newDrag();
    work.act("Chart", TScope::Calc, [&] { work.calc().pickDryBulbAndHumidity(26.0, 0.009); }, next);
    EXPECT_EQ(work.undoStack()->count(), 2);
    work.act("Nothing", TScope::Both, [] {});
    EXPECT_EQ(work.undoStack()->count(), 2);
    work.undo();
    work.undo();
    EXPECT_TRUE(viewOf(work) == start);

    for (int i = 0; i < 120; ++i)
        work.act("Edit", TScope::Calc, [&] { work.calc().enterValue(TCalcModel::DryBulb, 20.0 + 0.1 * i); });
    EXPECT_EQ(work.undoStack()->count(), TUserWork::kSteps);
}

// The calculator showing a point follows it when a process changes it; one that shows a state of
// its own stays.
TEST_F(UserWorkTest, TheCalculatorFollowsThePointItShows)
{
    work.selectPoint(idOf("Cooled"));
    // Cooled less: the outdoor air's dew point is 19.5 °C, and sensible cooling stops above it.
    const TProcessSetup warmer{TProcessKind::Sensible, 22.0, 0.0, {TAirflow::Basis::VolumeM3s, 1.0}, {}};
    work.act("Edit process", TScope::Project, [&] { work.project().editProcess(idOf("Cooled"), warmer, idOf("Outdoor"), 0); });
    EXPECT_DOUBLE_EQ(work.calc().state().db, work.project().selectedPoint()->state.db);
    EXPECT_DOUBLE_EQ(work.calc().state().db, 22.0);
    work.undo();
    EXPECT_DOUBLE_EQ(work.calc().state().db, 20.0);

    work.act("Edit", TScope::Calc, [&] { work.calc().enterValue(TCalcModel::DryBulb, 27.0); });
    work.act("Edit process", TScope::Project, [&] { work.project().editProcess(idOf("Cooled"), warmer, idOf("Outdoor"), 0); });
    EXPECT_DOUBLE_EQ(work.calc().state().db, 27.0);
}

// Opening a project is a step: undone, the project before it comes back with its own file name
// and counts as changed (the file may hold something else by now); redone, the opened project is
// as saved in its file.
TEST_F(UserWorkTest, AnOpenIsUndoneWithTheFileItCameFrom)
{
    TAirProject other;
    other.addPoint("Plant room", stateOf(30, 20));
    work.act("Open", TScope::Project, [&] { work.project().replace(other, "other.vxp"); });
    EXPECT_FALSE(work.project().modified());
    work.undo();
    EXPECT_EQ(work.project().fileName(), "start.vxp");
    EXPECT_EQ(work.project().project().points.size(), 3u);
    EXPECT_TRUE(work.project().modified());
    work.redo();
    EXPECT_EQ(work.project().fileName(), "other.vxp");
    EXPECT_EQ(work.project().project().points.size(), 1u);
    EXPECT_FALSE(work.project().modified());
}

// A point a project file brought in is checked when shown: one beyond saturation (a wet bulb
// above its dry bulb) shows its reason, and a sound one shows ready again.
TEST_F(UserWorkTest, AShownPointIsCheckedLikeAnyState)
{
    TAirProject loaded;
    TMoistAirRecord fog = stateOf(24, 17);
    fog.wb = 30.0;
    loaded.addPoint("Fog", fog);
    loaded.addPoint("Sound", stateOf(24, 17));
    work.act("Open", TScope::Project, [&] { work.project().replace(loaded, "loaded.vxp"); });
    work.selectPoint(work.project().project().points[0].id);
    EXPECT_EQ(work.calc().status().message, "Wet Bulb > Dry Bulb °C...");
    EXPECT_FALSE(work.calc().status().valid);
    work.selectPoint(work.project().project().points[1].id);
    EXPECT_EQ(work.calc().status(), TCalcStatus::ready());
}

// A chart click the engine refuses leaves a valid state valid: the message beside it, drawn solid.
TEST_F(UserWorkTest, ARefusedPickKeepsTheStateValid)
{
    const TMoistAirRecord before = work.calc().state();
    work.calc().pickDryBulbAndHumidity(20.0, 0.025);
    EXPECT_EQ(std::memcmp(&before, &work.calc().state(), sizeof before), 0);
    EXPECT_TRUE(work.calc().status().valid);
    EXPECT_EQ(work.calc().status().kind, TCalcStatus::TKind::Message);
}

}  // namespace
