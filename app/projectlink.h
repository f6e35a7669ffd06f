#pragma once
// TProjectLink: the project beside the calculator's chart: the points dock in the chart window,
// fed with the calculator's state and feeding it back when a point is selected, the overlay and
// units handed to the chart, and the project's actions: open and save a ".vxp" project, export
// the report as PDF.
#include <QObject>
#include <QString>
#include <string>

class QAction;
class QFileDialog;
class TProjectDock;
class TVaporixBox;

class TProjectLink : public QObject {
    Q_OBJECT
public:
    // Adds the dock and the "Project" toolbar to Box's chart window; the link is Box's child.
    explicit TProjectLink(TVaporixBox& box);

    TProjectDock* dock() const { return m_dock; }
    QAction* openAction() const { return m_openAction; }
    QAction* saveAction() const { return m_saveAction; }
    QAction* reportAction() const { return m_reportAction; }
    // The dialogs of the three actions, made on first use.
    QFileDialog* projectDialog(bool save);
    QFileDialog* reportDialog();

    // The project in Path replaces the dock's; a file that cannot be read is refused in the error
    // message box and nothing changes.
    void openProject(const std::string& path);
    // Throws EError when the file cannot be written.
    void saveProject(const std::string& path);
    void exportReport(const QString& path);
    // The chart takes the dock's points and processes, the dock the calculator's units.
    void refresh();

private:
    void openActionExecute();
    void saveActionExecute();
    void reportActionExecute();

    TVaporixBox& m_box;
    TProjectDock* m_dock = nullptr;
    QAction* m_openAction = nullptr;
    QAction* m_saveAction = nullptr;
    QAction* m_reportAction = nullptr;
    QFileDialog* m_openDialog = nullptr;
    QFileDialog* m_saveDialog = nullptr;
    QFileDialog* m_reportDialog = nullptr;
};
