#pragma once
// TProjectDock: the project's points and processes beside the chart, a view of the user's work:
// the list of named states (add the calculator's state, select one to show it in the calculator,
// rename, delete, reorder), a process made from the selected point, and the form of the process
// whose result is selected. Every change is a step of the work; the dock shows what the work holds.
#include <QDockWidget>
#include <string>

#include "core/airproject.h"
#include "app/project/projectunits.h"

class QComboBox;
class QListWidget;
class QPushButton;
class TProcessForm;
class TUserWork;

class TProjectDock : public QDockWidget {
    Q_OBJECT
public:
    TProjectDock(TUserWork& work, QWidget* parent = nullptr);
    ~TProjectDock() override;

    const TAirProject& project() const;
    // The units of the calculator's rows, as the forms show them.
    TProjectUnits units() const;
    // The id of the selected point, 0 for none.
    int selectedId() const;
    void selectPoint(int id);

    // The buttons' operations.
    void addPoint();
    // Deletes the selected point; when processes use it, only after the user confirms.
    void deleteSelected();
    void moveSelected(int by);
    void addProcess();

    QListWidget* pointList() const { return m_list; }
    QPushButton* addPointButton() const { return m_addPoint; }
    QPushButton* deleteButton() const { return m_delete; }
    QComboBox* processKindBox() const { return m_kind; }
    QPushButton* addProcessButton() const { return m_addProcess; }
    TProcessForm* processForm() const { return m_form; }

private:
    // Everything from the work: the list, its selection and the selected process's form.
    void showWork();
    void showSelectedProcess();
    void pointRenamed(int row);
    void processEdited(const TProjectProcess& edited);
    TProcessSetup defaultSetup(TProcessKind kind, const TProjectPoint& a) const;

    TUserWork& m_work;
    bool m_showing = false;   // filling the list: its signals are not the user's
    QListWidget* m_list = nullptr;
    QPushButton* m_addPoint = nullptr;
    QPushButton* m_delete = nullptr;
    QComboBox* m_kind = nullptr;
    QPushButton* m_addProcess = nullptr;
    TProcessForm* m_form = nullptr;
};
