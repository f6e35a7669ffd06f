// The calculator with its chart, driven as a user drives them: Ctrl+H and the toolbar button,
// clicks and drags on the chart, a unit picked in the grid, and the chart window across a restart.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUndoStack>
#include <cstring>
#include <memory>

#include <gtest/gtest.h>

#include "app/chart/chartlink.h"
#include "app/project/projectdock.h"
#include "app/startup/startup.h"
#include "app/calculator/undohistory.h"
#include "app/calculator/vaporixbox.h"
#include "chart/chartform.h"
#include "chart/psychart.h"
#include "core/psyengine.h"
#include "core/psypoint.h"
#include "core/quickstate.h"
#include "entry/entrygrid.h"
#include "entry/mylistbox.h"
#include "entry/unitsform.h"
#include "platform/numtext.h"
#include "platform/settingsstore.h"
#include "tests/app/windowfixture.h"

namespace {

const char* const kReady = "Ready...";

class ChartLinkTest : public WindowFixture {
protected:
    // Ctrl+H in the calculator, as the user opens the chart.
    TPsyChart* openChart()
    {
        QTest::keyClick(box.get(), Qt::Key_H, Qt::ControlModifier);
        TChartForm* form = box->chartLink()->form();
        EXPECT_TRUE(form->isVisible());
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form));
        return form->chart();
    }

    QPoint pixelOf(TPsyChart* chart, double db, double w) const { return chart->model().toPixel(db, w).toPoint(); }
    // One pixel of the chart, in °C and kg/kg.
    static QPointF pixelSize(TPsyChart* chart)
    {
        const QPointF a = chart->model().toData(QPointF(100, 100));
        const QPointF b = chart->model().toData(QPointF(101, 99));
        return b - a;
    }
    // A click on the row's value cell, the text typed key by key, then Enter.
    void enter(int row, const QString& text)
    {
        box->grid()->setFocus();
        QTest::mouseClick(box->grid()->viewport(), Qt::LeftButton, {}, box->grid()->cellRect(1, row).center());
        for (QChar ch : text)
            QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    bool known(char letter) const { return box->combin().pair.test(static_cast<unsigned char>(letter)); }
};

TEST_F(ChartLinkTest, ShortcutButtonAndContextMenuOpenTheChartWithTheState)
{
    QAction* action = box->chartLink()->chartAction();
    EXPECT_EQ(action->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_H));
    EXPECT_TRUE(box->tfPopupMenu()->actions().contains(action));
    auto* button = box->findChild<QToolButton*>("ButtonChart");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->defaultAction(), action);
    EXPECT_FALSE(button->icon().isNull());

    TPsyChart* chart = openChart();
    const TChartInput& in = chart->model().input();
    EXPECT_EQ(std::memcmp(&in.state, &point->state(), sizeof in.state), 0);
    EXPECT_EQ(in.name, "Moist Air");
    EXPECT_FALSE(in.knownMode);   // no edit yet, no known pair: as the grid marks none
    EXPECT_TRUE(in.valid);
    ASSERT_TRUE(chart->model().marker());
    EXPECT_TRUE(chart->model().plotRect().contains(*chart->model().marker()));

    box->chartLink()->form()->close();
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(box->chartLink()->form()->isVisible());

    // Also while a value is being typed: the editor leaves Ctrl+H to the window.
    box->chartLink()->form()->close();
    activate(box.get());
    box->grid()->setFocus();
    QTest::mouseClick(box->grid()->viewport(), Qt::LeftButton, {}, box->grid()->cellRect(1, TVaporixBox::DryBulbRow).center());
    QTest::keyClick(QApplication::focusWidget(), '3');
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_H, Qt::ControlModifier);
    EXPECT_TRUE(box->chartLink()->form()->isVisible());
}

TEST_F(ChartLinkTest, ClickSetsDryBulbAndHumidityAsTypedValues)
{
    TPsyChart* chart = openChart();
    QTest::mouseClick(chart, Qt::LeftButton, {}, pixelOf(chart, 25.0, 0.010));
    const QPointF px = pixelSize(chart);
    EXPECT_NEAR(point->state().db, 25.0, std::abs(px.x()));
    EXPECT_NEAR(point->state().wa, 0.010, std::abs(px.y()));
    EXPECT_TRUE(known('t') && known('w'));
    EXPECT_EQ(box->combin().mode, TStateMode::DbWa);
    EXPECT_EQ(box->statusText(), kReady);
    EXPECT_EQ(box->grid()->cells(1, TVaporixBox::DryBulbRow), formatFloat("%0.1f", point->state().db));
    EXPECT_EQ(std::memcmp(&box->lastGood(), &point->state(), sizeof point->state()), 0);
    // The chart follows: the marker where the click was, the pair's lines db and W.
    EXPECT_EQ(chart->model().input().knownMode, TStateMode::DbWa);
    EXPECT_LE(QLineF(*chart->model().marker(), pixelOf(chart, 25.0, 0.010)).length(), 1.5);
}

TEST_F(ChartLinkTest, ClickAboveSaturationIsRefusedWithTheGridsMessage)
{
    TPsyChart* chart = openChart();
    // Far above Ws(20 °C), 14.76 g/kg; and the first pixel above the curve there: fog within the
    // 1 % of relative humidity that a fixed slack once took for air.
    TMoistAirRecord fog{};
    QPoint justAbove = pixelOf(chart, 20.0, 0.01476);
    do {
        justAbove.ry() -= 1;
        const QPointF d = chart->model().toData(justAbove);
        SetState(&fog, point->state().pa, d.x(), d.y(), PSY_MODE_DB_WA);
    } while (fog.rh <= 1.0);
    ASSERT_LT(fog.rh, 1.01);
    for (const auto& [at, message] : {std::pair{pixelOf(chart, 20.0, 0.025), "Wet Bulb > Dry Bulb °C..."},
                                      std::pair{justAbove, "High Relative Humidity..."}}) {
        QTest::mouseClick(chart, Qt::LeftButton, {}, pixelOf(chart, 30.0, 0.015));   // a first, valid state
        const TMoistAirRecord before = point->state();
        const auto pairBefore = box->combin().pair;
        QTest::mouseClick(chart, Qt::LeftButton, {}, at);
        EXPECT_EQ(std::memcmp(&before, &point->state(), sizeof before), 0) << message;
        EXPECT_EQ(box->combin().pair, pairBefore);
        EXPECT_EQ(box->statusText(), message);   // the first check that fails there
        EXPECT_EQ(box->grid()->cells(1, 6), formatFloat("%0.2f", before.wa * 1000));   // the row shows the state again
        // The state shown is still the valid one it was: drawn solid, not as an invalid state.
        EXPECT_TRUE(chart->model().input().valid);
        EXPECT_TRUE(box->shownValid());
    }
}

TEST_F(ChartLinkTest, DraggingTheMarkerMovesTheState)
{
    TPsyChart* chart = openChart();
    QTest::mouseClick(chart, Qt::LeftButton, {}, pixelOf(chart, 25.0, 0.008));
    const QPoint from = chart->model().marker()->toPoint();
    QTest::mousePress(chart, Qt::LeftButton, {}, from);
    std::vector<double> dryBulbs;
    for (int step = 1; step <= 4; ++step) {
        const QPointF to(from + QPoint(15 * step, -5 * step));
        QMouseEvent move(QEvent::MouseMove, to, chart->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(chart, &move);
        dryBulbs.push_back(point->state().db);
        EXPECT_EQ(box->statusText(), kReady);
    }
    QTest::mouseRelease(chart, Qt::LeftButton, {}, from + QPoint(60, -20));
    EXPECT_TRUE(std::is_sorted(dryBulbs.begin(), dryBulbs.end()));
    EXPECT_GT(dryBulbs.back(), 25.5);
    EXPECT_GT(point->state().wa, 0.008);
    EXPECT_LE(QLineF(*chart->model().marker(), from + QPoint(60, -20)).length(), 1.5);
}

// A drag from press to release is one step, however many moves it made; the user's earlier
// history stays, and Ctrl+Z puts the marker back where the press found it.
TEST_F(ChartLinkTest, ADragIsOneUndoStep)
{
    TPsyChart* chart = openChart();
    QTest::mouseClick(chart, Qt::LeftButton, {}, pixelOf(chart, 25.0, 0.008));
    const TMoistAirRecord before = point->state();
    const int steps = box->undoHistory()->stack()->count();
    const QPoint from = chart->model().marker()->toPoint();
    QTest::mousePress(chart, Qt::LeftButton, {}, from);
    for (int step = 1; step <= 150; ++step) {
        const QPointF to(from + QPoint(step % 60, -(step % 40)));
        QMouseEvent move(QEvent::MouseMove, to, chart->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(chart, &move);
    }
    QTest::mouseRelease(chart, Qt::LeftButton, {}, from + QPoint(30, -30));
    EXPECT_EQ(box->undoHistory()->stack()->count(), steps + 1);
    QTest::keyClick(box->chartLink()->form(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(std::memcmp(&point->state(), &before, sizeof before), 0);
    // The next drag is a step of its own.
    QTest::mousePress(chart, Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, QPointF(from + QPoint(20, -10)), chart->mapToGlobal(QPointF(from + QPoint(20, -10))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(chart, &move);
    QTest::mouseRelease(chart, Qt::LeftButton, {}, from + QPoint(20, -10));
    EXPECT_EQ(box->undoHistory()->stack()->count(), steps + 1);   // the undone drag was replaced
    EXPECT_EQ(box->undoHistory()->stack()->index(), steps + 1);
}

// The chart window's file dialogs start in the folder the user last used, as the calculator's do.
TEST_F(ChartLinkTest, FileDialogsOfTheChartWindowStartInTheLastFolder)
{
    openChart();
    QTemporaryDir dir;
    box->setLastFolder(dir.path().toStdString() + "/");
    TChartForm* form = box->chartLink()->form();
    QString started;
    QTimer::singleShot(0, form, [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            started = dialog->directory().absolutePath();
            dialog->reject();
        }
    });
    const ModalFailsafe failsafe;
    form->saveAction()->trigger();
    EXPECT_EQ(started, QDir(dir.path()).absolutePath());
}

TEST_F(ChartLinkTest, TypedValuesAndNameMoveTheMarker)
{
    TPsyChart* chart = openChart();
    activate(box.get());
    enter(TVaporixBox::DryBulbRow, "30");
    enter(7, "40");   // Rel Humidity
    const TChartInput& in = chart->model().input();
    EXPECT_NEAR(in.state.db, 30.0, 1e-9);
    EXPECT_NEAR(in.state.rh, 0.4, 1e-9);
    EXPECT_EQ(in.knownMode, TStateMode::DbRh);
    enter(TVaporixBox::NameRow, "Supply");
    EXPECT_EQ(chart->model().input().name, "Supply");
    enter(TVaporixBox::WetBulbRow, "35");
    enter(TVaporixBox::DryBulbRow, "30");   // dry bulb and wet bulb, the wet above: invalid
    EXPECT_NE(box->statusText(), kReady);
    EXPECT_FALSE(chart->model().input().valid);
}

TEST_F(ChartLinkTest, UnitPickedInTheGridChangesTheAxis)
{
    TPsyChart* chart = openChart();
    activate(box.get());
    ASSERT_TRUE(pickUnit(TVaporixBox::DryBulbRow, 1));
    EXPECT_EQ(chart->model().input().units.temperature, 1);
    bool fahrenheitAxis = false;
    for (const TChartLabel& label : chart->model().labels())
        fahrenheitAxis |= label.text == "Dry bulb temperature, °F";
    EXPECT_TRUE(fahrenheitAxis);
}

TEST_F(ChartLinkTest, ChartWindowPlacementAndOpenStateSurviveARestart)
{
    QTemporaryDir home;
    // The settings of a home of the test's own, the caller's put back however the test ends.
    struct TConfigHome {
        QByteArray old = qgetenv("XDG_CONFIG_HOME");
        bool had = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
        ~TConfigHome() { had ? qputenv("XDG_CONFIG_HOME", old) : qunsetenv("XDG_CONFIG_HOME"); }
    } configHome;
    qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toUtf8());
    const char* const key = "Software\\Corvane\\vaporix";
    QRect placed;
    QPoint placedAt;
    {
        TSettingsStore store = TSettingsStore::openUser(key);
        TVaporixBox window(VAPORIX_PROGRAM_FILE);
        QObject owner;
        loadSettings(store, window, &owner);
        EXPECT_FALSE(window.chartLink()->form()->isVisible());   // never opened before
        window.chartLink()->openChart();
        window.chartLink()->form()->setGeometry(120, 90, 700, 500);
        placed = window.chartLink()->form()->geometry();
        placedAt = window.chartLink()->form()->pos();
        saveSettings(store, window);
        ASSERT_TRUE(store.save()) << store.errorText();
    }
    TSettingsStore store = TSettingsStore::openUser(key);
    TVaporixBox window(VAPORIX_PROGRAM_FILE);
    QObject owner;
    loadSettings(store, window, &owner);
    TChartForm* form = window.chartLink()->form();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->size(), placed.size());
    EXPECT_EQ(form->pos(), placedAt);
    EXPECT_TRUE(form->chart()->model().marker());   // shown with the state it was restored with
}

} // namespace

namespace {

// A click on the chart is a change like a typed one: Ctrl+Z in the calculator gives back the state
// before it bit for bit, and the chart follows.
TEST_F(ChartLinkTest, AClickOnTheChartIsUndone)
{
    TPsyChart* chart = openChart();
    const TMoistAirRecord before = point->state();
    QTest::mouseClick(chart, Qt::LeftButton, {}, pixelOf(chart, 30.0, 0.012));
    ASSERT_TRUE(known('t') && known('w'));
    activate(box.get());
    QTest::keyClick(box.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(std::memcmp(&before, &point->state(), sizeof before), 0);
    EXPECT_EQ(box->combin().pair.count(), 0u);
    EXPECT_EQ(box->statusText(), kReady);
    EXPECT_EQ(std::memcmp(&before, &chart->model().input().state, sizeof before), 0);
}

// A key pressed while the chart window is the active one, to whatever has its focus.
void keyInChart(TChartForm* form, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
{
    QWidget* focus = form->focusWidget();
    QTest::keyClick(focus != nullptr ? focus : form, key, modifiers);
}

// The user who just clicked the chart takes the click back there, and puts the chart away there:
// the calculator's keys act from the chart window, each once.
TEST_F(ChartLinkTest, UndoRedoAndChartKeysActFromTheChartWindow)
{
    TPsyChart* chart = openChart();
    TChartForm* form = box->chartLink()->form();
    QTest::mouseClick(chart, Qt::LeftButton, {}, pixelOf(chart, 30.0, 0.012));
    const TMoistAirRecord first = point->state();
    QTest::mouseClick(chart, Qt::LeftButton, {}, pixelOf(chart, 22.0, 0.006));
    const TMoistAirRecord second = point->state();
    ASSERT_NE(first.db, second.db);
    activate(form);

    keyInChart(form, Qt::Key_Z);   // one step back, not two
    EXPECT_EQ(std::memcmp(&first, &point->state(), sizeof first), 0);
    EXPECT_EQ(std::memcmp(&first, &chart->model().input().state, sizeof first), 0);
    keyInChart(form, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(std::memcmp(&second, &point->state(), sizeof second), 0);
    EXPECT_TRUE(form->isVisible());

    keyInChart(form, Qt::Key_H);
    EXPECT_FALSE(form->isVisible());
    // From the calculator the same key brings the chart back.
    activate(box.get());
    QTest::keyClick(box.get(), Qt::Key_H, Qt::ControlModifier);
    EXPECT_TRUE(form->isVisible());
}

// A text field of the chart window's dock keeps the keys it edits with: Ctrl+Z there takes back
// the typing, and the calculator's state and history stay as they were.
TEST_F(ChartLinkTest, TextFieldsOfTheChartWindowKeepTheirUndo)
{
    TPsyChart* chart = openChart();
    TChartForm* form = box->chartLink()->form();
    QTest::mouseClick(chart, Qt::LeftButton, {}, pixelOf(chart, 30.0, 0.012));   // something to undo
    auto* dock = form->findChild<TProjectDock*>();
    ASSERT_NE(dock, nullptr);
    activate(form);
    QTest::mouseClick(dock->addPointButton(), Qt::LeftButton);
    QListWidget* list = dock->pointList();
    ASSERT_EQ(list->count(), 1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    const TMoistAirRecord state = point->state();
    const int step = box->undoHistory()->stack()->index();
    ASSERT_TRUE(box->undoHistory()->undoAction()->isEnabled());

    QTest::keyClick(list, Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    const QString name = editor->text();
    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClicks(editor, " 2");
    ASSERT_EQ(editor->text(), name + " 2");
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor->text(), name);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(box->undoHistory()->stack()->index(), step);
    EXPECT_EQ(std::memcmp(&state, &point->state(), sizeof state), 0);
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_TRUE(form->isVisible());
}

// The chart window opens the first time beside the calculator, wherever the calculator is, its
// whole frame on the screen's work area; a place from the settings still wins (see the restart
// test above).
TEST_F(ChartLinkTest, TheChartOpensBesideTheCalculator)
{
    QTemporaryDir home;
    const QRect work = box->screen()->availableGeometry();
    enum TSide { Right, Left };
    const struct {
        const char* where;
        int boxLeft;   // from the work area's left edge; negative: from its right edge
        TSide side;
    } cases[] = {{"at the left edge", 0, Right}, {"at the right edge", -1, Left}, {"a little right of the left edge", 30, Right}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        // Nothing stored, as at a first start.
        TSettingsStore store = settingsIn(home);
        TVaporixBox window(VAPORIX_PROGRAM_FILE);
        QObject owner;
        loadSettings(store, window, &owner);
        window.show();
        const int left = c.boxLeft >= 0 ? work.left() + c.boxLeft : work.right() + 1 - window.frameGeometry().width();
        window.move(left, work.top() + 40);
        TChartForm* form = window.chartLink()->form();
        // Small enough to fit beside the calculator on the test's screen.
        form->resize(form->minimumSizeHint().expandedTo(QSize(300, 200)));
        ASSERT_LE(form->width() + window.frameGeometry().width() + 30, work.width());
        activate(&window);
        QTest::keyClick(&window, Qt::Key_H, Qt::ControlModifier);
        ASSERT_TRUE(form->isVisible());
        const QRect chart = form->frameGeometry();
        const QRect calculator = window.frameGeometry();
        EXPECT_FALSE(chart.intersects(calculator)) << chart.x() << "," << chart.y() << " beside "
                                                   << calculator.x() << "," << calculator.y();
        EXPECT_TRUE(work.contains(chart));
        if (c.side == Right)
            EXPECT_GE(chart.left(), calculator.right());
        else
            EXPECT_LE(chart.right(), calculator.left());
        EXPECT_EQ(chart.top(), calculator.top());
        form->close();
    }
}

} // namespace
