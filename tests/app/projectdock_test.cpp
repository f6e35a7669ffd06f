// The points dock on the real widgets beside a real chart: points added from the calculator's
// state, a process made and edited through its form, and what the chart then paints.
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <cmath>

#include <gtest/gtest.h>

#include "app/project/processform.h"
#include "app/project/projectdock.h"
#include "chart/psychart.h"
#include "chart/chartoverlay.h"
#include "core/psyengine.h"
#include "core/psypoint.h"
#include "core/userwork.h"

namespace {

TMoistAirRecord stateOf(double v1, double v2, TStateMode mode)
{
    TMoistAirRecord r{};
    callSetState(r, 101.325, v1, v2, mode);
    return r;
}

bool isProcessColour(QRgb c) { return qRed(c) > 160 && qGreen(c) < 90 && qBlue(c) < 60; }
bool isPointColour(QRgb c) { return qBlue(c) > 150 && qRed(c) < 110 && qGreen(c) < 110; }

// Whether a pixel within one pixel of At has the colour.
bool colourNear(const QImage& image, const QPointF& at, bool (*colour)(QRgb))
{
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
            const QPoint p(static_cast<int>(std::lround(at.x())) + dx, static_cast<int>(std::lround(at.y())) + dy);
            if (image.rect().contains(p) && colour(image.pixel(p)))
                return true;
        }
    return false;
}

// The share of points along Line, ends left out, that have the colour within one pixel.
double shareAlong(const QImage& image, const QLineF& line, bool (*colour)(QRgb))
{
    int hits = 0, n = 0;
    for (double t = 0.1; t <= 0.9; t += 0.02, ++n)
        hits += colourNear(image, line.pointAt(t), colour) ? 1 : 0;
    return static_cast<double>(hits) / n;
}

class ProjectDockTest : public testing::Test {
protected:
    void SetUp() override
    {
        window.resize(1200, 700);
        chart = new TPsyChart(&window);
        window.setCentralWidget(chart);
        work.calc().setPoint(&calculator);
        dock = new TProjectDock(work, &window);
        window.addDockWidget(Qt::RightDockWidgetArea, dock);
        TChartInput input;
        input.state = stateOf(5.0, 0.5, TStateMode::DbRh);   // the calculator's own marker, out of the way
        chart->setInput(input);
        QObject::connect(&work.project(), &TProjectModel::changed, chart,
                         [this] { chart->setOverlay(projectOverlay(work.project().project())); });
        window.show();
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    void addPoint(const char* name, const TMoistAirRecord& state)
    {
        work.calc().showState(state, name);
        QTest::mouseClick(dock->addPointButton(), Qt::LeftButton);
    }

    void clickRow(int row)
    {
        QListWidget* list = dock->pointList();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }

    static void typeInto(QDoubleSpinBox* box, const QString& text)
    {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }

    // What the calculator shows.
    std::string selectedInCalculator() const { return work.calc().caption(); }

    TUserWork work;
    TPsyPoint calculator{nullptr, "Moist Air", 0, "dbwb", stateOf(25.0, 17.0, TStateMode::DbWb)};
    QMainWindow window;
    TPsyChart* chart = nullptr;
    TProjectDock* dock = nullptr;
};

TEST_F(ProjectDockTest, TwoPointsMixedShowThreePointsAndTheMixingLine)
{
    const TMoistAirRecord outdoor = stateOf(35.0, 24.0, TStateMode::DbWb);
    const TMoistAirRecord ret = stateOf(24.0, 0.5, TStateMode::DbRh);
    addPoint("Outdoor", outdoor);
    addPoint("Return", ret);
    ASSERT_EQ(dock->pointList()->count(), 2);

    clickRow(1);   // Return: the second stream is the point before it
    EXPECT_EQ(selectedInCalculator(), "Return");
    dock->processKindBox()->setFocus();
    QTest::keyClicks(dock->processKindBox(), "Mix");   // the closed combo's type-ahead
    ASSERT_EQ(dock->processKindBox()->currentText(), "Mixing");
    QTest::mouseClick(dock->addProcessButton(), Qt::LeftButton);
    ASSERT_EQ(dock->pointList()->count(), 3);
    EXPECT_EQ(dock->pointList()->item(2)->text(), "Return + Outdoor");

    // 7,000 m³/h of return air with 3,000 m³/h of outdoor air, typed into the form.
    TProcessForm* form = dock->processForm();
    ASSERT_EQ(form->flowUnitBox()->currentText(), "m³/hr");
    typeInto(form->flowBox(), "7000");
    typeInto(form->flowBBox(), "3000");
    const TProjectProcess& mixing = dock->project().processes.at(0);
    EXPECT_NEAR(mixing.setup.flowA.value, 7000.0 / 3600.0, 1e-12);
    EXPECT_NEAR(mixing.setup.flowB.value, 3000.0 / 3600.0, 1e-12);
    const double mr = dryAirMassFlowKgs(ret, 7000.0 / 3600.0), mo = dryAirMassFlowKgs(outdoor, 3000.0 / 3600.0);
    const TMoistAirRecord& mixed = dock->project().points.at(2).state;
    EXPECT_NEAR(mixed.wa, (mr * ret.wa + mo * outdoor.wa) / (mr + mo), 1e-12);
    EXPECT_TRUE(form->loadsLabel()->text().startsWith("Dry air: "));

    // The same air in kg/s of dry air: each stream converted at its own density, the mix unmoved.
    const double wBefore = mixed.wa;
    form->flowUnitBox()->setFocus();
    QTest::keyClick(form->flowUnitBox(), Qt::Key_End);
    ASSERT_EQ(form->flowUnitBox()->currentText(), "kg/s dry air");
    const TProjectProcess& byMass = dock->project().processes.at(0);
    EXPECT_EQ(byMass.setup.flowA.basis, TAirflow::Basis::DryAirKgs);
    EXPECT_NEAR(byMass.setup.flowA.value, mr, 1e-12);
    EXPECT_NEAR(byMass.setup.flowB.value, mo, 1e-12);
    EXPECT_NEAR(dock->project().points.at(2).state.wa, wBefore, 1e-15);

    // The chart paints a ring at each point's own pixel and the dashed line between the streams.
    const TChartOverlay& overlay = chart->viewState().overlay;
    ASSERT_EQ(overlay.points.size(), 3u);
    ASSERT_EQ(overlay.segments.size(), 1u);
    EXPECT_EQ(overlay.segments[0].kind, TChartOverlay::Segment::Kind::Mixing);
    const QImage image = chart->grab().toImage();
    const TChartModel& model = chart->model();
    for (const TMoistAirRecord* s : {&outdoor, &ret, &mixed}) {
        const QPointF at = model.toPixel(s->db, s->wa);
        EXPECT_TRUE(colourNear(image, at + QPointF(4, 0), isPointColour) && colourNear(image, at - QPointF(4, 0), isPointColour))
            << "no point drawn at " << at.x() << ", " << at.y();
    }
    const QLineF line(model.toPixel(ret.db, ret.wa), model.toPixel(outdoor.db, outdoor.wa));
    EXPECT_GT(shareAlong(image, line, isProcessColour), 0.5);
    // The mixed point lies on that line, within one pixel.
    const QPointF m = model.toPixel(mixed.db, mixed.wa);
    const QLineF normal = line.normalVector().unitVector();
    const double offLine = std::abs((m.x() - line.x1()) * (normal.dx()) + (m.y() - line.y1()) * (normal.dy()));
    EXPECT_LT(offLine, 1.0);

    chart->setOverlay({});
    EXPECT_LT(shareAlong(chart->grab().toImage(), line, isProcessColour), 0.05);   // the check sees the line
}

TEST_F(ProjectDockTest, RenameReorderDelete)
{
    addPoint("A", stateOf(20.0, 0.5, TStateMode::DbRh));
    addPoint("B", stateOf(30.0, 0.4, TStateMode::DbRh));
    QListWidget* list = dock->pointList();
    clickRow(0);
    QTest::keyClick(list, Qt::Key_F2);
    QLineEdit* editor = list->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, "Supply");
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();   // the delegate commits the edit queued
    EXPECT_EQ(dock->project().points[0].name, "Supply");
    EXPECT_EQ(selectedInCalculator(), "Supply");   // the calculator shows it under its new name
    EXPECT_EQ(chart->viewState().overlay.points[0].name, "Supply");

    QTest::mouseClick(dock->findChild<QPushButton*>("PointDown"), Qt::LeftButton);
    EXPECT_EQ(dock->project().points[1].name, "Supply");
    EXPECT_EQ(list->currentRow(), 1);
    QTest::mouseClick(dock->findChild<QPushButton*>("DeletePoint"), Qt::LeftButton);
    ASSERT_EQ(dock->project().points.size(), 1u);
    EXPECT_EQ(dock->project().points[0].name, "B");
    EXPECT_EQ(chart->viewState().overlay.points.size(), 1u);
}

TEST_F(ProjectDockTest, ACoilDrawsItsArrowAndTheLineToItsApparatusDewPoint)
{
    addPoint("Mix", stateOf(27.0, 0.5, TStateMode::DbRh));
    dock->processKindBox()->setFocus();
    QTest::keyClick(dock->processKindBox(), Qt::Key_Down);
    QTest::keyClick(dock->processKindBox(), Qt::Key_Down);
    ASSERT_EQ(dock->processKindBox()->currentText(), "Cooling coil to a leaving state");
    QTest::mouseClick(dock->addProcessButton(), Qt::LeftButton);
    const TProjectProcess& coil = dock->project().processes.at(0);
    EXPECT_NEAR(dock->project().points.at(1).state.db, 13.0, 1e-9);
    ASSERT_TRUE(coil.result.hasApparatus);
    const TChartOverlay& overlay = chart->viewState().overlay;
    ASSERT_EQ(overlay.segments.size(), 2u);
    EXPECT_EQ(overlay.segments[0].kind, TChartOverlay::Segment::Kind::Arrow);
    EXPECT_EQ(overlay.segments[1].kind, TChartOverlay::Segment::Kind::CoilToApparatus);
    EXPECT_EQ(overlay.segments[1].db2, coil.result.apparatus.adp.db);
    EXPECT_TRUE(dock->processForm()->loadsLabel()->text().contains("ADP: "));

    // A leaving state the line cannot reach saturation from: the form says so.
    typeInto(dock->processForm()->value2Box(), "5");
    EXPECT_EQ(dock->processForm()->loadsLabel()->text(), "The coil line never meets the saturation curve");
}

}  // namespace

namespace {

// The loads in IP once temperatures are in °F: Btu/hr and tons from the same kW, water in lb/hr.
TEST(ProcessFormTest, LoadsInImperialUnits)
{
    TAirProject project;
    const int a = project.addPoint("Mix", stateOf(27.0, 0.5, TStateMode::DbRh));
    project.addProcess({TProcessKind::CoilByLeaving, 13.0, 0.9, {TAirflow::Basis::VolumeM3s, 1.0}, {}}, a, 0, "Supply");
    const TProjectProcess& coil = project.processes.at(0);
    const QStringList lines = TProcessForm::loadsText(coil, TProjectUnits{1, 0, 0}).split('\n');
    const double btuh = coil.result.loads.totalKw * 3600 / 1.05505585262;   // 1 Btu = 1055.05585262 J
    EXPECT_EQ(lines.at(3), QStringLiteral("Total: %1 Btu/hr (%2 tons)").arg(btuh, 0, 'f', 0).arg(btuh / 12000.0, 0, 'f', 2));
    EXPECT_EQ(lines.at(5), QStringLiteral("Water: %1 lb/hr").arg(coil.result.loads.waterKgs * 7936.6414386555925, 0, 'f', 1));
    EXPECT_TRUE(lines.at(7).startsWith("ADP: ") && lines.at(7).contains("°F"));
}

// An evaporative cooler turns sensible heat into latent: a ratio of the two means nothing, and the
// form says so with a dash rather than a number.
TEST(ProcessFormTest, NoSensibleHeatRatioWhereItMeansNothing)
{
    TAirProject project;
    const int a = project.addPoint("Outdoor", stateOf(35.0, 24.0, TStateMode::DbWb));
    project.addProcess({TProcessKind::EvaporativeToRh, 0.9, 0.0, {TAirflow::Basis::VolumeM3s, 1.0}, {}}, a, 0, "Cooled");
    const QStringList lines = TProcessForm::loadsText(project.processes.at(0), TProjectUnits{}).split('\n');
    EXPECT_EQ(lines.at(6), QStringLiteral("Sensible heat ratio: —"));
}

}  // namespace
