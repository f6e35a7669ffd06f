#pragma once
// TProjectDock: the project's points and processes beside the chart: the list of named states
// (add the calculator's state, select one to show it in the calculator, rename, delete, reorder),
// a process made from the selected point, and the form of the process whose result is selected.
#include <QDockWidget>
#include <functional>
#include <string>

#include "app/airproject.h"
#include "app/projectunits.h"
#include "chart/chartoverlay.h"

class QComboBox;
class QListWidget;
class QPushButton;
class TProcessForm;

class TProjectDock : public QDockWidget {
    Q_OBJECT
public:
    explicit TProjectDock(QWidget* parent = nullptr);

    // The calculator's state and its name, taken by "Add point"; false: there is none to take.
    std::function<bool(std::string& name, TMoistAirRecord& state)> currentState;
    // A point was selected: the owner makes it the calculator's state.
    std::function<void(const TProjectPoint& point)> onPointSelected;
    // The points or processes changed: the owner redraws the chart.
    std::function<void()> onProjectChanged;

    const TAirProject& project() const { return m_project; }
    // Replaces the whole project (a project opened from a file).
    void setProject(const TAirProject& project);
    void setUnits(const TProjectUnits& units);
    const TProjectUnits& units() const { return m_units; }
    // The id of the selected point, 0 for none.
    int selectedId() const;
    void selectPoint(int id);

    // The buttons' operations.
    void addPoint();
    void deleteSelected();
    void moveSelected(int by);
    void addProcess();

    // The points and processes as the chart draws them.
    TChartOverlay chartOverlay() const;

    QListWidget* pointList() const { return m_list; }
    QPushButton* addPointButton() const { return m_addPoint; }
    QComboBox* processKindBox() const { return m_kind; }
    QPushButton* addProcessButton() const { return m_addProcess; }
    TProcessForm* processForm() const { return m_form; }

private:
    void showProject();
    void showSelectedProcess();
    void changed();
    void pointRenamed(int row);
    void processEdited(const TProjectProcess& edited);
    TProcessSetup defaultSetup(TProcessKind kind, const TProjectPoint& a) const;

    TAirProject m_project;
    TProjectUnits m_units;
    bool m_showing = false;   // refilling the list: its signals are not the user's
    QListWidget* m_list = nullptr;
    QPushButton* m_addPoint = nullptr;
    QComboBox* m_kind = nullptr;
    QPushButton* m_addProcess = nullptr;
    TProcessForm* m_form = nullptr;
};
