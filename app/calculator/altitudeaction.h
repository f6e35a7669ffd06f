#pragma once
// TAltitudeAction: "From altitude…" in the context menu of the calculator's Pressure row: the
// pressure of the standard atmosphere at an altitude the user gives, entered as if typed.
#include <QObject>

class QAction;
class TTechForm;
class TUserWork;

class TAltitudeAction : public QObject {
    Q_OBJECT
public:
    // Installs the entry in the context menu of Host's table, on its row PressureRow; the object
    // is Host's child. The pressure entered is held within the property table's bounds, as the
    // Pressure row holds a typed one.
    TAltitudeAction(TUserWork& work, TTechForm& host, int pressureRow);

    QAction* action() const { return m_action; }
    // Asks the altitude and, when confirmed, sets the pressure from it.
    void askAltitude();

protected:
    // Notes the row under a context-menu request, before the menu opens for it.
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    TUserWork& m_work;
    TTechForm& m_host;
    int m_pressureRow;
    QAction* m_action = nullptr;
    int m_menuRow = -1;
    int m_unitIndex = 0;   // the unit last used, offered again
};
