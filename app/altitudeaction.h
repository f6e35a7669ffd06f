#pragma once
// TAltitudeAction: "From altitude…" in the context menu of the calculator's Pressure row: the
// pressure of the standard atmosphere at an altitude the user gives, entered as if typed.
#include <QObject>

class QAction;
class TVaporixBox;

class TAltitudeAction : public QObject {
    Q_OBJECT
public:
    // Installs the entry in Box's context menu; the object is Box's child.
    explicit TAltitudeAction(TVaporixBox& box);

    QAction* action() const { return m_action; }
    // Asks the altitude and, when confirmed, sets the pressure from it.
    void askAltitude();

protected:
    // Notes the row under a context-menu request, before the menu opens for it.
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    TVaporixBox& m_box;
    QAction* m_action = nullptr;
    int m_menuRow = -1;
    int m_unitIndex = 0;   // the unit last used, offered again
};
