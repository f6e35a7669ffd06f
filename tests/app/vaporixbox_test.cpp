// The moist air state window, driven as a user drives it: clicks and keys into the real grid,
// toolbar actions, the clipboard, and switching to another window.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QFileDialog>
#include <QImage>
#include <QMenu>
#include <QContextMenuEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstring>
#include <memory>

#include <gtest/gtest.h>

#include "app/vaporixbox.h"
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

TEST_F(VaporixBoxTest, AUnitChangeRedisplaysWithoutSolving)
{
    enter(7, "40");
    const TMoistAirRecord before = point->state();
    // The picker is modal: click °F in it once it is up.
    bool picked = false;
    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<TUnitsForm*>(QApplication::activeModalWidget());
        if (form == nullptr)
            return;
        picked = true;
        TMyListBox* list = form->listBox1();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    });
    QTimer failsafe;
    failsafe.setSingleShot(true);
    QObject::connect(&failsafe, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    failsafe.start(5000);
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, grid()->cellRect(2, 3).center());
    EXPECT_TRUE(picked);
    EXPECT_EQ(cell(2, 3), "°F");
    EXPECT_EQ(cell(1, 3), "77.0");
    EXPECT_EQ(box->statusText(), kReady);
    EXPECT_EQ(std::memcmp(&before, &point->state(), sizeof before), 0);
}

TEST_F(VaporixBoxTest, SaveOfAnInvalidStateOpensNoDialog)
{
    enter(4, "30");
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
    EXPECT_FALSE(dialogShown);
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
    ASSERT_GE(lines.size(), 13);
    EXPECT_EQ(lines[0].toStdString(), "Property,Value,Units");
    EXPECT_EQ(lines[1].toStdString(), "Name,\"Moist Air\",");
    EXPECT_EQ(lines[3].toStdString(), "\"Dry Bulb\",25.0,°C");
    EXPECT_EQ(lines[13].toStdString(), "");   // every row ends with CR LF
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
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions().first()->text().toStdString(), "Copy to XML");
    menu->actions().first()->trigger();
    menu->close();
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith("<?xml version=\"1.0.0.0\" ?>\r\n"));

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
