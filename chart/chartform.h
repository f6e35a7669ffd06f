#pragma once
// TChartForm: the chart's own window: resizable, non-modal, the chart filling it, and a toolbar to
// save the chart as PNG, SVG or PDF at any size or copy it to the clipboard. Its owner fills the
// chart and answers its picks.
#include <QMainWindow>
#include <functional>

class QAction;
class QFileDialog;
class TPsyChart;

class TChartForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TChartForm(QWidget* parent = nullptr);

    // Called each time the window appears, so that the owner shows its current state on it.
    std::function<void()> onShown;

    // Runs a file dialog of this window and gives the file chosen (empty: cancelled); the owner
    // starts it in the folder the user last used. Unset: the dialog as it stands.
    std::function<QString(QFileDialog*)> chooseFile;

    TPsyChart* chart() const { return m_chart; }
    QAction* saveAction() const { return m_saveAction; }
    QAction* copyAction() const { return m_copyAction; }
    QFileDialog* saveDialog();

    // Asks for a file and a width, then writes the chart there at the chart's aspect; a failure is
    // shown in the error message box.
    void saveChartActionExecute();
    // Writes the chart Width pixels across, at the chart's aspect. Throws EChartExportError.
    void saveChartAs(const QString& fileName, int width);
    // The chart as it is on screen, put on the clipboard as an image.
    void copyChartActionExecute();

protected:
    void showEvent(QShowEvent* e) override;

private:
    TPsyChart* m_chart = nullptr;
    QAction* m_saveAction = nullptr;
    QAction* m_copyAction = nullptr;
    QFileDialog* m_saveDialog = nullptr;
};
