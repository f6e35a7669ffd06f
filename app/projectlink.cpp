/*
 * Builds the project dock and a "Project" toolbar inside the calculator's chart window and wires
 * them both ways. Add point takes the calculator's point, and a selected point is written back
 * into the calculator. Every dock change and every status-text change of the box runs refresh,
 * which passes the chart input's units to the dock and the dock's overlay to the chart. The three
 * actions go through runGuarded, ask for a path in a file dialog made on first use, then open,
 * save or export.
 */
#include "app/projectlink.h"

#include <QAction>
#include <QFileDialog>
#include <QToolBar>

#include "app/chartlink.h"
#include "app/guarded.h"
#include "app/projectdock.h"
#include "app/projectfile.h"
#include "app/projectreport.h"
#include "app/vaporixbox.h"
#include "chart/chartform.h"
#include "chart/psychart.h"
#include "core/psypoint.h"
#include "entry/entrygrid.h"
#include "platform/messagebox.h"

namespace {

// The calculator's rows, in its order, as the report's points table shows them.
struct TRowField {
    // row is the number of the calculator grid row whose chosen unit the column takes; field
    // selects the record member that is shown.
    int row;
    const char* caption;
    TQuantityKind kind;
    double TMoistAirRecord::* field;
};
// Each entry pairs a grid row with a quantity kind for shownUnit; exportReport looks up each row's
// current unit index.
constexpr TRowField kRowFields[] = {
    {2, "Pressure", 36, &TMoistAirRecord::pa},      {3, "Dry Bulb", 43, &TMoistAirRecord::db},
    {4, "Wet Bulb", 43, &TMoistAirRecord::wb},      {5, "Enthalpy", 18, &TMoistAirRecord::ha},
    {6, "Abs Humidity", 22, &TMoistAirRecord::wa},  {7, "Rel Humidity", 40, &TMoistAirRecord::rh},
    {8, "Dew Point", 43, &TMoistAirRecord::td},     {9, "Vap Pressure", 35, &TMoistAirRecord::pv},
    {10, "Sat Pressure", 35, &TMoistAirRecord::ps}, {11, "Density", 12, &TMoistAirRecord::ro},
    {12, "Specific Heat", 41, &TMoistAirRecord::cp},
};

QFileDialog* fileDialog(QWidget* parent, const char* name, const QString& title, bool save, const QString& filter,
                        const QString& suffix)
{
    // The chart form is the parent, so Qt deletes the dialog with it; the caller keeps the pointer
    // and reuses the dialog.
    auto* dialog = new QFileDialog(parent, title);
    dialog->setObjectName(name);
    dialog->setOptions(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Save mode accepts a new name and appends the default suffix when none is typed; open mode
    // accepts only an existing file.
    dialog->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog->setNameFilter(filter);
    dialog->setDefaultSuffix(suffix);
    return dialog;
}

// The chosen file of a dialog the user accepted; empty when cancelled.
QString chosenFile(QFileDialog* dialog)
{
    // exec blocks until the dialog closes; an accepted dialog with no selection counts as
    // cancelled.
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return {};
    return dialog->selectedFiles().first();
}

}  // namespace

// The box's chart link and form must already exist, because the dock and the toolbar are attached
// to that form.
TProjectLink::TProjectLink(TVaporixBox& box) : QObject(&box), m_box(box)
{
    setObjectName("ProjectLink");
    TChartForm* form = box.chartLink()->form();
    m_dock = new TProjectDock(form);
    form->addDockWidget(Qt::RightDockWidgetArea, m_dock);
    m_dock->currentState = [this](std::string& name, TMoistAirRecord& state) {
        const TPsyPoint* point = m_box.point();
        // With no calculator point, Add point does nothing.
        if (point == nullptr)
            return false;
        name = point->caption();
        state = point->state();
        return true;
    };
    // A selected point comes into the calculator as a loaded state does: the rows show it, the
    // known pair and the status stay.
    m_dock->onPointSelected = [this](const TProjectPoint& p) {
        if (TPsyPoint* point = m_box.point()) {
            point->setState(p.state);
            point->setCaption(p.name);
            m_box.showPoint();
            m_box.chartLink()->refresh();
        }
    };
    m_dock->onProjectChanged = [this] { refresh(); };

    auto* bar = form->addToolBar("Project");
    bar->setObjectName("ProjectToolBar");
    bar->setMovable(false);
    m_openAction = bar->addAction("Open project…");
    m_openAction->setObjectName("OpenProjectAction");
    m_saveAction = bar->addAction("Save project…");
    m_saveAction->setObjectName("SaveProjectAction");
    m_reportAction = bar->addAction("Export report…");
    m_reportAction->setObjectName("ExportReportAction");
    // Each action runs inside runGuarded, so the EError that saveProject or writeProjectReport may
    // throw passes into it.
    connect(m_openAction, &QAction::triggered, this, [this] { runGuarded([this] { openActionExecute(); }); });
    connect(m_saveAction, &QAction::triggered, this, [this] { runGuarded([this] { saveActionExecute(); }); });
    connect(m_reportAction, &QAction::triggered, this, [this] { runGuarded([this] { reportActionExecute(); }); });
    // Besides the dock's own changes, a change of the box's status text also triggers a refresh.
    connect(&box, &TTechForm::statusTextChanged, this, [this] { refresh(); });
}

void TProjectLink::refresh()
{
    const TChartInput input = m_box.chartLink()->chartInput();
    // The dock's units are taken from the chart's input, so the forms and the chart show the same
    // units.
    m_dock->setUnits({input.units.temperature, input.units.humidity, input.units.enthalpy});
    m_box.chartLink()->form()->chart()->setOverlay(m_dock->chartOverlay());
}

QFileDialog* TProjectLink::projectDialog(bool save)
{
    // A reference to the matching member, so the dialog made here is stored there and returned by
    // later calls.
    QFileDialog*& dialog = save ? m_saveDialog : m_openDialog;
    if (dialog == nullptr)
        dialog = fileDialog(m_box.chartLink()->form(), save ? "SaveProjectDialog" : "OpenProjectDialog",
                            save ? "Save project" : "Open project", save, "Vaporix project (*.vxp)", "vxp");
    return dialog;
}

QFileDialog* TProjectLink::reportDialog()
{
    if (m_reportDialog == nullptr)
        m_reportDialog = fileDialog(m_box.chartLink()->form(), "ReportDialog", "Export report", true, "PDF (*.pdf)", "pdf");
    return m_reportDialog;
}

void TProjectLink::openProject(const std::string& path)
{
    try {
        // If readProjectFile throws, setProject never runs and the dock keeps its project.
        m_dock->setProject(readProjectFile(path));
    } catch (const EError& e) {
        showErrorMessage(e.what());
    }
}

void TProjectLink::saveProject(const std::string& path)
{
    // Errors are not caught here, unlike in openProject; when this is called from the action, they
    // reach runGuarded.
    writeProjectFile(path, m_dock->project());
}

void TProjectLink::exportReport(const QString& path)
{
    std::vector<TReportColumn> columns;
    // Each column takes the unit currently chosen on its grid row, so the points table shows
    // values as the calculator does.
    const TEntryGrid& grid = *m_box.grid();
    for (const TRowField& r : kRowFields)
        columns.push_back({r.caption, r.field, shownUnit(r.kind, grid.getRowUnit(r.row))});
    const TPsyChart& chart = *m_box.chartLink()->form()->chart();
    // The chart model, colours and overlay are the ones on screen, so the report's chart page
    // matches the window.
    writeProjectReport(path, chart.model(), chart.viewState().colors, m_dock->chartOverlay(), m_dock->project(), columns,
                       m_dock->units());
}

void TProjectLink::openActionExecute()
{
    // An empty path means the dialog was cancelled, and nothing happens.
    if (const QString path = chosenFile(projectDialog(false)); !path.isEmpty())
        openProject(path.toStdString());
}

void TProjectLink::saveActionExecute()
{
    if (const QString path = chosenFile(projectDialog(true)); !path.isEmpty())
        saveProject(path.toStdString());
}

void TProjectLink::reportActionExecute()
{
    if (const QString path = chosenFile(reportDialog()); !path.isEmpty())
        exportReport(path);
}
