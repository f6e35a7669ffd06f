// The project beside the calculator's chart, driven as a user drives it: points added from the
// calculator and selected back into it, a mixing made in the dock, the project saved and opened
// through its dialogs, a damaged project refused, and the report exported.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <memory>

#include <gtest/gtest.h>

#include "app/chart/chartlink.h"
#include "app/project/processform.h"
#include "app/project/projectdock.h"
#include "app/project/projectfile.h"
#include "app/project/projectlink.h"
#include "app/calculator/vaporixbox.h"
#include "core/userwork.h"
#include "platform/numtext.h"
#include "chart/chartform.h"
#include "chart/psychart.h"
#include "core/psypoint.h"
#include "core/quickstate.h"
#include "entry/entrygrid.h"
#include "platform/messagebox.h"
#include "tests/app/windowfixture.h"

namespace {

class ProjectLinkTest : public WindowFixture {
protected:
    ProjectLinkTest()
    {
        startState = "35/24";
        startName = "Outdoor";
    }

    void SetUp() override
    {
        WindowFixture::SetUp();
        if (HasFatalFailure())
            return;
        QTest::keyClick(box.get(), Qt::Key_H, Qt::ControlModifier);   // the chart, with its dock
        link = box->findChild<TProjectLink*>();
        ASSERT_NE(link, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(box->chartLink()->form()));
    }

    // A "db/wb" text pasted into the calculator, as the user enters a state quickly.
    void pasteState(const char* text, const char* name)
    {
        QApplication::clipboard()->setText(text);
        box->pasteDbWb();
        point->setCaption(name);
    }

    void clickRow(int row)
    {
        QListWidget* list = link->dock()->pointList();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }

    // Accepts the file dialog of Action with Path typed as its file name.
    static void runWithFile(QAction* action, QFileDialog* dialog, const QString& path, bool byKeys = false)
    {
        // Once the dialog is up: a question before it (unsaved changes) is answered first.
        auto* poll = new QTimer(dialog);
        QObject::connect(poll, &QTimer::timeout, dialog, [dialog, path, poll, byKeys] {
            if (!dialog->isVisible())
                return;
            poll->deleteLater();
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(name, nullptr);
            // Typed where the user types it: the dialog forgets the file selected last time only
            // while its name field has the focus.
            QApplication::setActiveWindow(dialog);
            name->setFocus();
            if (byKeys) {   // key by key, and Enter, as the user types: the completion list opens
                name->clear();
                QTest::keyClicks(name, path, Qt::NoModifier, 2);
                QTest::keyClick(name, Qt::Key_Return);
                return;
            }
            name->setText(path);
            // The dialog's own button: a Return could go to the name completer's list, which the
            // folder's listing may open at any moment.
            auto* buttons = dialog->findChild<QDialogButtonBox*>("buttonBox");
            ASSERT_NE(buttons, nullptr);
            QTest::mouseClick(buttons->buttons().first(), Qt::LeftButton);
        });
        poll->start(5);
        QTimer::singleShot(5000, dialog, [dialog] { dialog->reject(); });   // failsafe
        action->trigger();
    }

    TProjectLink* link = nullptr;
};

TEST_F(ProjectLinkTest, PointsComeFromTheCalculatorAndGoBackToIt)
{
    TProjectDock* dock = link->dock();
    QTest::mouseClick(dock->addPointButton(), Qt::LeftButton);
    pasteState("24/17", "Return");
    QTest::mouseClick(dock->addPointButton(), Qt::LeftButton);
    ASSERT_EQ(dock->project().points.size(), 2u);
    EXPECT_EQ(dock->project().points[0].name, "Outdoor");
    EXPECT_EQ(dock->project().points[1].name, "Return");

    clickRow(0);
    EXPECT_EQ(point->caption(), "Outdoor");
    EXPECT_EQ(point->state().db, 35.0);
    EXPECT_EQ(box->grid()->cells(1, TVaporixBox::DryBulbRow), "35.0");
    EXPECT_EQ(box->chartLink()->form()->chart()->viewState().overlay.points.size(), 2u);
}

TEST_F(ProjectLinkTest, SavedProjectOpensAgainAndADamagedOneChangesNothing)
{
    TProjectDock* dock = link->dock();
    QTest::mouseClick(dock->addPointButton(), Qt::LeftButton);
    pasteState("24/17", "Return");
    QTest::mouseClick(dock->addPointButton(), Qt::LeftButton);
    clickRow(1);
    dock->processKindBox()->setFocus();
    QTest::keyClicks(dock->processKindBox(), "Mix");
    QTest::mouseClick(dock->addProcessButton(), Qt::LeftButton);
    ASSERT_EQ(dock->project().points.size(), 3u);

    QTemporaryDir dir;
    const QString path = dir.filePath("summer.vxp");
    runWithFile(link->saveAction(), link->projectDialog(true), path);
    const std::string saved = encodeProject(dock->project());
    ASSERT_TRUE(QFile::exists(path));

    // A damaged file: refused with its message, the dock as it was.
    const QString damaged = dir.filePath("damaged.vxp");
    std::ofstream(damaged.toStdString()) << saved.substr(0, saved.size() / 3);
    TMessageRecorder messages;
    runWithFile(link->openAction(), link->projectDialog(false), damaged);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text.rfind("Error reading project " + damaged.toStdString() + ": ", 0), 0u);
    EXPECT_EQ(encodeProject(dock->project()), saved);

    bool asked = false;
    answerMessageBox("DeletePointBox", QMessageBox::Yes, &asked);   // the mixed point, with its process
    QTest::mouseClick(dock->findChild<QPushButton*>("DeletePoint"), Qt::LeftButton);
    EXPECT_TRUE(asked);
    asked = false;
    answerMessageBox("UnsavedProjectBox", QMessageBox::Discard, &asked);
    runWithFile(link->openAction(), link->projectDialog(false), path);
    EXPECT_TRUE(asked);
    EXPECT_EQ(messages.shown.size(), 1u) << messages.shown.back().text;   // only the damaged file's
    EXPECT_EQ(encodeProject(dock->project()), saved);
    EXPECT_EQ(box->chartLink()->form()->chart()->viewState().overlay.segments.size(), 1u);

    const QString report = dir.filePath("summer.pdf");
    runWithFile(link->reportAction(), link->reportDialog(), report);
    QFile pdf(report);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF-"));
}

// The windows below are views of one work: what one changes, every other shows; every user action
// is one undo step; nothing unsaved goes without a question. Each case is a fault users met.
class WorkViewsTest : public ProjectLinkTest {
protected:
    TProjectDock* dock() const { return link->dock(); }
    const TAirProject& project() const { return box->work().project().project(); }

    // Outdoor (35/24) and Return (24/17) as points, and the two mixed, the mix selected.
    void mixTwoPoints()
    {
        QTest::mouseClick(dock()->addPointButton(), Qt::LeftButton);
        pasteState("24/17", "Return");
        QTest::mouseClick(dock()->addPointButton(), Qt::LeftButton);
        clickRow(1);
        dock()->processKindBox()->setFocus();
        QTest::keyClicks(dock()->processKindBox(), "Mix");
        QTest::mouseClick(dock()->addProcessButton(), Qt::LeftButton);
        ASSERT_EQ(project().points.size(), 3u);
        ASSERT_EQ(dock()->pointList()->currentRow(), 2);
    }

    // Types Text into a field of the process form and leaves it with Key.
    static void typeAndLeave(QDoubleSpinBox* box, const QString& text, Qt::Key key)
    {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, text);
        QTest::keyClick(box, key);
    }

    QTemporaryDir dir;
};

// A value typed into a process form after Open project and left with Tab counts, as Enter does.
TEST_F(WorkViewsTest, TabAppliesAFormValueAfterOpenProject)
{
    mixTwoPoints();
    const QString path = dir.filePath("mix.vxp");
    runWithFile(link->saveAction(), link->projectDialog(true), path);
    runWithFile(link->openAction(), link->projectDialog(false), path, true);
    ASSERT_EQ(project().points.size(), 3u);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);   // the name's completion list is gone
    activate(box->chartLink()->form());   // the user's click back into the window
    clickRow(2);
    typeAndLeave(dock()->processForm()->flowBox(), "7000", Qt::Key_Tab);
    EXPECT_NEAR(project().processes.at(0).setup.flowA.value, 7000.0 / 3600.0, 1e-12);
    EXPECT_TRUE(box->work().project().modified());
}

// A process recomputed from its form moves its result, and the calculator showing that result
// moves with it: one state, one marker.
TEST_F(WorkViewsTest, TheCalculatorFollowsTheResultItShows)
{
    mixTwoPoints();
    typeAndLeave(dock()->processForm()->flowBox(), "7000", Qt::Key_Return);
    const TProjectPoint& mixed = project().points.at(2);
    EXPECT_EQ(std::memcmp(&point->state(), &mixed.state, sizeof mixed.state), 0);
    EXPECT_EQ(box->grid()->cells(1, TVaporixBox::AbsHumidityRow), formatFloat("%0.2f", mixed.state.wa * 1000));
    const TPsyChart& chart = *box->chartLink()->form()->chart();
    EXPECT_EQ(chart.model().input().state.wa, mixed.state.wa);
    EXPECT_EQ(chart.viewState().overlay.points.at(2).wKgKg, mixed.state.wa);
}

// Delete on a point that processes use asks first; No keeps everything, Yes deletes the point
// with its processes, and Ctrl+Z brings both back.
TEST_F(WorkViewsTest, DeletingAPointInUseAsksAndIsUndone)
{
    mixTwoPoints();
    clickRow(0);   // Outdoor: the mixing reads it
    const std::string before = encodeProject(project());
    QPushButton* remove = dock()->deleteButton();
    bool asked = false;
    answerMessageBox("DeletePointBox", QMessageBox::No, &asked);
    QTest::mouseClick(remove, Qt::LeftButton);
    EXPECT_TRUE(asked);
    EXPECT_EQ(encodeProject(project()), before);

    asked = false;
    answerMessageBox("DeletePointBox", QMessageBox::Yes, &asked);
    QTest::mouseClick(remove, Qt::LeftButton);
    EXPECT_TRUE(asked);
    EXPECT_EQ(project().points.size(), 2u);
    EXPECT_TRUE(project().processes.empty());

    activate(box->chartLink()->form());
    QTest::keyClick(box->chartLink()->form(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(encodeProject(project()), before);
    EXPECT_EQ(dock()->pointList()->count(), 3);
}

// Closing with an unsaved project asks Save / Discard / Cancel; Escape cancels and the window
// stays. A session that ends the program leaves the project in the recovery file, and the next
// start offers it back.
TEST_F(WorkViewsTest, UnsavedWorkIsAskedAboutAndRecovered)
{
    mixTwoPoints();
    bool asked = false;
    answerMessageBox("UnsavedProjectBox", QMessageBox::NoButton, &asked);
    box->close();
    EXPECT_TRUE(asked);
    EXPECT_TRUE(box->isVisible());

    const std::string recovery = dir.filePath("vaporix-recovery.vxp").toStdString();
    link->setRecoveryFile(recovery);
    link->writeRecovery();   // as a SIGTERM, SIGHUP or the session's end does
    const std::string lost = encodeProject(project());

    TUserWork next;
    TVaporixBox again(VAPORIX_PROGRAM_FILE, &next);
    again.setPoint(point.get());
    TProjectLink& nextLink = *again.projectLink();
    nextLink.setRecoveryFile(recovery);
    asked = false;
    answerMessageBox("RecoverProjectBox", QMessageBox::Yes, &asked);
    nextLink.offerRecovery();
    EXPECT_TRUE(asked);
    EXPECT_EQ(encodeProject(next.project().project()), lost);
    EXPECT_TRUE(next.project().modified());
    EXPECT_FALSE(QFile::exists(QString::fromStdString(recovery)));
    again.onCloseQuery = nullptr;
}

// Ctrl+U in the chart window switches the calculator, the chart, the process form and the loads.
TEST_F(WorkViewsTest, UnitSystemFromTheChartWindowReachesTheForms)
{
    mixTwoPoints();
    clickRow(1);   // Return: a sensible process from it
    dock()->processKindBox()->setFocus();
    QTest::keyClick(dock()->processKindBox(), Qt::Key_Home);   // sensible heating or cooling
    ASSERT_EQ(dock()->processKindBox()->currentIndex(), 0);
    QTest::mouseClick(dock()->addProcessButton(), Qt::LeftButton);
    TProcessForm* form = dock()->processForm();
    ASSERT_TRUE(form->value1Box()->suffix().contains("°C"));
    activate(box->chartLink()->form());
    QTest::keyClick(box->chartLink()->form(), Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(box->unitSystem().current(), TUnitSystem::TSystem::IP);
    EXPECT_EQ(box->grid()->cells(2, TVaporixBox::DryBulbRow), "°F");
    EXPECT_TRUE(form->value1Box()->suffix().contains("°F"));
    EXPECT_TRUE(form->loadsLabel()->text().contains("Btu/hr")) << form->loadsLabel()->text().toStdString();
}

// Selecting a point is a step: Ctrl+Z gives back the calculator's state before it.
TEST_F(WorkViewsTest, SelectingAPointIsUndone)
{
    QTest::mouseClick(dock()->addPointButton(), Qt::LeftButton);   // Outdoor, 35/24
    pasteState("24/17", "Return");
    QTest::mouseClick(dock()->addPointButton(), Qt::LeftButton);
    pasteState("30/20", "Office");   // the calculator's own state, in no point
    const TMoistAirRecord shown = point->state();
    clickRow(0);
    ASSERT_EQ(point->caption(), "Outdoor");
    QTest::keyClick(box.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(std::memcmp(&point->state(), &shown, sizeof shown), 0);
    EXPECT_EQ(point->caption(), "Office");
    EXPECT_EQ(box->grid()->cells(1, TVaporixBox::DryBulbRow), "30.0");
    EXPECT_EQ(dock()->pointList()->currentRow(), 1);
}

}  // namespace

