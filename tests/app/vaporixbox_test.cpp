// The moist air state window, driven as a user drives it: clicks and keys into the real grid,
// toolbar actions, the clipboard, and switching to another window.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QFileDialog>
#include <QLineEdit>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QContextMenuEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUndoStack>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/chart/chartlink.h"
#include "app/startup/startup.h"
#include "app/calculator/statefile.h"
#include "app/calculator/undohistory.h"
#include "app/calculator/vaporixbox.h"
#include "core/psyengine.h"
#include "core/psypoint.h"
#include "core/quickstate.h"
#include "entry/entrygrid.h"
#include "entry/mylistbox.h"
#include "entry/unitsform.h"
#include "grid/inplaceedit.h"
#include "platform/folders.h"
#include "platform/messagebox.h"
#include "platform/numtext.h"
#include "platform/settingsstore.h"
#include "units/unitcatalogue.h"
#include "tests/app/windowfixture.h"

namespace {

const char* const kReady = "Ready...";

class VaporixBoxTest : public WindowFixture {
protected:
    // A click on the row's value cell, then the text typed key by key and Enter, each key to
    // whatever has the focus (the grid for the first, the editor it opens after that).
    void enter(int row, const QString& text)
    {
        grid()->setFocus();
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, grid()->cellRect(1, row).center());
        for (QChar ch : text)
            QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }

    // The row's value cell opened with F2 and left with Enter, nothing typed: how a user picks a
    // shown value as a known input.
    void openAndLeave(int row)
    {
        grid()->setFocus();
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, grid()->cellRect(1, row).center());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        ASSERT_TRUE(grid()->inplaceEditor() != nullptr && grid()->inplaceEditor()->isVisible());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }

    // The Save action; a dialog it opens is closed again at once, so the test never blocks on it.
    bool saveOpensADialog()
    {
        bool dialogShown = false;
        QTimer failsafe;
        QObject::connect(&failsafe, &QTimer::timeout, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                dialogShown = true;
                modal->close();
            }
        });
        failsafe.start(50);
        box->action(TTechForm::Save)->trigger();
        return dialogShown;
    }

    bool known(char letter) const { return box->combin().pair.test(static_cast<unsigned char>(letter)); }

    // Pixels of a value cell drawn in a clearly blue colour: the known rows' text.
    int bluePixels(int row) const
    {
        const QImage image = grid()->viewport()->grab().toImage();
        const QRect r = grid()->cellRect(1, row);
        int count = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                count += c.blue() > c.red() + 80 && c.blue() > c.green() + 40;
            }
        return count;
    }
};

TEST_F(VaporixBoxTest, StartsWithTheRowsOfTheStateAndNoKnownPair)
{
    EXPECT_EQ(box->windowTitle().toStdString(), "Vaporix 1.0.5.0");
    const char* const captions[] = {"Property", "Name", "Pressure", "Dry Bulb", "Wet Bulb", "Enthalpy",
                                    "Abs Humidity", "Rel Humidity", "Dew Point", "Vap Pressure",
                                    "Sat Pressure", "Density", "Specific Heat"};
    for (int r = 0; r < 13; ++r)
        EXPECT_EQ(cell(0, r), captions[r]);
    EXPECT_EQ(grid()->lines()[2], "Pressure;%0.3f; kPa;;60;130");
    EXPECT_EQ(grid()->lines()[6], "Abs Humidity;%0.1f; g/kg;;1E-7;1.42031");
    EXPECT_EQ(grid()->lines()[12], "Specific Heat;%0.1f; kJ/kg·K;;0;0");
    EXPECT_EQ(cell(1, 1), "Moist Air");
    EXPECT_EQ(cell(1, 2), "101.325");
    EXPECT_EQ(cell(1, 3), "25.0");
    EXPECT_EQ(cell(1, 4), "17.0");
    EXPECT_EQ(cell(2, 6), "g/kg");
    EXPECT_EQ(cell(2, 7), "%");
    EXPECT_EQ(box->statusText(), kReady);
    EXPECT_EQ(box->combin().pair.count(), 0u);
    EXPECT_EQ(bluePixels(3), 0);
    EXPECT_TRUE(box->buttonVisible(TTechForm::Copy));
    EXPECT_TRUE(box->buttonVisible(TTechForm::Paste));
    EXPECT_FALSE(box->buttonVisible(TTechForm::Solve));
    EXPECT_FALSE(box->buttonVisible(TTechForm::Print));
    EXPECT_EQ(box->action(TTechForm::Copy)->toolTip().toStdString(), "Copy db/wb to clipboard");
}

TEST_F(VaporixBoxTest, RelativeHumidityAfterDryBulbIsTheKnownPair)
{
    enter(3, "30");
    enter(7, "50");
    EXPECT_TRUE(known('t'));
    EXPECT_TRUE(known('f'));
    EXPECT_EQ(box->combin().mode, TStateMode::DbRh);
    EXPECT_EQ(box->statusText(), kReady);
    TMoistAirRecord expected{};
    callSetState(expected, 101.325, 30.0, 0.5, TStateMode::DbRh);
    EXPECT_EQ(cell(1, 4), formatFloat("%0.1f", expected.wb));
    EXPECT_NEAR(point->state().rh, 0.5, 1e-12);
    EXPECT_GT(bluePixels(3), 0);
    EXPECT_GT(bluePixels(7), 0);
    EXPECT_EQ(bluePixels(4), 0);
}

TEST_F(VaporixBoxTest, EditingPressureKeepsThePair)
{
    enter(3, "30");
    enter(7, "50");
    enter(2, "90");
    EXPECT_EQ(box->combin().mode, TStateMode::DbRh);
    EXPECT_TRUE(known('t') && known('f'));
    EXPECT_DOUBLE_EQ(point->state().pa, 90.0);
    EXPECT_DOUBLE_EQ(point->state().db, 30.0);
    EXPECT_NEAR(point->state().rh, 0.5, 1e-12);
}

TEST_F(VaporixBoxTest, EditingTheNameChangesOnlyTheCaption)
{
    box->setStatusText("marker");
    const TMoistAirRecord before = point->state();
    enter(1, "Office");
    EXPECT_EQ(point->caption(), "Office");
    EXPECT_EQ(box->statusText(), "marker");
    EXPECT_EQ(std::memcmp(&before, &point->state(), sizeof before), 0);
}

TEST_F(VaporixBoxTest, AnInvalidStateComesBackOnDeactivation)
{
    enter(4, "30");
    EXPECT_EQ(box->statusText(), "Wet Bulb > Dry Bulb °C...");
    QWidget other;
    activate(&other);
    EXPECT_EQ(box->statusText(), kReady);
    EXPECT_EQ(cell(1, 4), "17.0");
    EXPECT_DOUBLE_EQ(point->state().wb, 17.0);
}

TEST_F(VaporixBoxTest, CopyAndPasteTheDryAndWetBulb)
{
    box->action(TTechForm::Copy)->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "25.000/17.000");

    enter(7, "40");   // relative humidity and wet bulb make the pair first
    QGuiApplication::clipboard()->setText("30");
    box->action(TTechForm::Paste)->trigger();
    EXPECT_EQ(cell(1, 3), "30.0");
    EXPECT_EQ(cell(1, 7), "50.0");
    EXPECT_TRUE(known('t') && known('b'));
    EXPECT_FALSE(known('f'));
    EXPECT_EQ(box->combin().order.substr(0, 2), "bt");
}

TEST_F(VaporixBoxTest, PasteOfTextThatIsNoNumberChangesNothing)
{
    TMessageRecorder messages;
    const TMoistAirRecord before = point->state();
    QGuiApplication::clipboard()->setText("warm");
    box->action(TTechForm::Paste)->trigger();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "'warm' is not a valid floating point value");
    EXPECT_EQ(std::memcmp(&before, &point->state(), sizeof before), 0);
}

TEST_F(VaporixBoxTest, AcceptTakesTheValueBeingTypedThenCloses)
{
    grid()->setFocus();
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, grid()->cellRect(1, 3).center());
    QTest::keyClick(QApplication::focusWidget(), '3');
    QTest::keyClick(QApplication::focusWidget(), '0');
    box->action(TTechForm::Accept)->trigger();
    EXPECT_DOUBLE_EQ(point->state().db, 30.0);
    EXPECT_EQ(box->statusText(), kReady);
    EXPECT_FALSE(box->isVisible());
}

TEST_F(VaporixBoxTest, CancelClosesAndPutsBackTheLastGoodState)
{
    enter(4, "30");
    box->action(TTechForm::Cancel)->trigger();
    EXPECT_FALSE(box->isVisible());
    EXPECT_DOUBLE_EQ(point->state().wb, 17.0);
    EXPECT_EQ(box->statusText(), kReady);
}

TEST_F(VaporixBoxTest, SpecificHeatIsNeverEditedNorKnown)
{
    const std::string shown = cell(1, 12);
    enter(12, "5");
    EXPECT_EQ(cell(1, 12), shown);
    EXPECT_FALSE(grid()->editorMode() && grid()->inplaceEditor() && grid()->inplaceEditor()->isVisible());
    EXPECT_FALSE(known('c'));
    EXPECT_EQ(bluePixels(12), 0);
}

// Specific volume is shown below Specific Heat, calculated only: the engine's v of the state shown,
// never typed into nor known, in either unit of its kind.
TEST_F(VaporixBoxTest, SpecificVolumeIsTheEnginesAndCalculatedOnly)
{
    const int row = TVaporixBox::SpecificVolumeRow;
    EXPECT_EQ(cell(0, row), "Specific Volume");
    enter(7, "40");
    EXPECT_EQ(box->statusText(), kReady);
    TMoistAirRecord engine{};
    callSetState(engine, 101.325, 25.0, 0.4, TStateMode::DbRh);
    EXPECT_EQ(grid()->getValue(1, row).toDouble(), engine.v);
    EXPECT_EQ(cell(1, row), formatFloat("%0.3f", engine.v));
    const std::string shown = cell(1, row);
    enter(row, "5");
    EXPECT_EQ(cell(1, row), shown);
    EXPECT_EQ(bluePixels(row), 0);
    pickUnit(row, 1);
    EXPECT_EQ(cell(2, row), "ft³/lb");
    EXPECT_EQ(cell(1, row), formatFloat("%0.3f", engine.v * 16.018463373960138));
}

TEST_F(VaporixBoxTest, AUnitChangeRedisplaysWithoutSolving)
{
    enter(7, "40");
    const TMoistAirRecord before = point->state();
    pickUnit(3, 1);   // °F
    EXPECT_EQ(cell(2, 3), "°F");
    EXPECT_EQ(cell(1, 3), "77.0");
    EXPECT_EQ(box->statusText(), kReady);
    EXPECT_EQ(std::memcmp(&before, &point->state(), sizeof before), 0);
}

TEST_F(VaporixBoxTest, SaveOfAnInvalidStateOpensNoDialog)
{
    enter(4, "30");
    EXPECT_FALSE(saveOpensADialog());
    EXPECT_EQ(box->statusText(), "Can\"t save invalid data...");
}

// Answers the next file dialog with Path, as a user typing the name and pressing Enter.
void answerFileDialog(const QString& path, bool& answered)
{
    QTimer::singleShot(0, [path, &answered] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        answered = true;
        // Written into the name field, as typed: selectFile would not write there while it has the focus.
        if (auto* name = dialog->findChild<QLineEdit*>("fileNameEdit"))
            name->setText(path);
        else
            dialog->selectFile(path);
        QMetaObject::invokeMethod(dialog, "accept");
    });
}

TEST_F(VaporixBoxTest, SaveAndOpenThroughTheirDialogs)
{
    QTemporaryDir dir;
    bool answered = false;
    answerFileDialog(dir.filePath("office"), answered);   // the default extension is added
    box->action(TTechForm::Save)->trigger();
    ASSERT_TRUE(answered);
    const QString saved = dir.filePath("office.psx");
    EXPECT_EQ(QFileInfo(saved).size(), 120);
    EXPECT_EQ(box->fileName(), saved.toStdString());

    const TMoistAirRecord before = point->state();
    enter(3, "30");
    answered = false;
    answerFileDialog(saved, answered);
    box->action(TTechForm::Open)->trigger();
    ASSERT_TRUE(answered);
    EXPECT_EQ(std::memcmp(&before, &point->state(), sizeof before), 0);
    EXPECT_EQ(cell(1, 3), "25.0");
}

TEST_F(VaporixBoxTest, ViewCopiesTheTableAsCommaText)
{
    box->action(TTechForm::View)->trigger();
    const QStringList lines = QGuiApplication::clipboard()->text().split("\r\n");
    ASSERT_GE(lines.size(), 15);
    EXPECT_EQ(lines[0].toStdString(), "Property,Value,Units");
    EXPECT_EQ(lines[1].toStdString(), "Name,\"Moist Air\",");
    EXPECT_EQ(lines[3].toStdString(), "\"Dry Bulb\",25.0,°C");
    EXPECT_EQ(lines[13].toStdString(), "\"Specific Volume\",0.856,m³/kg");
    EXPECT_EQ(lines[14].toStdString(), "");   // every row ends with CR LF

    // A state that is no air carries its status as a last row.
    enter(4, "35");
    ASSERT_EQ(box->statusText(), "Wet Bulb > Dry Bulb °C...");
    box->action(TTechForm::View)->trigger();
    const QStringList marked = QGuiApplication::clipboard()->text().split("\r\n");
    ASSERT_EQ(marked.size(), 16);
    EXPECT_EQ(marked[14].toStdString(), "\"Wet Bulb > Dry Bulb °C...\"");
}

// The context menu of the table: on a value it offers "Copy to XML"; in the units column a right
// click belongs to the units picker and no menu opens.
TEST_F(VaporixBoxTest, ContextMenuCopiesXmlButNotOverTheUnits)
{
    QMenu* menu = box->tfPopupMenu();
    QGuiApplication::clipboard()->clear();
    const QPoint onValue = grid()->cellRect(1, 3).center();
    QContextMenuEvent valueClick(QContextMenuEvent::Mouse, onValue, grid()->viewport()->mapToGlobal(onValue));
    QApplication::sendEvent(grid()->viewport(), &valueClick);
    ASSERT_TRUE(menu->isVisible());
    QList<QAction*> shown = menu->actions();
    shown.removeIf([](const QAction* a) { return !a->isVisible(); });   // the Pressure row's own entry
    ASSERT_EQ(shown.size(), 2);   // "Copy to XML", then the chart
    EXPECT_EQ(shown.first()->text().toStdString(), "Copy to XML");
    EXPECT_EQ(shown.last()->objectName().toStdString(), "ChartAction");
    menu->actions().first()->trigger();
    menu->close();
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith("<?xml version=\"1.0\" ?>\r\n"));

    const QPoint onUnit = grid()->cellRect(2, 3).center();
    QContextMenuEvent unitClick(QContextMenuEvent::Mouse, onUnit, grid()->viewport()->mapToGlobal(onUnit));
    QApplication::sendEvent(grid()->viewport(), &unitClick);
    EXPECT_FALSE(menu->isVisible());
}

TEST_F(VaporixBoxTest, HelpOpensThePageInTheHelpFolder)
{
    // The folders are computed (and the data folder made) under a home of the test's own.
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", home.path().toUtf8());
    QUrl opened;
    const auto saved = TVaporixBox::openHelpPage;
    TVaporixBox::openHelpPage = [&](const QUrl& url) { opened = url; return true; };
    box->action(TTechForm::Help)->trigger();
    TVaporixBox::openHelpPage = saved;
    qputenv("HOME", oldHome);
    EXPECT_TRUE(opened.isLocalFile());
    EXPECT_TRUE(opened.toLocalFile().endsWith("Common Files/vaporixdlg.htm")) << opened.toString().toStdString();
}

// The build tree has the installed shape, so the program finds its help page there too.
TEST(HelpFolder, TheBuiltProgramFindsItsHelpPage)
{
    const QString programFolder = QFileInfo(VAPORIX_PROGRAM_FILE).absolutePath() + "/";
    const std::string helpFolder = installRootFor(programFolder.toStdString(), "/opt/") + "Common Files/";
    EXPECT_TRUE(QFile::exists(QString::fromStdString(helpFolder + "vaporixdlg.htm"))) << helpFolder;
}

TEST_F(VaporixBoxTest, AlignKeepsTheColumnMinimums)
{
    box->action(TTechForm::Align)->trigger();
    EXPECT_GE(grid()->colWidths(0), 90);
    EXPECT_GE(grid()->colWidths(1), 60);
    EXPECT_LE(box->height(), 400);
}

TEST(TechForm, AlignCutsATallWindowAndMakesRoomForTheScrollBar)
{
    TTechForm form;
    std::vector<std::string> rows{"Property;Value;Units"};
    for (int i = 0; i < 40; ++i)
        rows.push_back("Row " + std::to_string(i) + ";%0.1f; m;;0;1");
    form.setRowDefinitions(rows);
    form.alignActionExecute();
    int sum = 0;
    for (int c = 0; c < 3; ++c)
        sum += form.grid()->colWidths(c);
    EXPECT_EQ(form.height(), 400);
    EXPECT_EQ(form.width(), form.grid()->gridLineWidth() * 3 - 1 + sum + 19);
}

TEST(TechForm, RowValuesOfTheWrongCountAreReported)
{
    TMessageRecorder messages;
    TTechForm form;
    form.setRowDefinitions({"Property;Value;Units", "A;%0.1f; m;;0;10", "B;%0.1f; m;;0;10"});
    EXPECT_EQ(form.lineCount(), 2);
    form.setRowValues({QVariant(1.0), QVariant(2.0), QVariant(3.0)});
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "DataCount<>LineCount");
    EXPECT_EQ(form.grid()->cells(1, 2), "2.0");
}

} // namespace

namespace {

// Not a check: writes the picture of the window after a relative humidity was entered, for the
// documentation. Runs only when VAPORIX_SCREENSHOT names the file to write.
TEST_F(VaporixBoxTest, Screenshot)
{
    const QString path = qEnvironmentVariable("VAPORIX_SCREENSHOT");
    if (path.isEmpty())
        GTEST_SKIP() << "set VAPORIX_SCREENSHOT to write the picture";
    enter(7, "50");
    grid()->setFocus();
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, grid()->cellRect(1, 7).center());
    ASSERT_TRUE(box->grab().save(path));
}

} // namespace

namespace {

// Every field of the two records within Tolerance, named in the failure.
void expectSameState(const TMoistAirRecord& a, const TMoistAirRecord& b, double tolerance)
{
    const std::pair<const char*, double TMoistAirRecord::*> fields[] = {
        {"pa", &TMoistAirRecord::pa}, {"db", &TMoistAirRecord::db}, {"wb", &TMoistAirRecord::wb},
        {"ha", &TMoistAirRecord::ha}, {"wa", &TMoistAirRecord::wa}, {"rh", &TMoistAirRecord::rh},
        {"td", &TMoistAirRecord::td}, {"pv", &TMoistAirRecord::pv}, {"ps", &TMoistAirRecord::ps},
        {"ro", &TMoistAirRecord::ro}, {"cp", &TMoistAirRecord::cp}};
    for (const auto& [name, field] : fields)
        EXPECT_NEAR(a.*field, b.*field, tolerance) << name;
}

// A shown value left as it was becomes a known input, and the state stays the state: each row is
// read with the digits behind its rounded text, not from the text.
struct UnchangedCase {
    const char* name;
    const char* firstRowText;   // typed into FirstRow before, to reach a state whose rows round
    int firstRow;
    int openedRow;
    char letter;
};

class LeavingAValueUnchanged : public VaporixBoxTest, public testing::WithParamInterface<UnchangedCase> {};

TEST_P(LeavingAValueUnchanged, KeepsTheStateToTheLastDigits)
{
    const UnchangedCase& c = GetParam();
    if (c.firstRow > 0)
        enter(c.firstRow, c.firstRowText);
    const TMoistAirRecord before = point->state();
    const std::string shownDryBulb = cell(1, 3);
    openAndLeave(c.openedRow);
    EXPECT_TRUE(known(c.letter));
    EXPECT_EQ(box->statusText(), kReady);
    expectSameState(point->state(), before, 1e-9);
    EXPECT_EQ(cell(1, 3), shownDryBulb);
    box->action(TTechForm::Copy)->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), formatText("%0.3f/%0.3f", {before.db, before.wb}));
}

const UnchangedCase kUnchangedCases[] = {
    {"AbsHumidityOfTheStartState", "", 0, 6, 'w'},
    {"EnthalpyOfTheStartState", "", 0, 5, 'h'},
    {"DewPointAfterARelativeHumidity", "63", 7, 8, 'd'},
    {"WetBulbAfterADensity", "1.18", 11, 4, 'b'},
};

INSTANTIATE_TEST_SUITE_P(Window, LeavingAValueUnchanged, testing::ValuesIn(kUnchangedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VaporixBoxTest, TypedDigitsAreSolvedAllWhileTheCellRoundsThem)
{
    enter(3, "25.55");
    EXPECT_DOUBLE_EQ(point->state().db, 25.55);
    EXPECT_EQ(cell(1, 3), "25.6");
    enter(4, "17.04");
    EXPECT_DOUBLE_EQ(point->state().wb, 17.04);
    EXPECT_DOUBLE_EQ(point->state().db, 25.55);
    EXPECT_EQ(cell(1, 4), "17.0");
    box->action(TTechForm::Copy)->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "25.550/17.040");
}

// Density shown in mg/L reads "1.2E003": as a known input it keeps its 1.1781 kg/m³ through the
// next solve, and so the state.
TEST_F(VaporixBoxTest, AKnownInputInACoarseUnitKeepsItsValue)
{
    enter(11, "1.1781");
    ASSERT_EQ(box->statusText(), kReady);
    const TMoistAirRecord before = point->state();
    pickUnit(11, 1);
    ASSERT_EQ(cell(2, 11), "mg/L");
    EXPECT_EQ(cell(1, 11), "1.2E003");
    enter(2, "101.325");
    EXPECT_EQ(box->statusText(), kReady);
    EXPECT_TRUE(known('t') && known('r'));
    expectSameState(point->state(), before, 1e-9);
    EXPECT_DOUBLE_EQ(point->state().ro, 1.1781);
    pickUnit(11, 0);   // back in kg/m³ the row shows its digits again, not 1.2
    EXPECT_EQ(cell(1, 11), "1.1781");
}

// Typing into Dry Bulb without Enter, then Cancel or the window's close: the typing is dropped,
// the state and what the settings keep are those from before, also after the window lost the
// activation (which commits an open edit).
class DroppingTheTyping : public VaporixBoxTest, public testing::WithParamInterface<bool> {};

TEST_P(DroppingTheTyping, KeepsTheStateAndTheSettings)
{
    const bool cancel = GetParam();
    const TMoistAirRecord before = point->state();
    grid()->setFocus();
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, grid()->cellRect(1, 3).center());
    QTest::keyClick(QApplication::focusWidget(), '3');
    QTest::keyClick(QApplication::focusWidget(), '0');
    ASSERT_EQ(cell(1, 3), "30");
    if (cancel)
        box->action(TTechForm::Cancel)->trigger();
    else
        EXPECT_TRUE(box->close());   // the close event the title bar's button sends
    EXPECT_FALSE(box->isVisible());
    QWidget other;
    activate(&other);
    EXPECT_EQ(std::memcmp(&before, &point->state(), sizeof before), 0);
    EXPECT_EQ(cell(1, 3), "25.0");
    EXPECT_EQ(box->statusText(), kReady);

    QTemporaryDir dir;
    const std::string file = dir.filePath("vaporix.reg").toStdString();
    {
        TSettingsStore store(file, "Software\\Corvane\\vaporix", TStoreRoot::CurrentUser, false);
        saveSettings(store, *box);
        ASSERT_TRUE(store.save()) << store.errorText();
    }
    const TSettingsStore saved(file, "Software\\Corvane\\vaporix", TStoreRoot::CurrentUser, true);
    EXPECT_EQ(saved.readString("Settings", "Temperature", ""), "25.0/17.0");
}

INSTANTIATE_TEST_SUITE_P(Window, DroppingTheTyping, testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Cancel" : "CloseEvent"); });

// A cell text without a number is refused with the conversion message; the last good state stays,
// and so does the known pair.
struct NoNumberCase {
    const char* name;
    const char* typed;   // after F2, Ctrl+A and Delete, which empty the cell
};

class ATextThatIsNoNumber : public VaporixBoxTest, public testing::WithParamInterface<NoNumberCase> {};

TEST_P(ATextThatIsNoNumber, KeepsTheLastGoodState)
{
    const NoNumberCase& c = GetParam();
    enter(7, "40");
    const TMoistAirRecord before = point->state();
    const std::string order = box->combin().order;
    grid()->setFocus();
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, grid()->cellRect(1, 3).center());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    TxInplaceEdit* editor = grid()->inplaceEditor();
    ASSERT_TRUE(editor != nullptr && editor->isVisible());
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Delete);
    ASSERT_EQ(editor->text().toStdString(), "");
    for (const char* ch = c.typed; *ch != '\0'; ++ch)
        QTest::keyClick(editor, *ch);
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(box->statusText(), "'" + std::string(c.typed) + "' is not a valid floating point value");
    EXPECT_EQ(std::memcmp(&before, &point->state(), sizeof before), 0);
    EXPECT_EQ(cell(1, 3), "25.0");
    EXPECT_EQ(box->combin().order, order);
    EXPECT_FALSE(saveOpensADialog());   // the message marks the rows as not valid
    EXPECT_EQ(box->statusText(), "Can\"t save invalid data...");
}

const NoNumberCase kNoNumberCases[] = {
    {"Empty", ""},
    {"LoneMinus", "-"},
    {"LonePoint", "."},
};

INSTANTIATE_TEST_SUITE_P(Window, ATextThatIsNoNumber, testing::ValuesIn(kNoNumberCases),
                         [](const auto& info) { return std::string(info.param.name); });

// What a spreadsheet or an editor puts on the clipboard: blanks and line ends around the pair.
struct PasteCase {
    const char* name;
    const char* clipboard;
    double db, wb;
};

class PastingText : public VaporixBoxTest, public testing::WithParamInterface<PasteCase> {};

TEST_P(PastingText, ReadsThePairWithoutItsSurroundings)
{
    const PasteCase& c = GetParam();
    TMessageRecorder messages;
    QGuiApplication::clipboard()->setText(c.clipboard);
    box->action(TTechForm::Paste)->trigger();
    EXPECT_TRUE(messages.shown.empty()) << messages.shown[0].text;
    EXPECT_DOUBLE_EQ(point->state().db, c.db);
    EXPECT_DOUBLE_EQ(point->state().wb, c.wb);
}

const PasteCase kPasteCases[] = {
    {"SpreadsheetCell", "30/20\n", 30, 20},
    {"WindowsLineEnd", "30/20\r\n", 30, 20},
    {"BlanksAndTab", " \t30/20 ", 30, 20},
    {"EmptyChangesNothing", "", 25, 17},
    {"OnlyALineEndChangesNothing", "\n", 25, 17},
};

INSTANTIATE_TEST_SUITE_P(Window, PastingText, testing::ValuesIn(kPasteCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A value typed beyond the row's bounds is pulled to the bound and solved at once; the status
// bar says so, and the state is a good one (it may be saved and is kept on deactivation).
TEST_F(VaporixBoxTest, AValuePulledToItsBoundIsSaidInTheStatusBar)
{
    enter(7, "150");
    EXPECT_EQ(box->statusText(), "Rel Humidity limited to 100.0 %");
    EXPECT_DOUBLE_EQ(point->state().rh, 1.0);
    EXPECT_EQ(cell(1, 7), "100.0");
    EXPECT_NEAR(point->state().wb, 25.0, 1e-6);
    QWidget other;
    activate(&other);
    EXPECT_DOUBLE_EQ(point->state().rh, 1.0);
    activate(box.get());
    enter(7, "50");
    EXPECT_EQ(box->statusText(), kReady);
}

} // namespace

namespace {

// A document is any 120 bytes: what is loaded is checked like a solve, and bytes that hold no
// state at a pressure the window takes are refused.
struct LoadCase {
    const char* name;
    std::function<std::string(TMoistAirRecord)> bytes;   // from the 25/17 state
    const char* status;                                   // nullptr: refused with the file error
};

class OpeningADocument : public VaporixBoxTest, public testing::WithParamInterface<LoadCase> {};

TEST_P(OpeningADocument, ShowsItsCheckOrRefusesIt)
{
    const LoadCase& c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath("state.psx");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(c.bytes(point->state())));
    }
    const TMoistAirRecord before = point->state();
    TMessageRecorder messages;
    bool answered = false;
    answerFileDialog(path, answered);
    box->action(TTechForm::Open)->trigger();
    ASSERT_TRUE(answered);
    activate(box.get());   // back from the dialog, as the user is
    if (c.status == nullptr) {
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, "Error reading file " + path.toStdString());
        EXPECT_EQ(std::memcmp(&before, &point->state(), sizeof before), 0);
        EXPECT_EQ(box->statusText(), kReady);
        return;
    }
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(box->statusText(), c.status);
    const TMoistAirRecord loaded = point->state();
    QWidget other;
    activate(&other);
    // A state that failed its check was never the last good one: leaving the window puts back
    // the one from before; a good one stays.
    const TMoistAirRecord& expected = std::string(c.status) == kReady ? loaded : before;
    EXPECT_EQ(std::memcmp(&expected, &point->state(), sizeof expected), 0);
}

const LoadCase kLoadCases[] = {
    {"AnotherEnginesFigures", [](TMoistAirRecord s) { s.ha += 1e-4; s.ro *= 1.0001; return encodeStateRecord(s); }, kReady},
    {"WetBulbAboveDryBulb", [](TMoistAirRecord s) { s.wb = s.db + 3.0; return encodeStateRecord(s); }, "Wet Bulb > Dry Bulb °C..."},
    {"AllZero", [](TMoistAirRecord) { return std::string(120, '\0'); }, nullptr},
    {"Text", [](TMoistAirRecord) { return std::string(200, 'x') + "\n"; }, nullptr},
    {"PressureBeyondTheRow", [](TMoistAirRecord s) { s.pa = 200.0; return encodeStateRecord(s); }, nullptr},
    {"DryBulbWithNoState", [](TMoistAirRecord s) { s.db = 400.0; return encodeStateRecord(s); }, nullptr},
};

INSTANTIATE_TEST_SUITE_P(Window, OpeningADocument, testing::ValuesIn(kLoadCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

// What "Copy to XML" puts on the clipboard, checked by libxml2's reader (xmllint, which
// scripts/install-deps installs): the default state, and a name typed with every markup character.
class XmlExport : public VaporixBoxTest, public testing::WithParamInterface<const char*> {};

TEST_P(XmlExport, IsReadByAnXmlReader)
{
    const QString name = GetParam();
    if (!name.isEmpty())
        enter(1, name);
    const QPoint onValue = grid()->cellRect(1, 3).center();
    QContextMenuEvent click(QContextMenuEvent::Mouse, onValue, grid()->viewport()->mapToGlobal(onValue));
    QApplication::sendEvent(grid()->viewport(), &click);
    ASSERT_TRUE(box->tfPopupMenu()->isVisible());
    box->tfPopupMenu()->actions().first()->trigger();
    box->tfPopupMenu()->close();

    QTemporaryDir dir;
    const QString path = dir.filePath("state.xml");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QGuiApplication::clipboard()->text().toUtf8());
    }
    QProcess lint;
    lint.start("xmllint", {"--noout", path});
    ASSERT_TRUE(lint.waitForFinished(30000)) << "xmllint did not run: " << lint.errorString().toStdString();
    EXPECT_EQ(lint.exitCode(), 0) << lint.readAllStandardError().toStdString();
    EXPECT_TRUE(lint.readAllStandardError().isEmpty());   // not even a warning
    if (!name.isEmpty()) {
        EXPECT_EQ(point->caption(), name.toStdString());
    }
}

INSTANTIATE_TEST_SUITE_P(Window, XmlExport, testing::Values("", "A & B <x> \"y\" 'z'"),
                         [](const auto& info) { return std::string(*info.param ? "MarkupInTheName" : "DefaultState"); });

} // namespace

namespace {

// Enthalpy in "Btu/lb (0 °F)": the zero of inch-pound charts (dry air at 0 °F). 86 °F dry bulb
// and 66.3 °F wet bulb at sea level read about 31 Btu/lb there, and the figure agrees with the
// chart formula h = 0.240 t + W (1061 + 0.444 t) (ASHRAE Handbook - Fundamentals, IP edition,
// ch. 1, eq. (32)) to within its simplifications; "Btu/lb" keeps the SI zero and its 23.2.
TEST_F(VaporixBoxTest, EnthalpyFromTheZeroOfInchPoundCharts)
{
    TMoistAirRecord dryAtZeroF{};
    callSetState(dryAtZeroF, 101.325, (0.0 - 32.0) / 1.8, 0.0, TStateMode::DbWa);
    const TUnitDef& unit = quantityKind(18).units[2];
    EXPECT_NEAR(unit.offset, -dryAtZeroF.ha * unit.factor, 1e-6);

    enter(4, "19.0556");   // 66.3 °F
    enter(3, "30");        // last, so that a typed enthalpy pairs with the dry bulb
    pickUnit(5, 2);
    ASSERT_EQ(cell(2, 5), "Btu/lb (0 °F)");
    EXPECT_EQ(cell(1, 5), "30.9");
    const double tF = 86.0;
    EXPECT_NEAR(0.240 * tF + point->state().wa * (1061 + 0.444 * tF), 30.9, 0.05);

    enter(5, "31.5");   // typed in the new unit: read back through its offset
    EXPECT_EQ(box->statusText(), kReady);
    EXPECT_NEAR(point->state().ha, (31.5 - unit.offset) / unit.factor, 1e-9);
    EXPECT_EQ(cell(1, 5), "31.5");

    pickUnit(5, 1);
    EXPECT_EQ(cell(2, 5), "Btu/lb");
    EXPECT_EQ(cell(1, 5), formatFloat("%0.1f", 31.5 - unit.offset));
}

} // namespace

namespace {

// The Pressure row's context menu asks an altitude and sets the pressure of the standard
// atmosphere there (ASHRAE Handbook - Fundamentals 2017, ch. 1, Table 1: 1,500 m is 84.556 kPa),
// solved with the known pair as a typed pressure is; other rows' menus have no such entry.
TEST_F(VaporixBoxTest, PressureFromAltitude)
{
    QMenu* menu = box->tfPopupMenu();
    auto* fromAltitude = box->findChild<QAction*>("FromAltitudeAction");
    ASSERT_NE(fromAltitude, nullptr);
    const auto openMenuOn = [&](int row) {
        const QPoint at = grid()->cellRect(1, row).center();
        QContextMenuEvent click(QContextMenuEvent::Mouse, at, grid()->viewport()->mapToGlobal(at));
        QApplication::sendEvent(grid()->viewport(), &click);
    };
    enter(7, "40");
    openMenuOn(3);
    ASSERT_TRUE(menu->isVisible());
    EXPECT_FALSE(fromAltitude->isVisible());
    menu->close();

    const std::string order = box->combin().order;
    openMenuOn(2);
    ASSERT_TRUE(menu->isVisible());
    ASSERT_TRUE(fromAltitude->isVisible());
    EXPECT_EQ(fromAltitude->text().toStdString(), "From altitude…");
    bool answered = false;
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog == nullptr || dialog->objectName() != "AltitudeDialog")
            return;
        answered = true;
        // Keys to the dialog's field itself: the offscreen platform moves no keyboard focus.
        QWidget* edit = dialog->findChild<QWidget*>("AltitudeEdit");
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, "1500");
        EXPECT_EQ(dialog->findChild<QLabel*>("AltitudePressure")->text().toStdString(), "84.556 kPa");
        QTest::keyClick(edit, Qt::Key_Return);
    });
    const ModalFailsafe failsafe;
    fromAltitude->trigger();
    menu->close();
    ASSERT_TRUE(answered);
    EXPECT_EQ(cell(1, 2), "84.556");
    EXPECT_EQ(box->statusText(), kReady);
    EXPECT_EQ(box->combin().order, order);   // the pair stays: pressure is an input of every solve
    EXPECT_NEAR(point->state().rh, 0.4, 1e-12);
    EXPECT_NEAR(point->state().pa, 84.556, 0.0005);
}

} // namespace

namespace {

// Wet bulb with enthalpy barely fixes the state: one unit of a shown input's last digit moves the
// dry bulb by kelvins, and the status bar says so after "Ready..."; the state stays valid. Dry bulb
// with relative humidity fixes it well and the status is the plain "Ready...".
TEST_F(VaporixBoxTest, AWeakPairIsSaidInTheStatusBar)
{
    enter(4, "17");
    enter(5, "47.5");
    ASSERT_TRUE(known('b') && known('h'));
    const std::string status = box->statusText();
    EXPECT_EQ(status.rfind("Ready... dry bulb uncertain ±", 0), 0u) << status;
    EXPECT_NE(status.find(" °C with this pair"), std::string::npos) << status;
    EXPECT_TRUE(box->shownValid());
    EXPECT_TRUE(box->chartLink()->chartInput().valid);

    pickUnit(3, 1);   // the note speaks in the dry bulb's unit once the state is solved again
    enter(5, "47.5");
    EXPECT_NE(box->statusText().find(" °F with this pair"), std::string::npos) << box->statusText();

    enter(3, "77");
    enter(7, "50");
    ASSERT_TRUE(known('t') && known('f'));
    EXPECT_EQ(box->statusText(), kReady);
}

} // namespace

namespace {

// What the user sees and what the window holds, to compare a state undone with the one before.
struct WindowView {
    TCalcModel::TSnapshot snapshot;
    std::vector<std::string> cells;
    bool operator==(const WindowView&) const = default;
};

class UndoTest : public VaporixBoxTest {
protected:
    WindowView view() const
    {
        WindowView v{box->snapshot(), {}};
        for (int r = 0; r < grid()->rowCount(); ++r)
            for (int c = 0; c < 3; ++c)
                v.cells.push_back(cell(c, r));
        return v;
    }
    void keys(Qt::KeyboardModifiers modifiers, int times)
    {
        for (int i = 0; i < times; ++i)
            QTest::keyClick(box.get(), Qt::Key_Z, modifiers);
    }
};

// Ten changes of every kind (typed values, the name, units, paste, a state that fails its checks),
// undone with Ctrl+Z, give back the start bit for bit: state, known pair, units, status, every cell;
// Ctrl+Shift+Z gives back the end the same way.
TEST_F(UndoTest, TenChangesUndoneAndRedone)
{
    QAction* undo = box->findChild<QAction*>("UndoAction");
    QAction* redo = box->findChild<QAction*>("RedoAction");
    ASSERT_TRUE(undo != nullptr && redo != nullptr);
    EXPECT_FALSE(undo->isEnabled());
    const WindowView start = view();

    enter(3, "30.123");
    enter(7, "40");
    pickUnit(3, 1);   // °F
    enter(4, "70");
    enter(1, "Office");
    QGuiApplication::clipboard()->setText("22/15");
    box->action(TTechForm::Paste)->trigger();
    enter(2, "95");
    enter(5, "50");
    pickUnit(6, 2);   // gr/lb
    enter(4, "120");   // above the dry bulb
    ASSERT_NE(box->statusText(), kReady);
    const WindowView end = view();
    EXPECT_TRUE(undo->isEnabled());

    keys(Qt::ControlModifier, 10);
    EXPECT_TRUE(view() == start);
    EXPECT_EQ(std::memcmp(&point->state(), &start.snapshot.state, sizeof(TMoistAirRecord)), 0);
    EXPECT_EQ(box->statusText(), kReady);
    EXPECT_EQ(box->combin().pair.count(), 0u);
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_TRUE(redo->isEnabled());

    keys(Qt::ControlModifier | Qt::ShiftModifier, 10);
    EXPECT_TRUE(view() == end);
    EXPECT_NE(box->statusText(), kReady);
    EXPECT_FALSE(redo->isEnabled());
}

// A new change after an undo drops what could be redone; the history keeps the last 100 steps.
TEST_F(UndoTest, ANewChangeEndsRedoAndTheHistoryIsBounded)
{
    for (int i = 0; i < 105; ++i)
        enter(3, QString::number(20 + i % 10 + 0.5 * (i / 10)));
    EXPECT_EQ(box->undoHistory()->stack()->count(), TUndoHistory::kSteps);
    keys(Qt::ControlModifier, 1);
    enter(7, "30");
    EXPECT_FALSE(box->findChild<QAction*>("RedoAction")->isEnabled());
}

} // namespace

namespace {

// SI/IP switches every row at one stroke (Ctrl+U, or the toolbar action); each system keeps the
// units the user picked in it, and the way back gives every row's unit and text back bit for bit.
// The chart takes the units of the rows it follows.
TEST_F(UndoTest, UnitSystemSwitchesEveryRowAndRemembersEachSystemsChoices)
{
    enter(3, "30.123");
    enter(7, "40");
    pickUnit(7, 0);   // a choice of the user's in SI: the fraction
    const WindowView si = view();

    QTest::keyClick(box.get(), Qt::Key_U, Qt::ControlModifier);
    const char* const ipLabels[] = {"InchHg", "°F", "°F", "Btu/lb (0 °F)", "gr/lb", "%", "°F", "Psi", "Psi",
                                    "lb/ft³", "Btu/lb°F", "ft³/lb"};
    for (int r = 2; r <= 13; ++r)
        EXPECT_EQ(cell(2, r), ipLabels[r - 2]) << r;
    EXPECT_EQ(cell(1, 3), formatFloat("%0.1f", 30.123 * 1.8 + 32));
    EXPECT_EQ(std::memcmp(&point->state(), &si.snapshot.state, sizeof(TMoistAirRecord)), 0);
    EXPECT_EQ(box->chartLink()->chartInput().units.temperature, 1);   // the chart's dry bulb in °F
    pickUnit(2, 1);   // a choice of the user's in IP: psia for the barometer
    const WindowView ip = view();

    box->findChild<QAction*>("UnitSystemAction")->trigger();
    EXPECT_TRUE(view().cells == si.cells);
    EXPECT_EQ(std::memcmp(&point->state(), &si.snapshot.state, sizeof(TMoistAirRecord)), 0);
    EXPECT_EQ(box->snapshot().units, si.snapshot.units);
    EXPECT_EQ(box->chartLink()->chartInput().units.temperature, 0);

    QTest::keyClick(box.get(), Qt::Key_U, Qt::ControlModifier);
    EXPECT_TRUE(view().cells == ip.cells);
    EXPECT_EQ(cell(2, 2), "Psi");

    // Undone, a switch gives back the units and the memory of both systems.
    QTest::keyClick(box.get(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(box.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(view() == ip);
}

// The weak-pair note speaks in the dry bulb's unit of the moment: after SI/IP it is said again in
// the units now shown.
TEST_F(UndoTest, TheWeakPairNoteFollowsTheUnitSystem)
{
    QTest::keyClick(box.get(), Qt::Key_U, Qt::ControlModifier);   // IP
    enter(4, "62.6");   // wet bulb 17 °C
    enter(5, "28.1");   // enthalpy 47.5 kJ/kg, in Btu/lb from dry air at 0 °F
    ASSERT_NE(box->statusText().find("°F with this pair"), std::string::npos) << box->statusText();
    QTest::keyClick(box.get(), Qt::Key_U, Qt::ControlModifier);   // back to SI
    EXPECT_EQ(box->statusText().find("°F"), std::string::npos) << box->statusText();
    EXPECT_EQ(box->statusText().rfind("Ready...", 0), 0u);
}

// The units column is as wide as Align makes it for the longest label it shows: after a unit is
// picked, after SI/IP, and at start with widths stored before the label existed. The other columns
// keep their widths, so the window widens and the whole column stays inside it.
class UnitsColumnTest : public VaporixBoxTest {
protected:
    static void expectUnitsFit(TVaporixBox& window)
    {
        TEntryGrid& g = *window.grid();
        ASSERT_EQ(g.cells(2, TVaporixBox::EnthalpyRow), "Btu/lb (0 °F)");
        const int shown = g.colWidths(2);
        int used = 0;
        for (int c = 0; c < g.colCount(); ++c)
            used += g.colWidths(c) + g.gridLineWidth();
        EXPECT_LE(used, g.viewport()->width() + g.gridLineWidth());
        QTest::mouseClick(window.button(TTechForm::Align), Qt::LeftButton);
        EXPECT_GE(shown, g.colWidths(2)) << "Align widened the units column";
    }
};

TEST_F(UnitsColumnTest, PickedInTheList)
{
    const int valueWidth = grid()->colWidths(1);
    ASSERT_TRUE(pickUnit(TVaporixBox::EnthalpyRow, 2));
    EXPECT_EQ(grid()->colWidths(1), valueWidth);
    expectUnitsFit(*box);
}

TEST_F(UnitsColumnTest, SwitchedToInchPound)
{
    QTest::keyClick(box.get(), Qt::Key_U, Qt::ControlModifier);
    expectUnitsFit(*box);
}

TEST_F(UnitsColumnTest, AtStartWithWidthsStoredBeforeTheLabel)
{
    QTemporaryDir home;   // nothing is saved: the store only hands its values to the window
    TSettingsStore store = settingsIn(home);
    store.writeInteger("Settings", "ColWidths2", 50);
    store.writeInteger("Settings", "Row" + std::to_string(TVaporixBox::EnthalpyRow), 2);
    TVaporixBox window(VAPORIX_PROGRAM_FILE);
    QObject owner;
    loadSettings(store, window, &owner);
    activate(&window);
    expectUnitsFit(window);
}

// A status text longer than the window is wide (a weak pair's note) is shown whole at the window's
// default width: on more lines, the window as much taller, the grid's rows all still shown; the window's height comes back with a short text, and is the one kept in
// the settings even while the long text shows.
struct LongStatusCase {
    const char* name;
    int unitRow, unitIndex;   // a unit picked first; row 0: none
    std::vector<std::pair<int, const char*>> typed;
    const char* begins;
};

class ALongStatusText : public VaporixBoxTest, public testing::WithParamInterface<LongStatusCase> {};

TEST_P(ALongStatusText, IsShownWholeAtTheDefaultWidth)
{
    const LongStatusCase& c = GetParam();
    if (c.unitRow > 0) {
        ASSERT_TRUE(pickUnit(c.unitRow, c.unitIndex));
    }
    const QSize size = box->size();
    const auto* status = box->findChild<QLabel*>("StatusBar1");
    ASSERT_NE(status, nullptr);
    for (const auto& [row, text] : c.typed)
        enter(row, text);
    const QString text = status->text();
    ASSERT_EQ(text.toStdString().rfind(c.begins, 0), 0u) << text.toStdString();
    const QRect room = status->contentsRect();
    ASSERT_GT(status->fontMetrics().horizontalAdvance(text), room.width());   // longer than a line
    EXPECT_TRUE(status->wordWrap());
    EXPECT_LE(status->fontMetrics().boundingRect(QRect(0, 0, room.width(), 10000), Qt::TextWordWrap, text).height(),
              room.height());
    EXPECT_EQ(box->width(), size.width());
    EXPECT_LE(status->mapTo(box.get(), QPoint(0, status->height())).y(), box->height());
    const QRect last = grid()->cellRect(0, grid()->rowCount() - 1);
    EXPECT_FALSE(last.isEmpty());
    EXPECT_LE(last.bottom(), grid()->viewport()->height());
    QTemporaryDir home;
    TSettingsStore store = settingsIn(home);
    saveSettings(store, *box);
    EXPECT_EQ(store.readInteger(box->objectName().toStdString(), "Height", 0), size.height());

    QTest::keyClick(box.get(), Qt::Key_Z, Qt::ControlModifier);   // back to a state with a short text
    ASSERT_EQ(box->statusText(), kReady);
    EXPECT_EQ(box->size(), size);
}

const LongStatusCase kLongStatusCases[] = {
    {"WeakPair", 0, 0, {{4, "17"}, {5, "47.5"}}, "Ready... dry bulb uncertain ±"},
    {"WeakPairInFahrenheit", TVaporixBox::DryBulbRow, 1, {{4, "17"}, {5, "47.5"}}, "Ready... dry bulb uncertain ±"},
};

INSTANTIATE_TEST_SUITE_P(Window, ALongStatusText, testing::ValuesIn(kLongStatusCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
