/*
 * Builds the chart window: a TPsyChart fills it, and a fixed toolbar carries a save action and a
 * copy action on the standard Save and Copy shortcuts. Saving gets a file from the owner's
 * chooseFile hook or from a save dialog created on first use. It then asks for a width and passes
 * a size at the on-screen chart's aspect to saveChart. Copying renders the chart at the widget's
 * current size to the clipboard. showEvent calls onShown after Qt's own handling.
 */
#include "chart/chartform.h"

#include <QAction>
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QToolBar>

#include "chart/chartexport.h"
#include "chart/psychart.h"
#include "platform/messagebox.h"

namespace {

// Upper bound of the width prompt; its lower bound is 100 and its step 100.
constexpr int kMaxExportWidth = 20000;   // pixels; beyond this an image no longer fits in memory

} // namespace

TChartForm::TChartForm(QWidget* parent) : QMainWindow(parent)
{
    setObjectName("ChartForm");
    setWindowTitle("Psychrometric Chart");
    m_chart = new TPsyChart(this);
    setCentralWidget(m_chart);
    auto* bar = addToolBar("Chart");
    bar->setObjectName("ChartToolBar");
    bar->setMovable(false);
    m_saveAction = bar->addAction("Save chart as…");
    m_saveAction->setObjectName("SaveChartAction");
    m_saveAction->setShortcut(QKeySequence::Save);
    connect(m_saveAction, &QAction::triggered, this, [this] { saveChartActionExecute(); });
    m_copyAction = bar->addAction("Copy chart");
    m_copyAction->setObjectName("CopyChartAction");
    m_copyAction->setShortcut(QKeySequence::Copy);
    connect(m_copyAction, &QAction::triggered, this, [this] { copyChartActionExecute(); });
    resize(900, 640);
}

QFileDialog* TChartForm::saveDialog()
{
    // Created once and parented to the window, so the same dialog, with its folder and filter, is
    // reused on every save.
    if (m_saveDialog == nullptr) {
        m_saveDialog = new QFileDialog(this, "Save chart as");
        m_saveDialog->setObjectName("SaveChartDialog");
        m_saveDialog->setOptions(QFileDialog::DontUseNativeDialog);
        m_saveDialog->setAcceptMode(QFileDialog::AcceptSave);
        m_saveDialog->setNameFilters(chartFileFilter().split(";;"));
        m_saveDialog->setDefaultSuffix("png");
        // The suffix follows the chosen format, so that the file is written as what it is called.
        connect(m_saveDialog, &QFileDialog::filterSelected, m_saveDialog, [this](const QString& filter) {
            // The extension is cut out of the filter text: "SVG drawing (*.svg)" gives "svg)"
            // after "*.", then "svg" before ')'.
            m_saveDialog->setDefaultSuffix(filter.section("*.", 1).section(')', 0, 0));
        });
    }
    return m_saveDialog;
}

void TChartForm::saveChartActionExecute()
{
    QString fileName;
    // With the hook set the owner runs the dialog; otherwise it runs modally here, and a cancel or
    // an empty selection leaves the name empty.
    if (chooseFile)
        fileName = chooseFile(saveDialog());
    else if (saveDialog()->exec() == QDialog::Accepted && !saveDialog()->selectedFiles().isEmpty())
        fileName = saveDialog()->selectedFiles().first();
    if (fileName.isEmpty())
        return;
    bool ok = false;
    // Offered at the chart's current width; cancelling the prompt writes nothing.
    const int width = QInputDialog::getInt(this, "Save chart as", "Width in pixels (the height follows the window):",
                                           m_chart->width(), 100, kMaxExportWidth, 100, &ok);
    if (!ok)
        return;
    try {
        saveChartAs(fileName, width);
    } catch (const EError& e) {
        showErrorMessage(e.what());
    }
}

void TChartForm::saveChartAs(const QString& fileName, int width)
{
    // The width is held at 1 or more so an unlaid-out chart does not divide by zero. For example,
    // a 900×600 chart saved 1500 wide gives a height of 1000.
    const double aspect = static_cast<double>(m_chart->height()) / std::max(1, m_chart->width());
    const QSize size(width, std::max(1, static_cast<int>(std::lround(width * aspect))));
    saveChart(fileName, m_chart->model(), m_chart->viewState().colors, size);
}

void TChartForm::copyChartActionExecute()
{
    // Uses the widget's own size, so the image matches what is on screen pixel for pixel.
    QGuiApplication::clipboard()->setImage(chartImage(m_chart->model(), m_chart->viewState().colors, m_chart->size()));
}

void TChartForm::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    if (onShown)
        onShown();
}
