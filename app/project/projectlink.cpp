/*
 * Wires the project's file and report operations into the chart window. Once a chart form exists,
 * joinForm puts a TProjectDock in it and adds a toolbar whose four actions run New, Open, Save and
 * Export report through runGuarded. New and Open first go through mayDiscard, which may ask the
 * user and save. Saving writes the file and then marks the project saved under that path.
 * Questions to the user go through the askUnsaved and askRecover members, set here to message
 * boxes. When a recovery path is set, writeRecovery writes unsaved changes to it and offerRecovery
 * offers them back.
 */
#include "app/project/projectlink.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <cstdio>
#include <QToolBar>

#include "app/chart/chartlink.h"
#include "app/frame/guarded.h"
#include "app/project/projectdock.h"
#include "app/project/projectfile.h"
#include "app/report/projectreport.h"
#include "app/frame/airconbox.h"
#include "chart/chartform.h"
#include "chart/psychart.h"
#include "chart/chartoverlay.h"
#include "core/propertytable.h"
#include "core/userwork.h"
#include "platform/messagebox.h"

namespace {

// Qt's own dialog is used, not the platform's; the default suffix is added to a name typed without
// one.
QFileDialog* fileDialog(QWidget* parent, const char* name, const QString& title, bool save, const QString& filter,
                        const QString& suffix)
{
    auto* dialog = new QFileDialog(parent, title);
    dialog->setObjectName(name);
    dialog->setOptions(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog->setNameFilter(filter);
    dialog->setDefaultSuffix(suffix);
    return dialog;
}

// Enter saves and Escape cancels; any other result, such as closing the box, counts as Cancel.
TProjectLink::TAnswer askSaveDiscardCancel(QWidget* parent, const QString& projectName)
{
    QMessageBox ask(QMessageBox::Warning, QStringLiteral("Unsaved project"),
                    QStringLiteral("The project “%1” has changes that are not saved. Save them?").arg(projectName),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    ask.setObjectName("UnsavedProjectBox");
    ask.setDefaultButton(QMessageBox::Save);
    ask.setEscapeButton(QMessageBox::Cancel);
    switch (ask.exec()) {
    case QMessageBox::Save: return TProjectLink::TAnswer::Save;
    case QMessageBox::Discard: return TProjectLink::TAnswer::Discard;
    default: return TProjectLink::TAnswer::Cancel;
    }
}

// Escape answers No; any answer but Yes declines recovery.
bool askRecoverProject(QWidget* parent)
{
    QMessageBox ask(QMessageBox::Question, QStringLiteral("Recover project"),
                    QStringLiteral("Vaporix was ended with unsaved changes to a project. Recover them?"),
                    QMessageBox::Yes | QMessageBox::No, parent);
    ask.setObjectName("RecoverProjectBox");
    ask.setEscapeButton(QMessageBox::No);
    return ask.exec() == QMessageBox::Yes;
}

}  // namespace

TProjectLink::TProjectLink(TUserWork& work, TChartLink& chart, TAirConBox& host)
    : QObject(&host), m_work(work), m_chart(chart), m_host(host)
{
    setObjectName("ProjectLink");
    // The question is parented to whichever window is active at the time.
    askUnsaved = [this](const QString& name) { return askSaveDiscardCancel(QApplication::activeWindow(), name); };
    askRecover = [this] { return askRecoverProject(&m_host); };
    // The chart form may be made later, and formMade joins it then; a form that exists already is
    // joined now.
    connect(&chart, &TChartLink::formMade, this, [this](TChartForm* form) { joinForm(form); });
    if (chart.hasForm())
        joinForm(chart.form());
}

void TProjectLink::joinForm(TChartForm* form)
{
    // Only the first form gets a dock and a toolbar.
    if (m_dock != nullptr)
        return;
    m_dock = new TProjectDock(m_work, form);
    form->addDockWidget(Qt::RightDockWidgetArea, m_dock);
    auto* bar = form->addToolBar("Project");
    bar->setObjectName("ProjectToolBar");
    bar->setMovable(false);
    m_newAction = bar->addAction("New project");
    m_newAction->setObjectName("NewProjectAction");
    m_openAction = bar->addAction("Open project…");
    m_openAction->setObjectName("OpenProjectAction");
    m_saveAction = bar->addAction("Save project…");
    m_saveAction->setObjectName("SaveProjectAction");
    m_reportAction = bar->addAction("Export report…");
    m_reportAction->setObjectName("ExportReportAction");
    connect(m_newAction, &QAction::triggered, this, [this] { runGuarded([this] { newProject(); }); });
    connect(m_openAction, &QAction::triggered, this, [this] { runGuarded([this] { openActionExecute(); }); });
    connect(m_saveAction, &QAction::triggered, this, [this] { runGuarded([this] { saveActionExecute(); }); });
    connect(m_reportAction, &QAction::triggered, this, [this] { runGuarded([this] { reportActionExecute(); }); });
}

// The member is taken by reference, so the value returned is the one that joinForm may have just
// set during m_chart.form().
template <class T>
T* TProjectLink::joined(T* const& member)
{
    m_chart.form();   // the chart window, and the dock and actions in it, made when first asked for
    return member;
}

TProjectDock* TProjectLink::dock() { return joined(m_dock); }
QAction* TProjectLink::newAction() { return joined(m_newAction); }
QAction* TProjectLink::openAction() { return joined(m_openAction); }
QAction* TProjectLink::saveAction() { return joined(m_saveAction); }
QAction* TProjectLink::reportAction() { return joined(m_reportAction); }

QFileDialog* TProjectLink::projectDialog(bool save)
{
    // A reference to the member, so the first call makes the dialog and stores it for later calls.
    QFileDialog*& dialog = save ? m_saveDialog : m_openDialog;
    if (dialog == nullptr)
        dialog = fileDialog(m_chart.form(), save ? "SaveProjectDialog" : "OpenProjectDialog",
                            save ? "Save project" : "Open project", save, "Vaporix project (*.vxp)", "vxp");
    return dialog;
}

QFileDialog* TProjectLink::reportDialog()
{
    if (m_reportDialog == nullptr)
        m_reportDialog = fileDialog(m_chart.form(), "ReportDialog", "Export report", true, "PDF (*.pdf)", "pdf");
    return m_reportDialog;
}

QString TProjectLink::chooseProjectFile(bool save)
{
    return QString::fromStdString(m_host.chooseFile(projectDialog(save)));
}

bool TProjectLink::newProject()
{
    if (!mayDiscard())
        return false;
    // An empty project with no file name.
    m_work.act("New project", TUserWork::TScope::Project, [this] { m_work.project().replace({}, {}); });
    return true;
}

void TProjectLink::openProject(const std::string& path)
{
    try {
        // The file is read before the step, so a failed read leaves the project and the undo
        // history untouched.
        const TAirProject opened = readProjectFile(path);
        m_work.act("Open project", TUserWork::TScope::Project, [&] { m_work.project().replace(opened, path); });
    } catch (const EError& e) {
        showErrorMessage(e.what());
    }
}

// writeProjectFile throws on failure, and then markSaved is not reached and the project stays
// modified.
void TProjectLink::saveProject(const std::string& path)
{
    writeProjectFile(path, m_work.project().project());
    m_work.project().markSaved(path);
}

void TProjectLink::exportReport(const QString& path)
{
    std::vector<TReportColumn> columns;
    const TCalcModel& calc = m_work.calc();
    // Each report column takes the unit that the calculator shows for that property.
    for (const TPropertyDef& p : recordProperties())
        columns.push_back(reportColumn(p, calc.unit(static_cast<int>(p.id))));
    TChartForm* form = m_chart.form();
    // The chart is refreshed before its model and colours are read for the report.
    m_chart.refresh();
    const TPsyChart& chart = *form->chart();
    const TProjectUnits units = projectUnits(calc);
    const TAirProject& project = m_work.project().project();
    writeProjectReport(path, chart.model(), chart.viewState().colors, projectOverlay(project), project, columns, units);
}

bool TProjectLink::saveWithQuestion()
{
    // A project with a file name is saved there without asking; only an untitled one gets the
    // dialog.
    std::string path = m_work.project().fileName();
    if (path.empty())
        path = chooseProjectFile(true).toStdString();
    // An empty path means the dialog was cancelled; returning false makes mayDiscard keep the
    // changes.
    if (path.empty())
        return false;
    try {
        saveProject(path);
    } catch (const EError& e) {
        showErrorMessage(e.what());
        return false;
    }
    return true;
}

bool TProjectLink::mayDiscard()
{
    if (!m_work.project().modified())
        return true;
    const std::string& file = m_work.project().fileName();
    const QString name = file.empty() ? QStringLiteral("Untitled") : QFileInfo(QString::fromStdString(file)).fileName();
    // Save discards only if the save succeeds; Discard always allows it; Cancel does not.
    switch (askUnsaved(name)) {
    case TAnswer::Save: return saveWithQuestion();
    case TAnswer::Discard: return true;
    case TAnswer::Cancel: break;
    }
    return false;
}

void TProjectLink::writeRecovery()
{
    if (m_recoveryFile.empty())
        return;
    // With nothing unsaved the old recovery file is removed, so the next session offers nothing.
    if (!m_work.project().modified()) {
        std::remove(m_recoveryFile.c_str());
        return;
    }
    try {
        writeProjectFile(m_recoveryFile, m_work.project().project());
    } catch (const EError&) {
        // The session is ending: there is no one left to tell.
    }
}

void TProjectLink::offerRecovery()
{
    if (m_recoveryFile.empty() || !QFileInfo::exists(QString::fromStdString(m_recoveryFile)))
        return;
    // The file is removed whatever the answer, and also after a failed read, so it is offered at
    // most once.
    if (askRecover()) {
        try {
            TAirProject recovered = readProjectFile(m_recoveryFile);
            // Unsaved changes, as they were: a new project with them in it.
            m_work.act("Recover project", TUserWork::TScope::Project, [&] {
                m_work.project().replace({}, {});
                m_work.project().assign(recovered);
            });
        } catch (const EError& e) {
            showErrorMessage(e.what());
        }
    }
    std::remove(m_recoveryFile.c_str());
}

void TProjectLink::openActionExecute()
{
    if (!mayDiscard())
        return;
    // An empty path means the dialog was cancelled.
    if (const QString path = chooseProjectFile(false); !path.isEmpty())
        openProject(path.toStdString());
}

void TProjectLink::saveActionExecute()
{
    // Always asks for a path, unlike saveWithQuestion; a write error is thrown out of this method.
    if (const QString path = chooseProjectFile(true); !path.isEmpty())
        saveProject(path.toStdString());
}

void TProjectLink::reportActionExecute()
{
    // The report goes to the chosen PDF path; a cancelled dialog gives an empty path and nothing
    // is written.
    if (const QString path = QString::fromStdString(m_host.chooseFile(reportDialog())); !path.isEmpty())
        exportReport(path);
}
